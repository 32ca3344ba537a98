#include "shell/AppDelegate.h"
#include "widgets/HOLV_AlertView.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Labels.h"
#include "support/SnapshotOutput.h"

#include "support/Pixels.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

std::shared_ptr<Image> screenshotLike() { return Image::withColor(Color::rgba(0.9, 0.2, 0.1), {375, 200}, 2); }

bool showsText(const ui::View& view, const std::string& text) { return testsupport::findLabel(view, text) != nullptr; }

} // namespace

TEST(AppDelegateShare, SendImageHandsTheImageToTheMessagingAppOnlyWhenItCanTakeIt) {
    Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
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
    Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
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
    Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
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
    // A JPEG of low quality: near the icon's colour.
    EXPECT_TRUE(testsupport::near(thumb->pixel(10, 10), Color::rgba(0.1, 0.5, 0.9), 0.08));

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

namespace {

class AppDelegateShareTest : public testing::Test {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        window = ui::Window::create();
        window->setRootViewController(ui::ViewController::create());
        window->makeKeyAndVisible();
        ui::Application::shared()->setDelegate(app);
    }
    void TearDown() override {
        ui::Application::shared()->setDelegate(nullptr);
        window->setHidden(true);
    }
    static Data png(const char* name) { return Image::named(name)->pngData().value_or(Data{}); }
    std::shared_ptr<HOLV_AlertView> alertOnScreen() const {
        for (const auto& v : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<HOLV_AlertView>(v)) return alert;
        return nullptr;
    }

    TestClock clock;
    std::shared_ptr<AppDelegate> app = AppDelegate::create();
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<MessagingApp> messaging = MessagingApp::shared();
};

} // namespace

TEST_F(AppDelegateShareTest, EachOperationFillsItsOwnFields) {
    app->sendText("https://127.0.0.1/n/1", "标题", "摘要", 0);
    app->sendTextTitleScene("https://127.0.0.1/n/2", "只有标题", 1);
    app->sendImage(Image::withColor(Color::rgba(0.9, 0.2, 0.1), {100, 300}, 1), 1);
    const auto& sent = messaging->sentRequests();
    ASSERT_EQ(sent.size(), 3u);

    MessagingApp::MediaMessage link;
    link.title = "标题";
    link.description = "摘要";
    link.webpageUrl = "https://127.0.0.1/n/1";
    link.thumbData = png("AppIcon");
    link.mediaTagName = "WECHAT_TAG_JUMP_SHOWRANK";
    EXPECT_EQ(sent[0], (MessagingApp::SendRequest{false, link, 0}));

    MessagingApp::MediaMessage titled;
    titled.title = "只有标题";
    titled.webpageUrl = "https://127.0.0.1/n/2";
    titled.thumbData = png("WXShare");
    EXPECT_EQ(sent[1], (MessagingApp::SendRequest{false, titled, 1}));

    const auto& image = sent[2].message;
    EXPECT_EQ(sent[2].scene, 1);
    EXPECT_TRUE(image.title.empty());
    EXPECT_TRUE(image.description.empty());
    EXPECT_TRUE(image.webpageUrl.empty());
    EXPECT_EQ(image.mediaTagName, "WECHAT_TAG_JUMP_APP");
    EXPECT_EQ(image.messageExt, "股票行情分享");
    EXPECT_EQ(image.messageAction, "<action>dotalist</action>");
    // The thumbnail is a 320 × 480 JPEG whatever the image's shape.
    ASSERT_GE(image.thumbData.size(), 2u);
    EXPECT_EQ(image.thumbData[0], 0xFF);
    EXPECT_EQ(image.thumbData[1], 0xD8);
    auto thumb = Image::fromData(image.thumbData);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->pixelWidth(), 320);
    EXPECT_EQ(thumb->pixelHeight(), 480);
}

