#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/network/WebSocket.h"
#include "platform/ui/ApplicationDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// The phone system's notification service as the app meets it. Given a delivery address before the launch, it
// connects, once the app's device token has been delivered, to that address followed by the token's lower-case hex;
// each text frame there is one notification's JSON payload. While the app is active the payload reaches the app at
// once (Application::receiveRemoteNotification); while it is inactive or in the background the system shows it, and
// opening a shown notification brings the app to the foreground with it. One per launch; main thread only.
class SystemPush : public Object, public WebSocketDelegate {
    APP_OBJECT(SystemPush, Object)
public:
    static std::shared_ptr<SystemPush> shared();

    // Empty: no service (the default).
    void setDeliveryAddress(const std::string& address) { deliveryAddress_ = address; }
    const std::string& deliveryAddress() const { return deliveryAddress_; }
    // The application's call once it has delivered the token: connects (again) for that token.
    void deviceTokenDelivered(const Data& token);
    bool isConnected() const;

    // The notifications the system shows, oldest first.
    const std::vector<Value>& shownNotifications() const { return shown_; }
    // The user taps a shown notification: it leaves the list and the app comes to the foreground with its payload.
    // False when there is no such notification.
    bool openNotification(size_t index);
    // What the app reported for each notification it was handed, in order.
    const std::vector<ui::BackgroundFetchResult>& fetchResults() const { return fetchResults_; }

    void webSocketDidReceiveMessage(const std::shared_ptr<WebSocket>& socket, const Value& message) override;

protected:
    SystemPush() = default;

private:
    void deliver(const Value& payload);
    std::function<void(ui::BackgroundFetchResult)> recordResult();

    std::string deliveryAddress_;
    std::shared_ptr<WebSocket> socket_;
    std::vector<Value> shown_;
    std::vector<ui::BackgroundFetchResult> fetchResults_;
};

} // namespace platform
