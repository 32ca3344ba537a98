#include "shell/AppDelegate.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/MainThread.h"
#include "platform/graphics/Image.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/NUV_iToast.h"

namespace {

using platform::MessagingApp;

// Whether the messaging app takes the share; when not, a notice over the window says why.
bool messagingAppTakesShares() {
    auto messaging = MessagingApp::shared();
    const char* refusal = !messaging->isWXAppInstalled()    ? "未安装微信"
                          : !messaging->isWXAppSupportApi() ? "当前微信版本不支持微信分享"
                                                            : nullptr;
    if (!refusal) return true;
    auto toast =
        NUV_iToast::makeText(std::string(refusal))->setDuration(int64_t(AppDelegate::kShareNoticeSeconds * 1000));
    auto window = platform::ui::Application::shared()->keyWindow();
    if (auto tag = toast->showView(); tag && window) window->addSubview(tag);
    return false;
}

platform::Data pngOf(const char* name) {
    auto image = platform::Image::named(name);
    return image ? image->pngData().value_or(platform::Data{}) : platform::Data{};
}

} // namespace

void AppDelegate::sendImage(const std::shared_ptr<platform::Image>& image, int32_t scene) {
    APP_ASSERT_MAIN_THREAD();
    if (!image) return;
    MessagingApp::SendRequest request;
    request.bText = false;
    request.scene = scene;
    auto& message = request.message;
    message.imageData = image->pngData().value_or(platform::Data{});
    // The thumbnail is the screen's shape whatever the image's proportions.
    if (auto thumb = NUV_Category::nuv_compressImage(image, {kShareThumbWidth, kShareThumbHeight}))
        message.thumbData = thumb->jpegData(kShareThumbQuality).value_or(platform::Data{});
    message.mediaTagName = "WECHAT_TAG_JUMP_APP";
    message.messageExt = NUV_LocalizedText("nuv_ShareContent");
    message.messageAction = "<action>dotalist</action>";
    if (messagingAppTakesShares()) MessagingApp::shared()->sendReq(request);
}

platform::Data AppDelegate::linkThumbnailOfJPEG(const platform::Data& jpeg) {
    return !jpeg.empty() && jpeg.size() < kLinkThumbMaxBytes ? jpeg : pngOf(kLinkThumbFallback);
}

platform::Data AppDelegate::linkThumbnail(const std::shared_ptr<platform::Image>& icon) {
    auto thumb = icon ? NUV_Category::nuv_compressImage(icon, {kLinkThumbSide, kLinkThumbSide}) : nullptr;
    return linkThumbnailOfJPEG(thumb ? thumb->jpegData(kLinkThumbQuality).value_or(platform::Data{})
                                     : platform::Data{});
}

void AppDelegate::sendText(const std::string& link, const std::string& title, const std::string& description,
                           int32_t scene) {
    APP_ASSERT_MAIN_THREAD();
    MessagingApp::SendRequest request;
    request.bText = false;
    request.scene = scene;
    auto& message = request.message;
    message.title = title;
    message.description = description;
    message.webpageUrl = link;
    message.mediaTagName = "WECHAT_TAG_JUMP_SHOWRANK";
    // The icon serves this share only, sent or not.
    message.thumbData = linkThumbnail(shareIcon);
    shareIcon.reset();
    if (messagingAppTakesShares()) MessagingApp::shared()->sendReq(request);
}

void AppDelegate::sendTextTitleScene(const std::string& link, const std::string& title, int32_t scene) {
    APP_ASSERT_MAIN_THREAD();
    MessagingApp::SendRequest request;
    request.bText = false;
    request.scene = scene;
    request.message.title = title;
    request.message.webpageUrl = link;
    request.message.thumbData = pngOf(kLinkSharePicture);
    if (messagingAppTakesShares()) MessagingApp::shared()->sendReq(request);
}

void AppDelegate::onResp(const platform::MessagingAppResponse& response) {
    APP_ASSERT_MAIN_THREAD();
    if (response.kind != platform::MessagingAppResponse::Kind::SendMessage) return;
    const char* message = response.errCode == platform::MessagingAppResponse::kUserCancel ? "取消分享"
                          : response.errCode == platform::MessagingAppResponse::kSuccess  ? "分享成功"
                                                                                          : "分享失败";
    auto alert = HOLV_AlertView::createAlertViewWithTitle("温馨提示", message, platform::TextAlignment::Center,
                                                          NUV_LocalizedText("nuv_OK"), "", -1, nullptr);
    alert->bAscend = false;
    alert->alertViewShow();
    if (auto window = platform::ui::Application::shared()->appWindow()) window->addSubview(alert);
}
