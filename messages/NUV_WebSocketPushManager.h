#pragma once

#include "messages/NUV_WebSocketPushDelegate.h"
#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Value.h"
#include "platform/network/WebSocket.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace google::protobuf {
class Message;
}
namespace pbmessage {
class BaseMessage;
} // namespace pbmessage

// The push channel: one WebSocket to the push station's address, over which the app says Hello, registers once per
// installation or logs in with the registration it kept, sets its aliases (the user) and acknowledges every pushed
// message. Frames are binary envelopes. What must survive a restart lives in "nuv_pushInfor.plist" in Documents.
// Failures and closes go to the delegate, which owns reconnecting. One per launch; main thread only.
class NUV_WebSocketPushManager : public platform::Object, public platform::WebSocketDelegate {
    APP_OBJECT(NUV_WebSocketPushManager, platform::Object)
public:
    static constexpr const char* kPushInfoFileName = "nuv_pushInfor.plist";
    static constexpr const char* kRegisterIdKey = "RegisterId";
    static constexpr const char* kAliasKey = "Alias";
    static constexpr const char* kConnectedKey = "push连接";
    static constexpr const char* kBundleIdKey = "sBundleID";
    static constexpr const char* kDeviceTokenKey = "deviceToken";
    static constexpr const char* kServerAddressKey = "推送地址";
    // The device text sent and kept when the platform gave no token.
    static constexpr const char* kNoDeviceToken = "获取失败";
    static constexpr const char* kServerVersion = "1.3.0";

    // Answer codes of the push station.
    static constexpr uint32_t kRegisterBusy = 10003;   // Register again a minute later
    static constexpr uint32_t kLoginUnknownId = 11002; // register again
    static constexpr uint32_t kLoginLoggedIn = 11008;  // as a success
    static constexpr uint32_t kLoginBusy = 11009;      // log in again a minute later
    static constexpr double kBusyRetrySeconds = 60;
    static constexpr double kRegisterAgainSeconds = 1;
    // An alias is the signed-in user's identifier (one per list); a confirmed alias longer than this is no answer
    // to what the app asked and is refused with its list.
    static constexpr size_t kMaxAliasBytes = 256;

    static std::shared_ptr<NUV_WebSocketPushManager> shareInstance();

    // The identity the session speaks with; the launch options and the production flag are not used.
    static void setupWithOption(const platform::ValueDictionary& launchOptions, const std::string& appKey,
                                const std::string& channel, bool apsForProduction);
    static void setServerUrl(const std::string& url);
    static void setWebSocketDelegate(std::shared_ptr<NUV_WebSocketPushDelegate> delegate);
    // Keeps the token as lower-case hex text, two digits a byte; no token keeps no text.
    static void registerDeviceToken(const std::optional<platform::Data>& token);
    static std::string deviceTokenText();
    static std::string pushInfoPath();
    // Asks the platform for notification settings of the types (then the app registers for remote notifications).
    static void registerForRemoteNotificationTypes(int64_t types, const platform::Value& categories);
    // A remote notification in the plain form: routed through the delegate only while the app is in the
    // background; the icon badge then shows the user's unread pushes.
    static void handleRemoteNotification(const platform::Value& payload);

    void openWebSocket();
    void closeWebSocket();
    bool isOpen() const { return isOpen_; }

    void helloUQPushReq();
    void registerUQPushReq();
    void loginUQPushReq();
    void setAliasUQPushReq();
    void setPushAlias(const std::vector<std::string>& aliases);
    void pushMessageAckUQPushReq(const std::string& registrationID, const std::string& messageID);
    void setBadgeReq(int64_t badge);
    void pullHistoryMessages(const std::optional<std::string>& lastMessageID, uint32_t count);
    // Merges the values (non-empty texts and lists; others skipped) under their keys, with the server address,
    // into the push-information file; nothing unless both lists are non-empty and as long.
    void writePushInfo(const platform::ValueArray& values, const std::vector<std::string>& keys);

    std::string registerId;
    std::vector<std::string> Alias;

    // Socket notices.
    void webSocketDidOpen(const std::shared_ptr<platform::WebSocket>& socket) override;
    void webSocketDidReceiveMessage(const std::shared_ptr<platform::WebSocket>& socket,
                                    const platform::Value& message) override;
    void webSocketDidFailWithError(const std::shared_ptr<platform::WebSocket>& socket,
                                   const platform::Error& error) override;
    void webSocketDidCloseWithCode(const std::shared_ptr<platform::WebSocket>& socket, int64_t code,
                                   const std::string& reason, bool wasClean) override;
    bool webSocketShouldConvertTextFrameToString(const std::shared_ptr<platform::WebSocket>&) override { return false; }

    // Received-frame handlers.
    void backBaseMessageOperate(const pbmessage::BaseMessage& envelope);

protected:
    NUV_WebSocketPushManager() = default;

private:
    void send(const pbmessage::BaseMessage& envelope);
    // A step a while later, only on the socket that is current now and while it is open: a later socket has its
    // own session and must not get another's Register or Login before its Hello is answered. One step waits at a
    // time: a new one replaces it, so a run of retry answers cannot fan out into as many requests.
    void later(double seconds, void (NUV_WebSocketPushManager::*step)());
    // The requests sent on the current socket and not answered yet. An answer is taken only against one of them,
    // so a repeated, garbled or unsolicited answer cannot re-bind the session or start another step.
    struct Awaited {
        int hello = 0;
        int registering = 0;
        int login = 0;
        std::vector<size_t> aliases; // the length of each alias list asked, oldest first
    };
    bool isCurrent(const std::shared_ptr<platform::WebSocket>& socket) const { return socket && socket == socket_; }
    platform::Value readPushInfo() const;
    std::shared_ptr<NUV_WebSocketPushDelegate> delegate() const { return delegate_; }

    void backHelloOperate(const google::protobuf::Message* message);
    void backRegisterOperate(const google::protobuf::Message* message);
    void backLoginOperate(const google::protobuf::Message* message);
    void backSetAliasOperate(const google::protobuf::Message* message);
    void backOnPushMessageOperate(const google::protobuf::Message* message);
    void backPullHistoryMessagesResponseOperate(const google::protobuf::Message* message);

    std::shared_ptr<platform::WebSocket> socket_;
    bool isOpen_ = false;
    std::string deviceToken_;
    std::string appKey_;
    std::string channel_;
    std::string serverUrl_;
    std::shared_ptr<NUV_WebSocketPushDelegate> delegate_;
    platform::TimerPtr step_;
    Awaited awaited_;
};
