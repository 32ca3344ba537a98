#include "messages/NUV_MainHandlePush.h"

#include "platform/core/LaunchScope.h"

std::shared_ptr<NUV_MainHandlePush> NUV_MainHandlePush::getInstance() {
    return platform::LaunchScope::shared<NUV_MainHandlePush>();
}

void NUV_MainHandlePush::nuv_createWebSocketConnection() {}
