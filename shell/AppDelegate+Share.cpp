#include "shell/AppDelegate.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/MainThread.h"
#include "platform/graphics/Image.h"
#include "platform/services/MessagingApp.h"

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
