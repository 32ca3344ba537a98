#include "shell/AppDelegate.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/MainThread.h"
#include "platform/graphics/Image.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "widgets/NUV_iToast.h"

void AppDelegate::sendImage(const std::shared_ptr<platform::Image>& image, int32_t scene) {
    APP_ASSERT_MAIN_THREAD();
    if (!image) return;
    auto messaging = platform::MessagingApp::shared();
    if (!messaging->isWXAppInstalled() || !messaging->isWXAppSupportApi()) return;

    platform::MessagingApp::SendRequest request;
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
    messaging->sendReq(request);
}

void AppDelegate::sendText(const std::string& link, const std::string& title, const std::string& description,
                           int32_t scene) {
    APP_ASSERT_MAIN_THREAD();
    auto messaging = platform::MessagingApp::shared();
    const char* refusal = !messaging->isWXAppInstalled()    ? "未安装微信"
                          : !messaging->isWXAppSupportApi() ? "当前微信版本不支持微信分享"
                                                            : nullptr;
    if (refusal) {
        auto toast = NUV_iToast::makeText(std::string(refusal));
        auto window = platform::ui::Application::shared()->keyWindow();
        if (auto tag = toast->showView(); tag && window) window->addSubview(tag);
        return;
    }
    platform::MessagingApp::SendRequest request;
    request.bText = false;
    request.scene = scene;
    auto& message = request.message;
    message.title = title;
    message.description = description;
    message.webpageUrl = link;
    auto thumbOf = [](const std::shared_ptr<platform::Image>& icon) {
        auto thumb = icon ? NUV_Category::nuv_compressImage(icon, {kLinkThumbSide, kLinkThumbSide}) : nullptr;
        return thumb ? thumb->pngData().value_or(platform::Data{}) : platform::Data{};
    };
    message.thumbData = thumbOf(shareIcon);
    if (message.thumbData.empty() || message.thumbData.size() > kLinkThumbMaxBytes)
        message.thumbData = thumbOf(platform::Image::named(kLinkThumbFallback));
    shareIcon.reset();
    messaging->sendReq(request);
}
