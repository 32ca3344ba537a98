/*
 * Turns text frames from a web socket into notifications for the application. A delivered token
 * opens the socket; a parsed dictionary then goes straight to an active application or waits in
 * shown_ until openNotification takes it out. Both routes hand the application a callback that
 * appends its result to fetchResults_.
 */
#include "platform/services/SystemPush.h"

#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/ui/Application.h"

#include <cstdio>

namespace platform {

std::shared_ptr<SystemPush> SystemPush::shared() { return LaunchScope::shared<SystemPush>(); }

void SystemPush::deviceTokenDelivered(const Data& token) {
    if (deliveryAddress_.empty() || token.empty()) return;
    std::string hex;
    hex.reserve(token.size() * 2);
    // Leading zeros are kept, so the bytes 0x0a 0xff give "0aff"; the third char holds the
    // terminator.
    for (uint8_t byte : token) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    // Once socket_ is replaced, webSocketDidReceiveMessage ignores frames still coming from the
    // old socket.
    if (socket_) socket_->close();
    socket_ = WebSocket::create(deliveryAddress_ + hex);
    socket_->setDelegate(sharedAs<SystemPush>());
    socket_->open();
}

bool SystemPush::isConnected() const { return socket_ && socket_->readyState() == WebSocket::ReadyState::Open; }

void SystemPush::webSocketDidReceiveMessage(const std::shared_ptr<WebSocket>& socket, const Value& message) {
    if (socket != socket_ || !message.isString()) return;
    auto payload = json::parse(message.asString());
    // What does not parse as a payload is no notification.
    if (!payload || !payload->isDictionary()) return;
    deliver(*payload);
}

void SystemPush::deliver(const Value& payload) {
    auto application = ui::Application::shared();
    if (application->isLaunched() && application->applicationState() == ui::ApplicationState::Active)
        application->receiveRemoteNotification(payload, recordResult());
    else
        shown_.push_back(payload);
}

// The callback holds this object weakly, so it can be kept for long without extending its life; a
// result that comes after is dropped.
std::function<void(ui::BackgroundFetchResult)> SystemPush::recordResult() {
    std::weak_ptr<SystemPush> weak = sharedAs<SystemPush>();
    return [weak](ui::BackgroundFetchResult result) {
        if (auto self = weak.lock()) self->fetchResults_.push_back(result);
    };
}

bool SystemPush::openNotification(size_t index) {
    if (index >= shown_.size()) return false;
    // Copied because the erase would invalidate a reference, and removed before the application
    // runs, so its code already sees the shortened list.
    const Value payload = shown_[index];
    shown_.erase(shown_.begin() + std::ptrdiff_t(index));
    ui::Application::shared()->openRemoteNotification(payload, recordResult());
    return true;
}

} // namespace platform
