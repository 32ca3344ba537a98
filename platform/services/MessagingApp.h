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

// Receives what the messaging app hands back to this app (both optional). The stand-in hands over the URL the app
// was opened with, since no real messaging app composes a response here.
class MessagingAppDelegate {
public:
    virtual ~MessagingAppDelegate() = default;
    virtual void onReq(const std::string& /*url*/) {}
    virtual void onResp(const std::string& /*url*/) {}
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
    struct OpenedURL {
        std::string url;
        bool handled = false;
        bool operator==(const OpenedURL&) const = default;
    };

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

    // The hand-back: true, and the delegate's onResp, only for a URL whose scheme is the registered app id (the
    // messaging app opens the app with that scheme); any other URL is not the kit's and answers false.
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
};

} // namespace platform
