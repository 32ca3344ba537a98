#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A request the messaging app makes of this app.
struct MessagingAppRequest {
    enum class Kind { GetMessage, ShowMessage, LaunchFromApp, Other };
    Kind kind = Kind::Other;
    std::string openID;
    // What a show-message or launch request carries for the app.
    std::string messageExt;
    bool operator==(const MessagingAppRequest&) const = default;
};

// The messaging app's answer to a request of this app: its kind, the error code (0 success, -1 failure, -2 the
// user cancelled, -4 the user refused) and, for an authorisation, the code and the state the request carried.
struct MessagingAppResponse {
    enum class Kind {
        SendMessage,
        Auth,
        AddCard,
        ChooseCard,
        ChooseInvoice,
        SubscribeMsg,
        LaunchMiniProgram,
        InvoiceAuthInsert,
        NonTaxpay,
        PayInsurance,
        Other
    };
    static constexpr int32_t kSuccess = 0;
    static constexpr int32_t kCommonError = -1;
    static constexpr int32_t kUserCancel = -2;
    static constexpr int32_t kAuthDeny = -4;
    Kind kind = Kind::Other;
    int32_t errCode = kSuccess;
    std::string errStr;
    std::optional<std::string> code;
    std::string state;
    bool operator==(const MessagingAppResponse&) const = default;
};

// Receives what the messaging app hands back to this app (both optional), parsed from the URL it opens the app
// with.
class MessagingAppDelegate {
public:
    virtual ~MessagingAppDelegate() = default;
    virtual void onReq(const MessagingAppRequest& /*request*/) {}
    virtual void onResp(const MessagingAppResponse& /*response*/) {}
};

// The stand-in for the outside messaging app's kit: the app registers its app id, a log level with a log callback
// and the content kinds it supports, and hands over the URLs it is opened with. Nothing leaves the machine; every
// call is recorded for tests to read. One per launch; main thread only.
class MessagingApp : public Object {
    APP_OBJECT(MessagingApp, Object)

public:
    using LogCallback = std::function<void(const std::string& log)>;
    // What the app hands the messaging app to send: a media message into a scene. Its object is an image
    // (imageData) or a web page (webpageUrl, shown as a link card with the title, description and thumbnail).
    struct MediaMessage {
        std::string title;
        std::string description;
        Data thumbData;
        Data imageData;
        std::string webpageUrl;
        std::string mediaTagName;
        std::string messageExt;
        std::string messageAction;
        bool operator==(const MediaMessage&) const = default;
    };
    struct SendRequest {
        bool bText = false;
        MediaMessage message;
        int32_t scene = 0; // 0 a chat, 1 the moments timeline
        bool operator==(const SendRequest&) const = default;
    };
    // An authorisation asked of the messaging app's user, from the screen that presents it.
    struct AuthRequest {
        std::string scope;
        std::string state;
        std::string openID;
        std::weak_ptr<Object> viewController;
    };
    struct OpenedURL {
        std::string url;
        bool handled = false;
        bool operator==(const OpenedURL&) const = default;
    };

    // The application that opens this app with the hand-back URLs.
    static constexpr const char* kSourceApplication = "messaging.app";

    static std::shared_ptr<MessagingApp> shared();

    // An empty app id is refused.
    bool registerApp(const std::string& appId);
    const std::optional<std::string>& registeredAppId() const { return appId_; }

    // The kit logs at or below the level through the callback; this stand-in has nothing to log.
    void startLogByLevel(int64_t level, LogCallback callback);
    const std::optional<int64_t>& logLevel() const { return logLevel_; }
    bool hasLogCallback() const { return static_cast<bool>(logCallback_); }

    // A bit set of the content kinds the app can receive.
    void registerAppSupportContentFlag(uint64_t flags);
    const std::optional<uint64_t>& contentFlags() const { return contentFlags_; }

    // The hand-back: true only for a URL whose scheme is the registered app id (the messaging app opens the app
    // with that scheme); any other URL is not the kit's and answers false. A request or response the URL carries
    // goes to the delegate's onReq or onResp.
    bool handleOpenURL(const std::string& url, const std::weak_ptr<MessagingAppDelegate>& delegate);
    // Every URL handed over, oldest first, with the answer given.
    const std::vector<OpenedURL>& openedURLs() const { return openedURLs_; }

    // Whether the messaging app is installed and its version takes the app's calls; both yes unless a test says
    // otherwise.
    bool isWXAppInstalled() const { return installed_; }
    bool isWXAppSupportApi() const { return supportsApi_; }
    void setAppInstalled(bool installed) { installed_ = installed; }
    void setAppSupportsApi(bool supports) { supportsApi_ = supports; }

    // Sends a request: recorded, and true, only when the app is installed and takes the calls.
    bool sendReq(const SendRequest& request);
    // Every request sent, oldest first.
    const std::vector<SendRequest>& sentRequests() const { return sentRequests_; }

    // Asks the user for an authorisation: recorded, and true, only when the app is installed and takes the calls.
    bool sendAuthReq(const AuthRequest& request);
    // Every authorisation asked, oldest first.
    const std::vector<AuthRequest>& authRequests() const { return authRequests_; }

    // What the messaging app's user does; each answer opens this app with a URL of the registered scheme (nothing
    // before a registration). An approval answers the newest authorisation with a code the messaging app issues,
    // a cancel (-2) or a refusal (-4) with none.
    void approveAuthorization();
    void cancelAuthorization();
    void refuseAuthorization();
    // Answers the newest send: 0 sent, -2 cancelled, -1 failed.
    void answerSend(int32_t errCode);
    // Any response or request, as the messaging app would hand it back.
    void answer(const MessagingAppResponse& response);
    void ask(const MessagingAppRequest& request);
    // The URL that carries the response or request to this app (the registered scheme).
    std::string urlFor(const MessagingAppResponse& response) const;
    std::string urlFor(const MessagingAppRequest& request) const;

    // The authorisation codes the messaging app issues: the same ones for every launch, in order, so that its API
    // server (the development station) can tell them from made-up ones.
    static std::string issuedAuthCode(uint64_t serial);
    static bool isIssuedAuthCode(const std::string& code);

protected:
    MessagingApp() = default;

private:
    std::optional<std::string> appId_;
    std::optional<int64_t> logLevel_;
    LogCallback logCallback_;
    std::optional<uint64_t> contentFlags_;
    std::vector<OpenedURL> openedURLs_;
    bool installed_ = true;
    bool supportsApi_ = true;
    std::vector<SendRequest> sentRequests_;
    std::vector<AuthRequest> authRequests_;
    uint64_t issuedCodes_ = 0;
};

} // namespace platform
