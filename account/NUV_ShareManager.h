#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/services/MessagingApp.h"
#include "platform/services/OpenPlatforms.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Told whether a platform reported a failure (true) or success (false) for a share.
class NUV_ShareManagerDelegate {
public:
    virtual ~NUV_ShareManagerDelegate() = default;
    virtual bool respondsToManagerDidRecvMessageResponse() const { return false; }
    virtual void managerDidRecvMessageResponse(bool /*failed*/) {}
};

// Shares a link or an image to WeChat (chat or moments), QQ or Weibo by platform code (0 Weibo, 1 WeChat chat,
// 2 WeChat moments, 3 QQ with flag 4, 4 QQ with flag 1), reading each platform's key and download address from
// "NUV_PlatformList.plist" at every lookup, and takes the three platforms' results and hand-backs. A missing app
// gets the download alert. Nothing in the app calls it. One per launch: every allocation gives that one; main
// thread only.
class NUV_ShareManager : public platform::Object,
                         public platform::MessagingAppDelegate,
                         public platform::QQApiDelegate,
                         public platform::WeiboApiDelegate {
    APP_OBJECT(NUV_ShareManager, platform::Object)

public:
    static constexpr int64_t kShareWayImage = 1;
    static constexpr int64_t kShareWayLink = 4;
    static constexpr const char* kPlatformListName = "NUV_PlatformList";

    static std::shared_ptr<NUV_ShareManager> sharedNUV_ShareManager();

    // Set by a QQ authorisation object; the last Weibo token received.
    bool oauth = false;
    std::string wbToken;
    std::weak_ptr<NUV_ShareManagerDelegate> delegate;

    // The platform list's entry for the code; an empty dictionary for another code or a missing list.
    platform::Value getAllPlateformAppKeyWith(int64_t code) const;
    void addSharePlateformAppkey();
    void shareType(int64_t code, int64_t way, const std::string& title, const std::string& content,
                   const platform::Data& image, const std::string& url);

    void sendImageData(const platform::Data& imageData, const platform::Data& thumbImage, int32_t scene);
    void sendLinkURL(const std::string& url, const std::string& title, const std::string& description,
                     const platform::Data& thumbImage, int32_t scene);
    void sendQQimageData(const platform::Data& imageData, uint64_t type);
    void sendQQLinkURL(const std::string& url, const std::string& title, const std::string& description,
                       const platform::Data& thumbImage, uint64_t type);
    void sendWbImageData(const platform::Data& imageData);
    void sendWbLinkURL(const std::string& url, const std::string& title, const std::string& description,
                       const platform::Data& thumbImage);

    // Offers the URL to WeChat, the QQ authorisation, QQ and Weibo in turn; true when one takes it.
    bool shareHandle(const std::string& url);
    // "取消" and "去下载" (which opens the address through the URL opener) over the root screen.
    void alertVcWithTint(const std::string& title, const std::string& loadUrl);

    void onResp(const platform::MessagingAppResponse& response) override;
    void onResp(const platform::QQResponse& response) override;
    void didReceiveWeiboResponse(const platform::WeiboResponse& response) override;

protected:
    NUV_ShareManager() = default;

private:
    void WxSendReq(const platform::MessagingApp::SendRequest& request);
    void QqSendReq(const platform::QQApi::SendRequest& request);
    void WbSendReq(platform::WeiboApi::SendRequest request);
    platform::WeiboApi::SendRequest messageToShareImage(const platform::Data& image, const std::string& url,
                                                        const std::string& title, const std::string& content) const;
    void wbAuthorize(platform::WeiboApi::SendRequest& request) const;
    std::string entryText(int64_t code, const char* key) const;
    void tellDelegate(bool failed);
};
