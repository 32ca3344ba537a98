// The outside provider screen against the station's provider page: the page styles the bar and its buttons, names
// the pages whose back leaves the screen, and closes the screen.
#include "web/UQ_ThirdWebViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

class ThirdWebScreenTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
    }
    // The provider page in an outside screen with all three buttons, pushed over a root screen.
    void open() {
        root = ui::ViewController::create();
        show<NUV_BaseNavigationController>(root);
        screen = UQ_ThirdWebViewController::create();
        screen->urlPath = at(0).baseURL() + "h5/provider.html";
        screen->functionCode = UQ_ThirdWebViewController::kFundTicket;
        screen->bShowSearchItem = screen->bShowKFSJJItem = screen->bShowLevel2OrderHistory = true;
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        ASSERT_TRUE(screen->webView() && drive::waitForLoadEnd(*screen->webView()));
    }
    // The page sends the command, as its buttons do; true once the screen has taken it.
    void press(const std::string& command, const std::function<bool()>& taken) {
        screen->webView()->stringByEvaluatingJavaScriptFromString("location.href='NUV_Native://'+" +
                                                                  scriptLiteral(command));
        EXPECT_TRUE(RunLoop::main().runUntil(taken, drive::kEngineWait)) << command;
    }
    std::vector<bool> shown() {
        return {!screen->showSearchBtn()->hidden(), !screen->showKFSJJBtn()->hidden(),
                !screen->showLevel2OrderHistory()->hidden()};
    }
    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<UQ_ThirdWebViewController> screen;
};

} // namespace

TEST_F(ThirdWebScreenTest, TheActionBarTakesThePagesColoursTitleAndButtonsByTicketKey) {
    open();
    EXPECT_EQ(screen->rightView()->frame().size.width, 15 + 35 + 35 + 75);
    EXPECT_EQ(screen->showSearchBtn()->tag(), 204);
    EXPECT_EQ(screen->showKFSJJBtn()->frame(), Rect(35, 12, 20, 20));
    EXPECT_EQ(screen->showLevel2OrderHistory()->titleForState(ui::ControlStateNormal), "历史订单");
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));

    press(R"(setActionBarStyle:NUV_TICKET_NO_GMJJ:1E90FF::{"titleName":"基金超市"})",
          [&] { return screen->navBackgroundColor().has_value(); });
    EXPECT_TRUE(testsupport::near(*screen->navBackgroundColor(), testsupport::hex(0x1E90FF)));
    EXPECT_TRUE(testsupport::near(*screen->titleColor, Color::whiteColor()));
    EXPECT_EQ(screen->titleLabView()->text(), "基金超市");
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, false}));

    press("setActionBarStyle:NUV_PHONE_TICKET_NO_LEVEL2_PDMY:D23C3C:FFFFFF:notjson",
          [&] { return !screen->showLevel2OrderHistory()->hidden(); });
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(screen->titleLabView()->text(), "基金超市"); // options that do not parse keep the title
    press("setActionBarStyle:OTHER:zz::{}", [&] { return screen->showLevel2OrderHistory()->hidden(); });
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(testsupport::near(*screen->navBackgroundColor(), Color::blackColor())); // not hexadecimal: black
}

TEST_F(ThirdWebScreenTest, BackTypesLeaveTheScreenOrGoBackAndClosingPops) {
    open();
    press("setWebPageBackType:plain.html,provider.html:1", [&] { return screen->pageBackTypeMutableDic.size() == 2; });
    EXPECT_EQ(screen->pageBackTypeMutableDic,
              (std::map<std::string, std::string>{{"plain.html", "1"}, {"provider.html", "0"}}));
    // On the provider page (type 0) back goes back normally: the page has no history, so the screen goes.
    screen->webView()->stringByEvaluatingJavaScriptFromString("location.href='/h5/generic.html'");
    ASSERT_TRUE(drive::waitForLoadEnd(*screen->webView()));
    screen->navItemClickBack(nullptr);
    ASSERT_TRUE(drive::waitForLoadEnd(*screen->webView()));
    EXPECT_EQ(navigation->topViewController(), screen);
    // On the plain page (type 1) back leaves the screen at once.
    screen->webView()->stringByEvaluatingJavaScriptFromString("location.href='/h5/plain.html'");
    ASSERT_TRUE(drive::waitForLoadEnd(*screen->webView()));
    screen->navItemClickBack(nullptr);
    RunLoop::main().runUntil([&] { return navigation->topViewController() == root; }, drive::kEngineWait);
    EXPECT_EQ(navigation->topViewController(), root);

    open();
    press("closeCurrentWindow", [&] { return navigation->topViewController() == root; });
}

TEST_F(ThirdWebScreenTest, TheStyledBarDayAndNight) {
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        open();
        press(R"(setActionBarStyle:NUV_TICKET_NO_GMJJ:1E90FF::{"titleName":"基金超市"})",
              [&] { return screen->navBackgroundColor().has_value(); });
        RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-provider-bar"));
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 100, 40), testsupport::hex(0x1E90FF), 0.03));
        EXPECT_GT(testsupport::count(*shot, Rect(120, 20, 135, 44), Color::whiteColor(), 0.1), 50);
        // The bar the screen below gets back when the outside screen goes.
        navigation->popViewControllerAnimated(false);
        RunLoop::main().runOnce();
        auto after = ui::snapshotImage(*window, 2);
        EXPECT_TRUE(
            testsupport::near(testsupport::at(*after, 100, 40), *NUV_Skin::color("General_View_BG_Color"), 0.03));
        window->setHidden(true);
    }
}

TEST_F(ThirdWebScreenTest, AFloodOfBackTypesLeavesABoundedTable) {
    using Screen = UQ_ThirdWebViewController;
    open();
    auto& table = screen->pageBackTypeMutableDic;
    auto fragments = [](const std::string& prefix, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) list += (i ? "," : "") + prefix + std::to_string(i);
        return list;
    };
    // The page names its leaving page, then sends 200 commands of 5 000 fragments each (the first through the page).
    press("setWebPageBackType:plain.html:1", [&] { return table.size() == 1; });
    press("setWebPageBackType:" + fragments("p", 5000) + ":1", [&] { return table.size() == Screen::kBackTypeLimit; });
    for (int command = 1; command < 200; ++command) {
        std::vector<std::string> parameters{fragments("c" + std::to_string(command) + "-", 5000), "1"};
        screen->JSCallNativeMethod("setWebPageBackType", parameters);
    }
    EXPECT_EQ(table.size(), Screen::kBackTypeLimit);
    EXPECT_EQ(table.at("plain.html"), "1");
    // A kept fragment still takes a new type; a type longer than any back type counts as a normal back.
    std::vector<std::string> update{"plain.html,p0", "0," + std::string(Screen::kBackTypeLength + 1, '1')};
    screen->JSCallNativeMethod("setWebPageBackType", update);
    EXPECT_EQ(table.at("plain.html"), "0");
    EXPECT_EQ(table.at("p0"), "0");
    // A fragment longer than an address is never kept, even with room in the table.
    table.clear();
    std::vector<std::string> tooLong{std::string(Screen::kBackFragmentLength + 1, 'x') + ",plain.html", "1,1"};
    screen->JSCallNativeMethod("setWebPageBackType", tooLong);
    EXPECT_EQ(table, (std::map<std::string, std::string>{{"plain.html", "1"}}));
}
