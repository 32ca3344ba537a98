#include "watchlist/UQ_ZiXuanSynchronouManager.h"

void UQ_ZiXuanSynchronouManager::ziXuanSynchronousWithOpeType(bool, const std::string&, int64_t,
                                                              NUV_RequestWithBaseReq*) {}

void UQ_ZiXuanSynchronouManager::ziXuanSynchronousFileRestoreToTheLastState() {}

void UQ_ZiXuanSynchronouManager::handleRegisterCompleteZiXuanSynWithCallBackClass(NUV_RequestWithBaseReq*) {}
