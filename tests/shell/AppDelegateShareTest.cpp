#include "shell/AppDelegate.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/services/MessagingApp.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::shared_ptr<Image> screenshotLike() { return Image::withColor(Color::rgba(0.9, 0.2, 0.1), {375, 200}, 2); }

} // namespace

TEST(AppDelegateShare, SendImageHandsTheImageToTheMessagingAppOnlyWhenItCanTakeIt) {
    Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
    struct Case {
        bool installed;
        bool supports;
        bool sent;
    };
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.installed << c.supports);
        auto messaging = MessagingApp::shared();
        messaging->setAppInstalled(c.installed);
        messaging->setAppSupportsApi(c.supports);
        const auto before = messaging->sentRequests().size();
        AppDelegate::create()->sendImage(screenshotLike(), 1);
        EXPECT_EQ(messaging->sentRequests().size(), before + (c.sent ? 1 : 0));
    }
}

TEST(AppDelegateShare, TheImageTravelsWholeWithAScreenShapedThumbnailAndTheShareText) {
    Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
    auto app = AppDelegate::create();
    for (int32_t scene : {0, 1}) {
        SCOPED_TRACE(scene);
        app->sendImage(screenshotLike(), scene);
        const auto& sent = MessagingApp::shared()->sentRequests();
        ASSERT_FALSE(sent.empty());
        const auto& request = sent.back();
        EXPECT_FALSE(request.bText);
        EXPECT_EQ(request.scene, scene);
        EXPECT_EQ(request.message.messageExt, NUV_LocalizedText("nuv_ShareContent"));
        EXPECT_EQ(request.message.messageExt, "股票行情分享");
        EXPECT_EQ(request.message.mediaTagName, "WECHAT_TAG_JUMP_APP");
        EXPECT_EQ(request.message.messageAction, "<action>dotalist</action>");
        EXPECT_TRUE(request.message.title.empty());
        auto image = Image::fromData(request.message.imageData);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixelWidth(), 750);
        EXPECT_EQ(image->pixelHeight(), 400);
        auto thumb = Image::fromData(request.message.thumbData);
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->pixelWidth(), 320);
        EXPECT_EQ(thumb->pixelHeight(), 480);
    }
    // No image, nothing to send.
    const auto count = MessagingApp::shared()->sentRequests().size();
    app->sendImage(nullptr, 0);
    EXPECT_EQ(MessagingApp::shared()->sentRequests().size(), count);
}
