#include "account/NUV_ShareManager.h"

#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"
#include "platform/graphics/Image.h"
#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace ui = platform::ui;
using platform::Data;

namespace {

const char* entryName(int64_t code) {
    switch (code) {
    case 0: return "share_sina";
    case 1:
    case 2: return "share_wechat";
    case 3:
    case 4: return "share_mobileQQ";
    default: return nullptr;
    }
}

} // namespace

std::shared_ptr<NUV_ShareManager> NUV_ShareManager::sharedNUV_ShareManager() {
    return platform::LaunchScope::shared<NUV_ShareManager>();
}

platform::Value NUV_ShareManager::getAllPlateformAppKeyWith(int64_t code) const {
    const char* name = entryName(code);
    auto path = platform::Bundle::main()->pathForResource(kPlatformListName, "plist");
    if (!name || !path) return platform::Value::dictionary();
    auto list = platform::plist::readFile(*path);
    if (!list) return platform::Value::dictionary();
    const auto* entry = (*list)["plateform"].find(name);
    return entry && entry->isDictionary() ? *entry : platform::Value::dictionary();
}

std::string NUV_ShareManager::entryText(int64_t code, const char* key) const {
    return getAllPlateformAppKeyWith(code)[key].asString();
}

void NUV_ShareManager::addSharePlateformAppkey() {
    platform::MessagingApp::shared()->registerApp(entryText(1, "AppKey"));
    platform::QQApi::shared()->makeOAuth(entryText(3, "AppKey"));
    oauth = true;
    platform::WeiboApi::shared()->registerApp(entryText(0, "AppKey"));
}

void NUV_ShareManager::shareType(int64_t code, int64_t way, const std::string& title, const std::string& content,
                                 const Data& image, const std::string& url) {
    APP_ASSERT_MAIN_THREAD();
    auto decoded = platform::Image::fromData(image);
    const Data jpeg = decoded ? decoded->jpegData(1.0).value_or(Data{}) : Data{};
    if (way == kShareWayLink) {
        switch (code) {
        case 0: sendWbLinkURL(url, title, content, jpeg); break;
        case 1: sendLinkURL(url, title, content, jpeg, 0); break;
        case 2: sendLinkURL(url, title, content, jpeg, 1); break;
        case 3: sendQQLinkURL(url, title, content, jpeg, 4); break;
        case 4: sendQQLinkURL(url, title, content, jpeg, 1); break;
        default: break;
        }
    } else if (way == kShareWayImage) {
        switch (code) {
        case 0: sendWbImageData(jpeg); break;
        case 1: sendImageData(jpeg, image, 0); break;
        case 2: sendImageData(jpeg, image, 1); break;
        case 3: sendQQimageData(jpeg, 4); break;
        case 4: sendQQimageData(jpeg, 1); break;
        default: break;
        }
    }
}

void NUV_ShareManager::sendImageData(const Data& imageData, const Data&, int32_t scene) {
    platform::MessagingApp::SendRequest request;
    request.scene = scene;
    // The thumbnail is the image itself; the second argument is not read.
    request.message.thumbData = imageData;
    request.message.imageData = imageData;
    WxSendReq(request);
}

void NUV_ShareManager::sendLinkURL(const std::string& url, const std::string& title, const std::string& description,
                                   const Data& thumbImage, int32_t scene) {
    platform::MessagingApp::SendRequest request;
    request.scene = scene;
    request.message.title = title;
    request.message.description = description;
    request.message.thumbData = thumbImage;
    request.message.webpageUrl = url;
    WxSendReq(request);
}

void NUV_ShareManager::WxSendReq(const platform::MessagingApp::SendRequest& request) {
    auto messaging = platform::MessagingApp::shared();
    if (messaging->isWXAppInstalled())
        messaging->sendReq(request);
    else
        alertVcWithTint("请先下载微信客户端", entryText(1, "LoadUrl"));
}

void NUV_ShareManager::sendQQimageData(const Data& imageData, uint64_t type) {
    platform::QQApi::SendRequest request;
    request.imageData = imageData;
    request.previewData = imageData;
    request.cflag = type;
    QqSendReq(request);
}

