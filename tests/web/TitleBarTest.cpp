// The title-bar tools of the web screens: the segmented new-share title, the right buttons, the more menu and the
// share sheet, on a base web screen showing a page of the app's trade package.
#include "web/NUV_BaseWebViewController.h"

#include "net/NUV_ServerManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/AlertInput.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "shell/AppDelegate.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "web/NUV_BaseTradeWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeLoginAutoDisappearViewController.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

struct Router : BaseViewControllerDelegate {
    std::vector<std::tuple<bool, int64_t, int32_t>> sent; // data is null, message, frame
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const Value& data, int64_t msgID, int32_t frame) override {
        sent.emplace_back(data.isNull(), msgID, frame);
    }
};

class TitleBarTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
    }
    void TearDown() override {
        ui::Application::shared()->setDelegate(nullptr);
        ScreenFixture::TearDown();
    }
    // A base web screen on the trade login page, pushed over a root screen.
    void open() {
        show<NUV_BaseNavigationController>(ui::ViewController::create());
        screen = NUV_BaseWebViewController::create();
        screen->fileName = "trade/views/ptjy/login/login.html";
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        ASSERT_TRUE(screen->webView() && drive::waitForLoadEnd(*screen->webView()));
        screen->setBaseDelegate(router);
    }
    std::shared_ptr<ui::Button> rightButton() {
        auto item = screen->navigationItem()->rightBarButtonItem();
        return item ? std::dynamic_pointer_cast<ui::Button>(item->customView()) : nullptr;
    }
    std::shared_ptr<NUV_SegmentedControlView> segmented() {
        return std::dynamic_pointer_cast<NUV_SegmentedControlView>(screen->navigationItem()->titleView());
    }
    static std::vector<std::shared_ptr<ui::View>> all(const ui::View& view) {
        std::vector<std::shared_ptr<ui::View>> out;
        for (const auto& sub : view.subviews()) {
            out.push_back(sub);
            auto deeper = all(*sub);
            out.insert(out.end(), deeper.begin(), deeper.end());
        }
        return out;
    }
    std::shared_ptr<ui::Button> moreRow(int64_t tag) {
        for (const auto& v : all(*NUV_BaseWebViewController::titleBarShared().moreView))
            if (auto b = std::dynamic_pointer_cast<ui::Button>(v); b && b->tag() == tag) return b;
        return nullptr;
    }
    std::shared_ptr<NUV_BaseWebViewController> screen;
    std::shared_ptr<Router> router = std::make_shared<Router>();
};

} // namespace

TEST_F(TitleBarTest, TheNewShareTitleIsBuiltOnceUntilABackAndTypeTwoSelectsMySubscriptions) {
    open();
    screen->setTitleType(1, 0);
    auto first = segmented();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->frame(), Rect(0, 0, 160, 27));
    EXPECT_EQ(first->getSegmentControlButtonNameWithIndex(0), "申购日历");
    EXPECT_EQ(first->nCurrSelectIndex, 0);
    // Its two child pages are trade screens holding their pages.
    ASSERT_EQ(screen->childViewControllers().size(), 2u);
    auto child =
        std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(screen->childViewControllers()[0]);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->fileName, "trade/views/ptjy/xgsg/sgcx.html");
    EXPECT_TRUE(child->bAddTabBarHeight);

    screen->setTitleType(1, 3);
    EXPECT_EQ(segmented(), first);
    EXPECT_EQ(rightButton()->tag(), 10003);
    screen->setTitleType(2, 0);
    ASSERT_NE(segmented(), first);
    EXPECT_EQ(segmented()->nCurrSelectIndex, 1);
    EXPECT_EQ(NUV_BaseWebViewController::titleBarShared().titleMode, 2);

    // Any web screen's back action lets the next one build again.
    auto again = segmented();
    NUV_BaseWebViewController::create()->navItemClickBack(nullptr);
    screen->setTitleType(2, 0);
    EXPECT_NE(segmented(), again);
    // Types 0 and 3 change only the right button.
    auto kept = segmented();
    screen->setTitleType(3, 2);
    EXPECT_EQ(segmented(), kept);
    EXPECT_EQ(rightButton()->tag(), 10002);
}

