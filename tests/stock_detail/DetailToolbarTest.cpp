#include "stock_detail/DetailToolbarFixture.h"

#include "account/NUV_ShareBox.h"
#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_BaseDataControl.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "shell/AppDelegate.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "stock_detail/StockToolBarKind.h"
#include "support/RegisterLogin.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_SecuritiesWebViewController.h"

#include <functional>

namespace detailtest {
namespace {

namespace drive = platform::ui::drive;
namespace ui = platform::ui;
using platform::Rect;
using Store = NUV_ZiXuanDataStroe;

class DetailToolbar : public DetailToolbarFixture {};

const std::vector<int64_t> kMarginTarget{1, 2, 3, 8, 10, 4, 16, 5, 19, 20};
const std::vector<int64_t> kMarginMode{6, 7, 3, 8, 10, 14, 4, 16, 5, 19, 20};

// Which buttons a stock gets, how wide they are and in which type, as built for the screen of each kind.
TEST_F(DetailToolbar, EachKindOfStockGetsItsButtons) {
    const auto& connect = securityWhere([](const station::Security& s) { return s.marketId == 33; });
    struct Case {
        const char* name;
        std::string code;
        int market, codeType; // as the lists' records carry them
        bool marginTargets;   // the margin switch of the settings
        bool marginMode;      // "bRZRQStatus"
        std::vector<int64_t> tags;
        double itemWidth;
        double titleSize; // of the watch-list button
    };
    const Case cases[] = {
        {"index", "999999", 2, 16, false, false, {8, 10}, 187.5, 15},
        {"ordinary stock", "600000", 2, 1, false, false, {1, 2, 3, 8, 10}, 75, 14},
        {"Shanghai connect", connect.code, 33, 517, false, false, {1, 2, 3, 8}, 93.75, 14},
        {"margin target", "600000", 2, 1, true, false, kMarginTarget, 75, 14},
        {"margin target in margin mode", "600000", 2, 1, true, true, kMarginMode, 75, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NUV_SettingManager::shareInstance()->bSupportSwitchRZRQ = c.marginTargets;
        platform::UserDefaults::standard().set("bRZRQStatus", c.marginMode);
        auto detail = openInTab(record(c.code, c.market, c.codeType));
        ASSERT_TRUE(detail->toolView_);
        auto& bar = *detail->toolView_;
        EXPECT_EQ(bar.superview(), detail->view());
        EXPECT_EQ(tagsOf(bar), c.tags);
        EXPECT_EQ(bar.frame(), (Rect{0, 667 - 50 - 44 - 20, 395, 50}));
        EXPECT_EQ(bar.maxToolBarItemCount, 5);
        EXPECT_EQ(bar.itemsData().front()->frame().size.width, c.itemWidth);
        auto watch = item(bar, 8);
        ASSERT_TRUE(watch);
        EXPECT_EQ(watch->titlefont->pointSize(), c.titleSize);
        EXPECT_TRUE(watch->bImgItemLeftLine());
        EXPECT_EQ(watch->selectedTitle, std::optional<std::string>("删自选"));
        if (auto buy = item(bar, c.marginMode ? 6 : 1)) {
            // The trade buttons stand out in their own colours.
            EXPECT_EQ(buy->label->backgroundColor(),
                      UQ_SkinCollector::currentColor("HangQing_FontColor_StockInfoToolBar_buy"));
            EXPECT_EQ(item(bar, c.marginMode ? 7 : 2)->label->backgroundColor(),
                      UQ_SkinCollector::currentColor("HangQing_FontColor_StockInfoToolBar_sell"));
            EXPECT_EQ(buy->titlefont->pointSize(), 15);
        }
        navigation->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
}

// The "more" button's title ends inside the screen on every screen width.
TEST_F(DetailToolbar, TheMoreTitleStaysOnTheScreen) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& profile :
         {ui::ScreenProfiles::iPhone5(), ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneXR()}) {
        SCOPED_TRACE(profile.width);
        ui::ScopedScreenProfile scoped(profile);
        auto detail = openInTab(record("600000", 2, 1));
        ASSERT_TRUE(detail->toolView_);
        detail->view()->layoutIfNeeded();
        std::shared_ptr<ui::Label> more;
        std::function<void(const ui::View&)> find = [&](const ui::View& view) {
            for (const auto& sub : view.subviews()) {
                if (auto label = std::dynamic_pointer_cast<ui::Label>(sub); label && label->text() == "更多")
                    more = label;
                find(*sub);
            }
        };
        find(*detail->toolView_);
        ASSERT_TRUE(more);
        const Rect shown = more->convertRectToView(more->bounds(), nullptr);
        EXPECT_LE(shown.maxX(), profile.width);
        navigation->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
}

// The watch-list button shows "删自选" exactly when the stock is in the local list as the toolbar is built; the
// app's return to the foreground builds it again.
TEST_F(DetailToolbar, TheWatchListButtonFollowsTheLocalListWhenBuilt) {
    Store::addZiXuan("600000", 2);
    auto detail = openInTab(record("600000", 2));
    EXPECT_TRUE(item(*detail->toolView_, 8)->bSelected());
    Store::deleteZiXuan("600000", 2);
    auto before = detail->toolView_;
    AppDelegate::create()->applicationWillEnterForeground(*platform::ui::Application::shared());
    ASSERT_NE(detail->toolView_, before);
    EXPECT_EQ(before->superview(), nullptr);
    EXPECT_FALSE(item(*detail->toolView_, 8)->bSelected());
    EXPECT_EQ(detail->toolView_->frame(), before->frame());
}

// "更多" raises and lowers its list; the margin lists hold their trade kinds, the sell list centred over the
// second button; a touch above the bar closes what is open.
TEST_F(DetailToolbar, TheMoreListAndTheMarginLists) {
    NUV_SettingManager::shareInstance()->bSupportSwitchRZRQ = true;
    platform::UserDefaults::standard().set("bRZRQStatus", true);
    auto detail = openInTab(record("600000", 2));
    auto& bar = *detail->toolView_;
    ASSERT_EQ(tagsOf(bar), kMarginMode);

    auto more = moreButton(bar);
    ASSERT_TRUE(more);
    ASSERT_TRUE(drive::tap(*more));
    settle();
    EXPECT_TRUE(bar.bShowingMoreMenu());
    EXPECT_EQ(listRows(bar), titlesOf({10, 14}));
    ASSERT_TRUE(drive::tap(*more));
    settle();
    EXPECT_FALSE(bar.bShowingMoreMenu());

    struct Case {
        int64_t tag;
        std::vector<int64_t> rows;
        double x;
    };
    for (const Case& c : {Case{6, {4, 16}, 0}, Case{7, {5, 19, 20}, 49.5}}) {
        SCOPED_TRACE(c.tag);
        ASSERT_TRUE(drive::tap(*item(bar, c.tag)));
        settle();
        EXPECT_EQ(c.tag == 6 ? bar.bShowingMeltBuy : bar.bShowingMeltSell, true);
        EXPECT_EQ(listRows(bar), titlesOf(c.rows));
        EXPECT_EQ(bar.popupView()->frame(), (Rect{c.x, -50.0 * double(c.rows.size()), 127, 50.0 * c.rows.size()}));
        // A second tap lowers it.
        ASSERT_TRUE(drive::tap(*item(bar, c.tag)));
        settle();
        EXPECT_FALSE(bar.bShowingMeltBuy || bar.bShowingMeltSell);
        EXPECT_EQ(bar.popupView()->frame().origin.y, 0);
    }
    // The sell list opened closes the buy list.
    ASSERT_TRUE(drive::tap(*item(bar, 6)));
    ASSERT_TRUE(drive::tap(*item(bar, 7)));
    settle();
    EXPECT_FALSE(bar.bShowingMeltBuy);
    EXPECT_TRUE(bar.bShowingMeltSell);
    // Touches on the page above the bar: the first arms the bar, the next closes the open list.
    // The quote panel at the page's top takes no tap (the window's y counts the bars above); the block under the
    // chart holds rows that open their pages.
    const platform::Point abovePage{200, 64 + 30};
    drive::tapAt(window, abovePage);
    settle();
    EXPECT_TRUE(bar.bShowingMeltSell);
    drive::tapAt(window, abovePage);
    drive::tapAt(window, {40, 64 + 30});
    settle();
    EXPECT_FALSE(bar.bShowingMeltSell);
    EXPECT_EQ(bar.popupView()->frame().origin.y, 0);
}

// The trade market code handed to the trade pages.
TEST_F(DetailToolbar, TheTradeMarketCode) {
    auto detail = Detail::create();
    struct Case {
        int64_t market, codeType;
        const char* code;
        const char* trade;
    };
    const Case cases[] = {
        {1, 1, "000002", "0"}, {1, 2, "000002", "2"}, {2, 1, "600000", "1"},    {2, 2, "600000", "3"},
        {4, 0, "420001", "5"}, {4, 0, "430001", "4"}, {33, 517, "00700", "33"}, {5, 257, "00700", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        detail->nMarketId_ = c.market;
        detail->nCodeType_ = c.codeType;
        detail->sCode_ = c.code;
        EXPECT_EQ(detail->passToTradeWithMarketID(), c.trade);
    }
}

// Every trade button of a user with an account opens its page: the order page when logged in, else the login
// page carrying the same command; each value of the command a string literal.
TEST_F(DetailToolbar, TradeButtonsOpenTheirPages) {
    const auto& hgt = securityWhere([](const station::Security& s) { return s.marketId == 33; });
    const auto& sgt = securityWhere([](const station::Security& s) { return s.marketId == 32; });
    signIn(false, false);
    enum Kind { Order, Securities, Margin };
    struct Case {
        const char* name;
        std::string code;
        int market;
        bool marginMode;
        int64_t tag;
        bool loggedIn;
        Kind kind;
        const char* page;
        std::string key;
        const char* event;
    };
    const Case cases[] = {
        {"buy", "600000", 2, false, 1, true, Order, "ptjy/wtxd/ptjy_wtmr.html", "NUV_Buy", "market011"},
        {"buy, not logged in", "600000", 2, false, 1, false, Order, "ptjy/login/login.html", "NUV_Buy", "market011"},
        {"sell", "600000", 2, false, 2, true, Order, "ptjy/wtxd/ptjy_wtmc.html", "NUV_Sell", "market012"},
        {"sell, Shanghai connect", hgt.code, 33, false, 2, true, Order, "ggt/wtmm/wtmr.html", "NUV_HGT_SELL",
         "market012"},
        {"buy, Shanghai connect", hgt.code, 33, false, 1, true, Order, "ggt/wtmm/wtmr.html", "NUV_HGT_BUY",
         "market011"},
        {"sell, Shenzhen connect", sgt.code, 32, false, 2, true, Order, "ptjy/wtxd/ptjy_wtmc.html", "NUV_Sell",
         "market012"},
        {"withdraw", "600000", 2, false, 3, true, Securities, "ptjy/wtcd/ptjy_wtcd.html", "NUV_CheDan", "market013"},
        {"withdraw, not logged in", "600000", 2, false, 3, false, Securities, "ptjy/login/login.html", "NUV_CheDan",
         "market013"},
        {"withdraw, Shanghai connect", hgt.code, 33, false, 3, true, Securities, "ggt/wtcd/wtcd.html", "NUV_HGT_WTCD",
         "market013"},
        {"withdraw, Shenzhen connect", sgt.code, 32, false, 3, true, Securities, "sgt/kcdwtcx/kcdwtcx.html",
         "NUV_CheDan_SGT", "market013"},
        {"withdraw, margin mode", "600000", 2, true, 3, true, Margin, "rzrq/wtcd/wtcd.html", "NUV_RZRQ_WTCD",
         "market013"},
        {"withdraw, margin mode, not logged in", "600000", 2, true, 3, false, Margin, "rzrq/login/login.html",
         "NUV_RZRQ_WTCD", "market013"},
    };
    NUV_SettingManager::shareInstance()->bSupportSwitchRZRQ = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standard().set("bRZRQStatus", c.marginMode);
        trade->trade = trade->rzrq = c.loggedIn;
        auto detail = openInTab(record(c.code, c.market));
        platform::Analytics::shared()->clear();
        ASSERT_TRUE(item(*detail->toolView_, c.tag)) << "no button";
        ASSERT_TRUE(tapItem(*detail, c.tag));
        auto top = navigation->topViewController();
        auto page = std::dynamic_pointer_cast<NUV_BaseTradeWebViewController>(top);
        ASSERT_TRUE(page);
        switch (c.kind) {
        case Order: EXPECT_TRUE(std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top)); break;
        case Securities: EXPECT_TRUE(top->className() == std::string("NUV_SecuritiesWebViewController")); break;
        case Margin: EXPECT_TRUE(std::dynamic_pointer_cast<NUV_RZRQWebViewController>(top)); break;
        }
        EXPECT_EQ(page->fileName, std::string("trade/views/") + c.page);
        EXPECT_EQ(page->jsCommands_onLoad,
                  (std::vector<std::string>{"jumpToView(\"" + c.key + "\",\"" + c.code + "\",\"" +
                                            detail->passToTradeWithMarketID() + "\");"}));
        EXPECT_FALSE(page->bShowRefreshItem);
        EXPECT_TRUE(page->hidesBottomBarWhenPushed());
        EXPECT_TRUE(navigation->lastTransitionAnimated());
        EXPECT_EQ(events().front().first, c.event);
        if (c.tag == 3) {
            EXPECT_EQ(detail->rzrqCurrentKey, c.key);
        }
        settle();
        navigation->popToRootViewControllerAnimated(false);
        platform::RunLoop::main().runOnce();
    }
}

// The margin lists' rows open the margin pages.
TEST_F(DetailToolbar, MarginListRowsOpenTheMarginPages) {
    signIn(false, false);
    trade->rzrq = true;
    NUV_SettingManager::shareInstance()->bSupportSwitchRZRQ = true;
    platform::UserDefaults::standard().set("bRZRQStatus", true);
    auto detail = openInTab(record("600000", 2));
    struct Case {
        int64_t list, row;
        const char *key, *page;
    };
    const Case cases[] = {
        {6, 0, "NUV_RZRQ_PTMR", "rzrq/wtxd/rzrq_ptmr.html"},
        {6, 1, "NUV_RZRQ_RZMR", "rzrq/wtxd/rzrq_rzmr.html"},
        {7, 0, "NUV_RZRQ_PTMC", "rzrq/wtxd/rzrq_ptmc.html"},
        {7, 1, "NUV_RZRQ_RQMC", "rzrq/wtxd/rzrq_rqmc.html"},
        {7, 2, "NUV_RZRQ_HK", "rzrq/hk/hk.html"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto& bar = *detail->toolView_;
        ASSERT_TRUE(drive::tap(*item(bar, c.list)));
        settle();
        bar.tableViewDidSelectRowAtIndexPath(*bar.moreTableView, platform::IndexPath::forRow(c.row, 0));
        auto page = std::dynamic_pointer_cast<NUV_RZRQWebViewController>(navigation->topViewController());
        ASSERT_TRUE(page);
        EXPECT_EQ(page->fileName, std::string("trade/views/") + c.page);
        EXPECT_EQ(page->jsCommands_onLoad,
                  (std::vector<std::string>{std::string("jumpToView(\"") + c.key + "\",\"600000\",\"1\");"}));
        EXPECT_EQ(detail->rzrqCurrentUrl, c.page);
        settle();
        navigation->popToViewController(detail.get(), false);
        platform::RunLoop::main().runOnce();
    }
}

// A code that would end the script string reaches the page as one plain string.
TEST_F(DetailToolbar, TheJumpCommandKeepsAHostileCodeInsideItsString) {
    auto detail = Detail::create();
    detail->nMarketId_ = 2;
    detail->sCode_ = "1\");alert(\"x";
    EXPECT_EQ(detail->jumpToViewCommand("NUV_Buy"), R"(jumpToView("NUV_Buy","1\");alert(\"x","1");)");
}

// Buy and sell on an index are refused with a text; nothing opens.
TEST_F(DetailToolbar, AnIndexCannotBeTraded) {
    signIn(false, false);
    trade->trade = true;
    // Opened with a code and market alone: the buttons are there while the reply has not told an index yet.
    auto detail = openInTab(record("999999", 2));
    ASSERT_TRUE(detail->bIndexType_);
    const size_t depth = navigation->viewControllers().size();
    for (int64_t tag : {1, 2}) {
        SCOPED_TRACE(tag);
        auto button = NUV_ToolBarItem::create(Rect{0, 3, 75, 50});
        button->setTag(tag);
        detail->NUV_StockInfoToolBarDidClick(button);
        EXPECT_TRUE(shown("指数不能交易"));
        EXPECT_EQ(navigation->viewControllers().size(), depth);
        clock().advance(1.5);
        platform::RunLoop::main().runOnce();
        EXPECT_FALSE(shown("指数不能交易"));
    }
}

// Without an account every trade path ends on registration. Completed after buy, the buy page follows 0.5 s
// later and the whole watch-list goes to the cloud; after a withdraw, nothing follows.
TEST_F(DetailToolbar, RegistrationFirstThenTheBuyPage) {
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    trade->trade = true;
    auto detail = openInTab(record("600000", 2));
    struct Case {
        int64_t tag;
        bool pageFollows;
    };
    for (const Case& c : {Case{3, false}, Case{1, true}}) {
        SCOPED_TRACE(c.tag);
        NUV_SettingManager::shareInstance()->setSIdentifierId("");
        at(1).clearCaptured();
        Store::reSetZiXuanWithMarketIdCodeString("1:000002,2:600036");
        ASSERT_TRUE(tapItem(*detail, c.tag));
        auto registration = std::dynamic_pointer_cast<NUV_RegisterViewController>(navigation->topViewController());
        ASSERT_TRUE(registration);
        EXPECT_EQ(registration->registerDelegate.lock().get(),
                  static_cast<NUV_RegisterViewControllerDelegate*>(detail.get()));
        EXPECT_FALSE(registration->bTradeInput);
        EXPECT_TRUE(registration->hidesBottomBarWhenPushed());
        EXPECT_EQ(detail->registerAfterStatus, !c.pageFollows);
        settle();
        // The user registers and so gets an account and a cloud identity.
        signIn(true, false);
        ASSERT_TRUE(testsupport::loginOnRegisterScreen(*registration));
        EXPECT_EQ(navigation->topViewController(), detail);
        clock().advance(0.4);
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(navigation->topViewController(), detail);
        clock().advance(0.1);
        platform::RunLoop::main().runOnce();
        ASSERT_TRUE(advanceAndWaitForReplies());
        if (c.pageFollows) {
            auto page = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
            ASSERT_TRUE(page);
            EXPECT_EQ(page->fileName, "trade/views/ptjy/wtxd/ptjy_wtmr.html");
            const auto calls = cloudCalls();
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.front(), (std::vector<std::string>{"add", "1:000002,2:600036", "自选"}));
        } else {
            clock().advance(1);
            platform::RunLoop::main().runOnce();
            EXPECT_EQ(navigation->topViewController(), detail);
            EXPECT_TRUE(cloudCalls().empty());
        }
        settle();
        navigation->popToViewController(detail.get(), false);
        platform::RunLoop::main().runOnce();
    }
}

// The margin switch stores the choice and rebuilds the toolbar at once.
TEST_F(DetailToolbar, TheMarginSwitchStoresTheModeAndRebuildsTheBar) {
    NUV_SettingManager::shareInstance()->bSupportSwitchRZRQ = true;
    platform::UserDefaults::standard().set("bRZRQStatus", true);
    auto detail = openInTab(record("600000", 2));
    auto bar = detail->toolView_;
    ASSERT_EQ(tagsOf(*bar), kMarginMode);
    // "切换成普通交易" is the second row of the "more" list, whole on two lines inside its row.
    ASSERT_TRUE(drive::tap(*moreButton(*bar)));
    settle();
    {
        platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
        auto cell = bar->tableViewCellForRowAtIndexPath(*bar->moreTableView, platform::IndexPath::forRow(1, 0));
        auto label = std::dynamic_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(10000));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), "切换成普通交易");
        EXPECT_LE(label->frame().maxX(), cell->frame().size.width);
        auto unbounded = ui::Label::create(Rect{});
        unbounded->setFont(label->font());
        unbounded->setNumberOfLines(0);
        auto line = [&](const std::string& text) {
            unbounded->setText(text);
            return unbounded->sizeThatFits({label->frame().size.width, 1000}).height;
        };
        EXPECT_LE(line(label->text()), 2 * line("切") + 0.5);
    }
    bar->tableViewDidSelectRowAtIndexPath(*bar->moreTableView, platform::IndexPath::forRow(1, 0));
    EXPECT_FALSE(detail->bRZRQStatus_);
    EXPECT_FALSE(platform::UserDefaults::standard().boolean("bRZRQStatus"));
    ASSERT_NE(detail->toolView_, bar);
    EXPECT_EQ(bar->superview(), nullptr);
    EXPECT_EQ(detail->toolView_->superview(), detail->view());
    EXPECT_EQ(tagsOf(*detail->toolView_), kMarginTarget);
    EXPECT_EQ(detail->toolView_->frame(), (Rect{0, 667 - 50 - 44 - 20, 395, 50}));

    auto toMargin = NUV_ToolBarItem::create(Rect{0, 3, 75, 50});
    toMargin->setTag(13);
    detail->NUV_StockInfoToolBarDidClick(toMargin);
    EXPECT_TRUE(detail->bRZRQStatus_);
    EXPECT_TRUE(platform::UserDefaults::standard().boolean("bRZRQStatus"));
    EXPECT_EQ(tagsOf(*detail->toolView_), kMarginMode);
    // The next screen opens in the stored mode.
    navigation->popToRootViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    auto next = openInTab(record("600000", 2));
    EXPECT_EQ(tagsOf(*next->toolView_), kMarginMode);
}