TEST_F(AppDelegateShareTest, TheKeptIconsThumbnailStaysUnderTheMessagingAppsLimit) {
    const Data under(32999, 0x5A), at(33000, 0x5A);
    EXPECT_EQ(AppDelegate::linkThumbnailOfJPEG(under), under);
    EXPECT_EQ(AppDelegate::linkThumbnailOfJPEG(at), png("AppIcon"));
    EXPECT_EQ(AppDelegate::linkThumbnailOfJPEG({}), png("AppIcon"));
    // A small icon goes as its own 180 × 180 JPEG.
    auto own = AppDelegate::linkThumbnail(Image::withColor(Color::rgba(0.1, 0.5, 0.9), {60, 60}, 2));
    ASSERT_GE(own.size(), 2u);
    EXPECT_EQ(own[0], 0xFF);
    auto decoded = Image::fromData(own);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixelWidth(), 180);
}

TEST_F(AppDelegateShareTest, WithoutTheMessagingAppANoticeForOneSecondAndTheIconIsGoneAllTheSame) {
    struct Case {
        bool installed, supports;
        const char* notice;
    };
    for (const Case& c : {Case{false, true, "未安装微信"}, Case{true, false, "当前微信版本不支持微信分享"}}) {
        SCOPED_TRACE(c.notice);
        messaging->setAppInstalled(c.installed);
        messaging->setAppSupportsApi(c.supports);
        for (int op = 0; op < 3; ++op) {
            SCOPED_TRACE(op);
            if (op == 0) {
                app->setShareIcon(Image::withColor(Color::rgba(0.1, 0.5, 0.9), {60, 60}, 2));
                app->sendText("https://127.0.0.1/a", "t", "d", 0);
            }
            if (op == 1) app->sendTextTitleScene("https://127.0.0.1/a", "t", 0);
            if (op == 2) app->sendImage(screenshotLike(), 0);
            EXPECT_TRUE(showsText(*window, c.notice));
            clock.advance(1.1);
            RunLoop::main().runOnce();
            EXPECT_FALSE(showsText(*window, c.notice));
            if (op == 0) {
                EXPECT_FALSE(app->shareIcon);
            }
        }
    }
    EXPECT_TRUE(messaging->sentRequests().empty());
    // The icon dropped with the refused share: the next one carries the app's icon.
    messaging->setAppInstalled(true);
    messaging->setAppSupportsApi(true);
    app->sendText("https://127.0.0.1/b", "t", "d", 0);
    ASSERT_EQ(messaging->sentRequests().size(), 1u);
    EXPECT_EQ(messaging->sentRequests()[0].message.thumbData, png("AppIcon"));
}

TEST_F(AppDelegateShareTest, ASendResultShowsItsAlertAndOtherResponsesNothing) {
    const std::pair<int32_t, const char*> cases[] = {
        {0, "分享成功"}, {-2, "取消分享"}, {-1, "分享失败"}, {-3, "分享失败"}};
    for (const auto& [code, text] : cases) {
        SCOPED_TRACE(text);
        MessagingAppResponse response;
        response.kind = MessagingAppResponse::Kind::SendMessage;
        response.errCode = code;
        app->onResp(response);
        auto alert = alertOnScreen();
        ASSERT_TRUE(alert);
        EXPECT_TRUE(showsText(*alert, "温馨提示"));
        EXPECT_TRUE(showsText(*alert, text));
        EXPECT_EQ(alert->tag(), -1);
        EXPECT_FALSE(alert->bAscend);
        alert->removeFromSuperview();
    }
    MessagingAppResponse auth;
    auth.kind = MessagingAppResponse::Kind::Auth;
    app->onResp(auth);
    EXPECT_FALSE(alertOnScreen());
}

TEST_F(AppDelegateShareTest, TheMissingAppNoticeSnapshotDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    messaging->setAppInstalled(false);
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        const auto back = *UQ_SkinCollector::currentColor("HangQing_BackColor_ListTable");
        window->setBackgroundColor(back);
        app->sendImage(screenshotLike(), 0);
        RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        // The notice's tag in the middle of the screen, the screen's own colour elsewhere.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 10, 10), back, 0.03));
        const Rect middle{60, 667 / 2.0 - 40, 255, 80};
        EXPECT_GT(testsupport::count(*shot, middle, [&](const Color& c) { return !testsupport::near(c, back, 0.1); }),
                  3000);
        clock.advance(1.1);
        RunLoop::main().runOnce();
    }
}
