/*
 * Answers from the status NUV_SupportFunManager holds, without probing the network; a nonzero
 * value counts as reachable, and 2 alone as Wi-Fi.
 */
#include "net/NUV_NetworkMonitor.h"

#include "startup/settings/store/NUV_SupportFunManager.h"

bool NUV_NetworkMonitor::canReachNetwork() { return NUV_SupportFunManager::shareInstance()->netWorkstatus != 0; }

bool NUV_NetworkMonitor::currentNetWorkIsWifi() { return NUV_SupportFunManager::shareInstance()->netWorkstatus == 2; }