// The watch-list button changes the local list with its toast and, for a user with a cloud identity, the cloud
// copy: a good add is followed by the select-all, which replaces the local list; a refused change is undone.
TEST_F(DetailToolbar, TheWatchListButtonAndTheCloud) {
    auto detail = openInTab(record("600000", 2));
    struct Case {
        const char* name;
        bool identity, cookie;
        std::vector<std::vector<std::string>> calls; // after the add
        const char* afterAdd;                        // the local list, oldest first
    };
    const Case cases[] = {
        {"no cloud identity", false, true, {}, "1:000002,2:600000"},
        {"accepted", true, true, {{"add", "2:600000", "自选"}, {"select"}}, "2:600000"},
        {"refused without the login cookie", true, false, {{"add", "2:600000", "自选"}}, "1:000002"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.identity, c.cookie);
        at(1).clearCaptured();
        Store::reSetZiXuanWithMarketIdCodeString("1:000002");
        detail->referToolView();
        auto button = item(*detail->toolView_, 8);
        ASSERT_FALSE(button->bSelected());

        ASSERT_TRUE(tapItem(*detail, 8));
        EXPECT_TRUE(shown(NUV_LocalizedText("HQ_GGXQ_AddZXSucc")));
        EXPECT_TRUE(button->bSelected());
        EXPECT_TRUE(Store::isZiXuan("600000", 2));
        ASSERT_TRUE(advanceAndWaitForReplies());
        ASSERT_TRUE(advanceAndWaitForReplies());
        auto calls = cloudCalls();
        for (auto& call : calls)
            if (call[0] == "select") call = {"select"};
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), c.afterAdd);
        // The button shows what the list holds once the cloud has answered, a refused add undone.
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(item(*detail->toolView_, 8)->bSelected(), Store::isZiXuan("600000", 2));
        clock().advance(3.5);
        platform::RunLoop::main().runOnce();

        // Pressed again: removed with its toast (and in the cloud, when the add got there).
        detail->referToolView();
        button = item(*detail->toolView_, 8);
        const bool listed = Store::isZiXuan("600000", 2);
        if (!listed) continue;
        at(1).clearCaptured();
        ASSERT_TRUE(tapItem(*detail, 8));
        EXPECT_TRUE(shown(NUV_LocalizedText("HQ_GGXQ_DeleteZXSucc")));
        EXPECT_FALSE(Store::isZiXuan("600000", 2));
        ASSERT_TRUE(advanceAndWaitForReplies());
        EXPECT_EQ(cloudCalls().size(), c.identity ? 1u : 0u);
        EXPECT_FALSE(Store::isZiXuan("600000", 2));
        clock().advance(3.5);
        platform::RunLoop::main().runOnce();
    }
}

