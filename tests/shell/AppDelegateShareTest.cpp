#include "shell/AppDelegate.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Bundle.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"

#include "support/Pixels.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::shared_ptr<Image> screenshotLike() { return Image::withColor(Color::rgba(0.9, 0.2, 0.1), {375, 200}, 2); }

bool showsText(const ui::View& view, const std::string& text) {
    if (auto label = dynamic_cast<const ui::Label*>(&view); label && label->text() == text) return true;
    for (const auto& sub : view.subviews())
        if (showsText(*sub, text)) return true;
    return false;
}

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

TEST(AppDelegateShare, SendTextHandsALinkCardWithTheKeptIconOnceOrSaysWhyItCannot) {
    Bundle::setMainBundlePath(APP_SOURCE_DIR "/resources");
    auto window = ui::Window::create();
    window->setRootViewController(ui::ViewController::create());
    window->makeKeyAndVisible();
    auto app = AppDelegate::create();
    auto messaging = MessagingApp::shared();

    app->setShareIcon(Image::withColor(Color::rgba(0.1, 0.5, 0.9), {60, 60}, 2));
    app->sendText("https://127.0.0.1:8443/a:b?x=1", "打新股中签喜讯！", "新股中签，分享喜悦~~", 1);
    ASSERT_EQ(messaging->sentRequests().size(), 1u);
    const auto first = messaging->sentRequests().back();
    EXPECT_EQ(first.scene, 1);
    EXPECT_FALSE(first.bText);
    EXPECT_EQ(first.message.webpageUrl, "https://127.0.0.1:8443/a:b?x=1");
    EXPECT_EQ(first.message.title, "打新股中签喜讯！");
    EXPECT_EQ(first.message.description, "新股中签，分享喜悦~~");
    EXPECT_TRUE(first.message.imageData.empty());
    auto thumb = Image::fromData(first.message.thumbData);
    ASSERT_TRUE(thumb);
    EXPECT_TRUE(testsupport::near(thumb->pixel(10, 10), Color::rgba(0.1, 0.5, 0.9)));

    // The icon went with that share: the next one carries the app's icon.
    app->sendText("https://127.0.0.1/b", "t", "d", 0);
    ASSERT_EQ(messaging->sentRequests().size(), 2u);
    const auto second = messaging->sentRequests().back();
    EXPECT_EQ(second.scene, 0);
    EXPECT_FALSE(second.message.thumbData.empty());
    EXPECT_NE(second.message.thumbData, first.message.thumbData);

    struct Case {
        bool installed, supports;
        const char* toast;
    };
    for (const Case& c : {Case{false, true, "未安装微信"}, Case{true, false, "当前微信版本不支持微信分享"}}) {
        SCOPED_TRACE(c.toast);
        messaging->setAppInstalled(c.installed);
        messaging->setAppSupportsApi(c.supports);
        app->sendText("https://127.0.0.1/c", "t", "d", 0);
        EXPECT_EQ(messaging->sentRequests().size(), 2u);
        EXPECT_TRUE(showsText(*window, c.toast));
    }
    messaging->setAppInstalled(true);
    messaging->setAppSupportsApi(true);
    window->setHidden(true);
}