TEST_F(TitleBarTest, RightButtonsOfEachKindCarryTheirTagsAndOpenTheirPages) {
    open();
    struct Case {
        int64_t kind, tag;
        const char* title;
    };
    for (const Case& c : {Case{0, 10000, ""}, Case{1, 10001, ""}, Case{2, 10002, "申购说明"}, Case{3, 10003, ""},
                          Case{4, 10004, "交易帮助"}, Case{5, 100005, "查询"}, Case{8, 10008, ""}}) {
        SCOPED_TRACE(c.kind);
        auto button = screen->creatButtonWithType(c.kind);
        EXPECT_EQ(button->tag(), c.tag);
        EXPECT_EQ(button->titleForState(ui::ControlStateNormal).value_or(""), c.title);
        EXPECT_EQ(button->frame().size.height, *c.title ? 44 : 24);
    }
    struct Push {
        int64_t tag;
        const char* page;
        bool base;
    };
    for (const Push& p :
         {Push{10002, "trade/views/ptjy/xgsg/dxgz.html", false}, Push{10004, "trade/views/gznhg/jybz/jybz.html", true},
          Push{100005, "trade/views/wltp/tpcx/tpcx.html", true}}) {
        SCOPED_TRACE(p.tag);
        auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
        button->setTag(p.tag);
        screen->rightButtonClick(*button);
        auto pushed = std::dynamic_pointer_cast<NUV_BaseWebViewController>(navigation->topViewController());
        ASSERT_TRUE(pushed && pushed != screen);
        EXPECT_EQ(pushed->fileName, p.page);
        EXPECT_EQ(dynamic_cast<NUV_SMTradeWebViewController*>(pushed.get()) != nullptr, !p.base);
        EXPECT_EQ(pushed->hidesBottomBarWhenPushed(), p.base);
        navigation->popToViewController(screen.get(), false);
    }
    auto search = screen->creatButtonWithType(3);
    screen->rightButtonClick(*search);
    EXPECT_EQ(router->sent, (std::vector<std::tuple<bool, int64_t, int32_t>>{{true, 3, 7}}));
}

TEST_F(TitleBarTest, TheMoreMenuHasOneOrTwoRowsAndItsShareRowSendsTheStationsLink) {
    open();
    screen->createrightBarButtonItemWithType(1);
    auto& shared = NUV_BaseWebViewController::titleBarShared();
    ASSERT_TRUE(shared.moreView);
    screen->rightButtonClick(*rightButton());
    EXPECT_EQ(shared.moreView->superview(), screen->view());
    EXPECT_EQ(shared.moreView->frame(), Rect(375 - 158, 0, 148, 40));
    EXPECT_TRUE(moreRow(1001));
    EXPECT_FALSE(moreRow(1002));
    screen->rightButtonClick(*rightButton());
    EXPECT_FALSE(shared.moreView->superview());

    shared.showShareRow = true;
    screen->rightButtonClick(*rightButton());
    EXPECT_EQ(shared.moreView->frame(), Rect(375 - 158, 0, 148, 80));
    int separators = 0;
    for (const auto& v : all(*shared.moreView))
        if (v->frame() == Rect(0, 39, 148, 1)) ++separators;
    EXPECT_EQ(separators, 1);

    // The share row: the texts of a won subscription and the quote station's page, through the share sheet.
    auto app = AppDelegate::create();
    ui::Application::shared()->setDelegate(app);
    screen->rightButtonClick(*moreRow(1002));
    EXPECT_FALSE(shared.moreView->superview());
    EXPECT_EQ(screen->shareURl,
              *NUV_ServerManager::serverManager()->getUrlPathWithMainFun(1) + "api/h5-service/yjdx/wdzq/index.html");
    auto messaging = MessagingApp::shared();
    ASSERT_TRUE(drive::tapAlertButton("微信好友"));
    screen->showShareSheet();
    ASSERT_TRUE(drive::tapAlertButton("微信朋友圈"));
    ASSERT_EQ(messaging->sentRequests().size(), 2u);
    for (int32_t scene : {0, 1}) {
        const auto& sent = messaging->sentRequests()[size_t(scene)];
        EXPECT_EQ(sent.scene, scene);
        EXPECT_EQ(sent.message.webpageUrl, screen->shareURl);
        EXPECT_EQ(sent.message.title, "打新股中签喜讯！");
        EXPECT_EQ(sent.message.description, "新股中签，分享喜悦~~");
    }
    // The more row adds the stock: its trade page.
    screen->rightButtonClick(*rightButton());
    screen->rightButtonClick(*moreRow(1001));
    auto pushed = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->fileName, "trade/views/ptjy/xgsg/jrzxg/ptjy_jrzxg.html");
}

TEST_F(TitleBarTest, TheNewShareTitleWithTheMoreMenuAndTheShareSheetDayAndNight) {
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        open();
        NUV_BaseWebViewController::titleBarShared() = {};
        NUV_BaseWebViewController::titleBarShared().showShareRow = true;
        screen->setTitleType(1, 1);
        screen->rightButtonClick(*rightButton());
        RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-new-share-title-more-menu"));
        // The menu's white rows under the bar at the right, the selected segment in the skin's colour.
        EXPECT_GT(testsupport::count(*shot, Rect(375 - 158 + 50, 64 + 5, 90, 70), Color::whiteColor()), 2000);
        const auto selected =
            *UQ_SkinCollector::skinCollectorWithCollectorKey("NavTitleSeg_Color_SelBack", 2)->uq_color();
        EXPECT_GT(testsupport::count(*shot, Rect(108, 28, 78, 25), selected, 0.05), 200);
        // Its title stands out from that colour.
        EXPECT_GT(testsupport::count(*shot, Rect(110, 33, 74, 18),
                                     [&](const Color& c) { return !testsupport::near(c, selected, 0.25); }),
                  30);

        screen->showShareSheet();
        RunLoop::main().runOnce();
        auto sheet = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(sheet);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*sheet, std::string(style) + "-share-sheet"));
        EXPECT_TRUE(drive::visibleAlertPanel());
        ASSERT_TRUE(drive::tapAlertButton("取消"));
        window->setHidden(true);
    }
}