// A select-all reply replaces the local list, and the button follows it: here the cloud list is empty.
TEST_F(DetailToolbar, TheWatchListButtonFollowsTheCloudList) {
    signIn(true, true);
    Store::reSetZiXuanWithMarketIdCodeString("2:600000");
    auto detail = openInTab(record("600000", 2));
    ASSERT_TRUE(item(*detail->toolView_, 8)->bSelected());
    NUV_BaseDataControl::sendSelectAllZiXuanReq("", "", "自选", detail.get());
    ASSERT_TRUE(advanceAndWaitForReplies());
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(Store::isZiXuan("600000", 2));
    EXPECT_FALSE(item(*detail->toolView_, 8)->bSelected());
}

// Share hands the window's screenshot to the messaging app: scene 0 for a chat, 1 for the timeline; another
// target sends nothing.
TEST_F(DetailToolbar, ShareSendsTheScreenshot) {
    platform::ui::Application::shared()->setDelegate(AppDelegate::create());
    NUV_SettingManager::shareInstance()->bSupportSwitchRZRQ = false;
    auto detail = openInTab(record("600000", 2));
    auto messaging = platform::MessagingApp::shared();
    for (int32_t scene : {0, 1}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(tapItem(*detail, 10));
        settle();
        std::shared_ptr<NUV_ShareBox> box;
        for (const auto& v : window->subviews())
            if (auto b = std::dynamic_pointer_cast<NUV_ShareBox>(v)) box = b;
        ASSERT_TRUE(box);
        ASSERT_TRUE(detail->screenImge_);
        EXPECT_EQ(detail->screenImge_->size(), (platform::Size{375, 667}));
        box->layoutIfNeeded();
        auto cell = box->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(scene, 0));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(drive::tap(*cell));
        settle();
        ASSERT_EQ(messaging->sentRequests().size(), size_t(scene + 1));
        EXPECT_EQ(messaging->sentRequests().back().scene, scene);
        EXPECT_FALSE(messaging->sentRequests().back().message.imageData.empty());
    }
    for (int64_t other : {0, 3, 4}) detail->shareWithType(other);
    EXPECT_EQ(messaging->sentRequests().size(), 2u);
}

