#include "account/WXApiManager.h"

#include "platform/core/LaunchScope.h"

std::shared_ptr<WXApiManager> WXApiManager::sharedManager() { return platform::LaunchScope::shared<WXApiManager>(); }
