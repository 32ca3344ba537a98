#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>

// The push handling of the main screen: it runs showBlock when the message counts show unread messages and keeps
// the push channel. The push channel is not opened yet: nuv_createWebSocketConnection connects nothing until the
// push subsystem lands. One per launch; main thread only.
class NUV_MainHandlePush : public platform::Object {
    APP_OBJECT(NUV_MainHandlePush, platform::Object)

public:
    static std::shared_ptr<NUV_MainHandlePush> getInstance();

    std::function<void()> showBlock;
    void setShowBlock(std::function<void()> block) { showBlock = std::move(block); }

    // Asks the push station for the channel's address and connects.
    void nuv_createWebSocketConnection();

protected:
    NUV_MainHandlePush() = default;
};