// Expanding the quote panel shows the mask below it, stops the page scrolling and records the event; a tap on the
// mask collapses it.
TEST_F(DetailToolbar, TheExpandedQuotePanelUnderItsMask) {
    auto detail = openInTab(record("600000", 2));
    platform::Analytics::shared()->clear();
    auto panel = detail->stockInformationView_;
    ASSERT_TRUE(panel);
    detail->backScrollView_->setContentOffset({0, 80});
    panel->contentViewClick();
    settle();
    auto mask = detail->mengbanView_;
    ASSERT_GT(detail->expandInfoHeight_, detail->fStockInforHeight_);
    EXPECT_FALSE(mask->hidden());
    EXPECT_EQ(mask->frame().origin.y, detail->expandInfoHeight_);
    EXPECT_EQ(detail->view()->subviews().back(), mask);
    EXPECT_FALSE(detail->backScrollView_->scrollEnabled());
    EXPECT_EQ(detail->backScrollView_->contentOffset(), (platform::Point{0, 0}));
    EXPECT_EQ(events(), (std::vector<std::pair<std::string, std::string>>{{"market003", "盘口展开按钮"}}));

    ASSERT_TRUE(drive::tap(*mask));
    settle();
    EXPECT_TRUE(mask->hidden());
    EXPECT_TRUE(detail->backScrollView_->scrollEnabled());
    EXPECT_EQ(panel->frame().size.height, detail->fStockInforHeight_);
}

} // namespace
} // namespace detailtest