void NUV_ShareManager::sendQQLinkURL(const std::string& url, const std::string& title, const std::string& description,
                                     const Data& thumbImage, uint64_t type) {
    platform::QQApi::SendRequest request;
    request.link = true;
    request.url = url;
    request.title = title;
    request.description = description;
    request.previewData = thumbImage;
    request.cflag = type;
    QqSendReq(request);
}

void NUV_ShareManager::QqSendReq(const platform::QQApi::SendRequest& request) {
    auto qq = platform::QQApi::shared();
    if (qq->isQQInstalled())
        qq->sendReq(request);
    else
        alertVcWithTint("请先下载QQ客户端", entryText(3, "LoadUrl"));
}

platform::WeiboApi::SendRequest NUV_ShareManager::messageToShareImage(const Data& image, const std::string& url,
                                                                      const std::string& title,
                                                                      const std::string& content) const {
    platform::WeiboApi::SendRequest request;
    if (!url.empty()) {
        request.webpage = true;
        request.title = title;
        request.description = content;
        request.thumbnailData = image;
        request.webpageUrl = url;
    } else {
        request.imageData = image;
    }
    return request;
}

void NUV_ShareManager::wbAuthorize(platform::WeiboApi::SendRequest& request) const {
    request.redirectURI = entryText(0, "RedirectURL");
    request.scope = "all";
}

void NUV_ShareManager::sendWbImageData(const Data& imageData) { WbSendReq(messageToShareImage(imageData, "", "", "")); }

void NUV_ShareManager::sendWbLinkURL(const std::string& url, const std::string& title, const std::string& description,
                                     const Data& thumbImage) {
    WbSendReq(messageToShareImage(thumbImage, url, title, description));
}

void NUV_ShareManager::WbSendReq(platform::WeiboApi::SendRequest request) {
    wbAuthorize(request);
    request.accessToken = wbToken;
    auto weibo = platform::WeiboApi::shared();
    if (weibo->isWeiboAppInstalled())
        weibo->sendRequest(request);
    else
        alertVcWithTint("请先下载微博客户端", entryText(0, "LoadUrl"));
}

void NUV_ShareManager::alertVcWithTint(const std::string& title, const std::string& loadUrl) {
    auto alert = ui::AlertController::create(title, std::string(), ui::AlertControllerStyle::Alert);
    alert->addAction(ui::AlertAction::create(std::string("取消"), ui::AlertActionStyle::Cancel));
    alert->addAction(
        ui::AlertAction::create(std::string("去下载"), ui::AlertActionStyle::Default,
                                [loadUrl](ui::AlertAction&) { ui::Application::shared()->openURL(loadUrl); }));
    auto window = ui::Application::shared()->appWindow();
    if (auto root = window ? window->rootViewController() : nullptr) root->presentViewController(alert, true);
}

bool NUV_ShareManager::shareHandle(const std::string& url) {
    auto self = sharedAs<NUV_ShareManager>();
    if (platform::MessagingApp::shared()->handleOpenURL(url, self)) return true;
    auto qq = platform::QQApi::shared();
    if (qq->handleOAuthOpenURL(url)) return true;
    if (qq->handleOpenURL(url, this)) return true;
    return platform::WeiboApi::shared()->handleOpenURL(url, this);
}

void NUV_ShareManager::tellDelegate(bool failed) {
    auto target = delegate.lock();
    if (target && target->respondsToManagerDidRecvMessageResponse()) target->managerDidRecvMessageResponse(failed);
}

void NUV_ShareManager::onResp(const platform::MessagingAppResponse& response) {
    if (response.kind == platform::MessagingAppResponse::Kind::SendMessage)
        tellDelegate(response.errCode != platform::MessagingAppResponse::kSuccess);
}

void NUV_ShareManager::onResp(const platform::QQResponse& response) { tellDelegate(response.result != "0"); }

void NUV_ShareManager::didReceiveWeiboResponse(const platform::WeiboResponse& response) {
    tellDelegate(response.statusCode != 0);
    if (response.kind == platform::WeiboResponse::Kind::Send) {
        if (response.accessToken) wbToken = *response.accessToken;
    } else {
        wbToken = response.accessToken.value_or("");
    }
}
