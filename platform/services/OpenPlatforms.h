#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The stand-ins for the two other open platforms' kits (a QQ-like and a Weibo-like messaging app): registration,
// the installed check, sent requests recorded for tests to read, and the open-URL hand-back of their responses.
// Nothing leaves the machine. One each per launch; main thread only.

// QQ: what the app hands over and what comes back.
struct QQResponse {
    // "0" success.
    std::string result;
};
class QQApiDelegate {
public:
    virtual ~QQApiDelegate() = default;
    virtual void onResp(const QQResponse& /*response*/) {}
};
class QQApi : public Object {
    APP_OBJECT(QQApi, Object)

public:
    // Content to send: an image (imageData, previewData) or a link (url, title, description, previewData), with
    // the control flag (1 or 4).
    struct SendRequest {
        bool link = false;
        Data imageData;
        Data previewData;
        std::string url;
        std::string title;
        std::string description;
        uint64_t cflag = 0;
        bool operator==(const SendRequest&) const = default;
    };

    static std::shared_ptr<QQApi> shared();

    // The authorisation object's app id (made with one); nothing before.
    void makeOAuth(const std::string& appId) { oauthAppId_ = appId; }
    const std::optional<std::string>& oauthAppId() const { return oauthAppId_; }

    bool isQQInstalled() const { return installed_; }
    void setAppInstalled(bool installed) { installed_ = installed; }
    void sendReq(const SendRequest& request) { sent_.push_back(request); }
    const std::vector<SendRequest>& sentRequests() const { return sent_; }

    // The authorisation's hand-back: a URL "tencent<app id>://..." of the authorisation object's id.
    bool handleOAuthOpenURL(const std::string& url) const;
    // The send's hand-back: "QQ<app id>://response?result=..." reaches the delegate.
    bool handleOpenURL(const std::string& url, QQApiDelegate* delegate) const;

protected:
    QQApi() = default;

private:
    std::optional<std::string> oauthAppId_;
    bool installed_ = true;
    std::vector<SendRequest> sent_;
};

// Weibo.
struct WeiboResponse {
    enum class Kind { Send, Authorize };
    Kind kind = Kind::Send;
    // 0 success.
    int64_t statusCode = 0;
    std::optional<std::string> accessToken;
};
class WeiboApiDelegate {
public:
    virtual ~WeiboApiDelegate() = default;
    virtual void didReceiveWeiboResponse(const WeiboResponse& /*response*/) {}
};
class WeiboApi : public Object {
    APP_OBJECT(WeiboApi, Object)

public:
    struct SendRequest {
        // The message: a web page (objectID, title, description, thumbnailData, webpageUrl) or an image.
        bool webpage = false;
        std::string objectID;
        std::string title;
        std::string description;
        Data thumbnailData;
        std::string webpageUrl;
        Data imageData;
        // The authorisation that goes with it.
        std::string redirectURI;
        std::string scope;
        std::string accessToken;
        bool operator==(const SendRequest&) const = default;
    };

    static std::shared_ptr<WeiboApi> shared();

    void registerApp(const std::string& appKey) { appKey_ = appKey; }
    const std::optional<std::string>& registeredAppKey() const { return appKey_; }
    bool isWeiboAppInstalled() const { return installed_; }
    void setAppInstalled(bool installed) { installed_ = installed; }
    void sendRequest(const SendRequest& request) { sent_.push_back(request); }
    const std::vector<SendRequest>& sentRequests() const { return sent_; }

    // "wb<app key>://response?kind=send|authorize&statusCode=N&accessToken=T" reaches the delegate.
    bool handleOpenURL(const std::string& url, WeiboApiDelegate* delegate) const;

protected:
    WeiboApi() = default;

private:
    std::optional<std::string> appKey_;
    bool installed_ = true;
    std::vector<SendRequest> sent_;
};

} // namespace platform
