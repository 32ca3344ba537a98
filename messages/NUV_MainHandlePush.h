#pragma once

#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"

#include <functional>
#include <memory>

// The push handling of the main screen: it asks the push station for the channel's address and hands the answer to
// the push service, which opens the socket. A failed request moves on to each next push station at once (the request
// framework's retry), so a round asks every station once and then ends. It also carries a check of the unread
// message totals whose result runs showBlock. One per launch; main thread only.
class NUV_MainHandlePush : public platform::Object, public URLDataReceiverDelegate {
    APP_OBJECT(NUV_MainHandlePush, platform::Object)

public:
    static std::shared_ptr<NUV_MainHandlePush> getInstance();

    std::function<void()> showBlock;
    void setShowBlock(std::function<void()> block) { showBlock = std::move(block); }

    // The main controller's start of the channel: the current push station is asked for the address.
    void nuv_createWebSocketConnection();
    // Asks the current push station for the channel's address; the answer opens the socket.
    void nuv_getPushAddress();
    // The same of the next push station; nothing once every station has been tried.
    void nuv_getPushAddressWithOtherIpAddress();
    // Asks the message service for the totals of every type; showBlock runs when one has unread messages.
    void nuv_getPushMessageCount();

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

protected:
    NUV_MainHandlePush() = default;
    void init();

private:
    void sendAddressRequest(const std::optional<std::string>& base);
};
