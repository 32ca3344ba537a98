/*
 * Drives the reverse repo list against a local station: what it asks for, how it shows the reply,
 * what a row tap opens, and how it looks at several widths and in both skins. openList creates the
 * list, gives it its query and pushes it, so a station route, a fault, a trade entry or a screen
 * profile that should affect the first load has to be set before that call. After a segment tap or
 * a refresh, settle brings in the reply, and the small readers turn the screen into lists of
 * strings to compare.
 */
#include "RankingListFixture.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/UQ_HangQingNationalDebtTableViewCell.h"
#include "quotes/pages/UQ_MarketNationalDebtViewController.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "station/quotes/QuoteService.h"
#include "station/quotes/SampleMarket.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <nlohmann/json.hpp>

#include <functional>

using namespace quotestest;
using platform::IndexPath;
using platform::Rect;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

// The trade entry, with a trade account logged in or not.
class TradeLogin : public NUV_TradeEntrace {
    APP_OBJECT(TradeLogin, NUV_TradeEntrace)
public:
    // A test flips this between taps, so one list can be tried in both login states.
    bool loggedIn = false;
    bool tradeLoginStatus() override { return loggedIn; }

protected:
    TradeLogin() = default;
};

class ReverseRepoListTest : public RankingListFixture {
protected:
    // Opened as the other-markets page opens it: Shenzhen asked, sort field 21.
    void openList() {
        list = NUV_createListViewController::creatUQ_MarketNationalDebtViewController();
        // The market 1 and the sort field 21 given here are not what the list ends up asking; the
        // first test expects market 2 and field 0.
        list->setStockListData(1, 530, 21, 0, 0, std::nullopt);
        open(list, "国债逆回购");
    }
    std::vector<std::string> headTitles() const {
        std::vector<std::string> out;
        for (int64_t i = 0; i < 4; ++i) {
            auto label = std::dynamic_pointer_cast<ui::Label>(
                list->headView()->viewWithTag(UQ_MarketNationalDebtViewController::kHeadLabelTagBase + i));
            // A missing label adds an empty string, so the result has four entries in any case and
            // headTitles()[3] stays in range.
            out.push_back(label ? label->text() : "");
        }
        return out;
    }
    std::vector<std::string> repoNames() const {
        std::vector<std::string> out;
        for (const auto& row : list->rows()) out.push_back(row->repurchase_name());
        return out;
    }
    // Gathers the label texts of whatever lies in the window beside the navigation view, which is
    // where a notice would show. The walk is depth first, and the function object lets the lambda
    // call itself.
    std::vector<std::string> windowTexts() const {
        std::vector<std::string> out;
        std::function<void(const ui::View&)> walk = [&](const ui::View& v) {
            if (auto label = dynamic_cast<const ui::Label*>(&v)) out.push_back(label->text());
            for (const auto& sub : v.subviews()) walk(*sub);
        };
        for (const auto& sub : window->subviews())
            if (sub != navigation->view()) walk(*sub);
        return out;
    }
    void tapSegment(size_t index) {
        const auto& buttons = list->segmentedControl()->buttons();
        // Checked before the index is used. A failure here returns from the helper, not from the
        // test that called it.
        ASSERT_LT(index, buttons.size());
        ASSERT_TRUE(drive::tap(*buttons[index]));
    }
    // Taps the row and returns the trade page it pushed.
    std::shared_ptr<NUV_SMTradeWebViewController> tapRow(int64_t row) {
        // EXPECT is used because a fatal ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(drive::tapRow(*list->tableView(), IndexPath::forRow(row, 0)));
        platform::RunLoop::main().runOnce();
        // The cast gives null when the top screen is something else, for instance the list itself
        // after a tap that pushed nothing, so callers test the result first.
        return std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
    }

    std::shared_ptr<UQ_MarketNationalDebtViewController> list;
};

} // namespace

TEST_F(ReverseRepoListTest, OpensOnShanghaiAskingTheRepoFieldsInTheServersOrder) {
    openList();
    auto asked = stockRanksAsked();
    ASSERT_FALSE(asked.empty());
    // Each request made so far has to match, not just the last one, so an early request for the
    // wrong market would fail here.
    for (const auto& r : asked) {
        EXPECT_EQ(r.wmarketid(), 2);
        EXPECT_EQ(r.sbkcode(), "");
        EXPECT_EQ(r.options().wtype(), 530);
        // Field 0, not the 21 handed over in openList: the rows come in the order the server
        // keeps.
        EXPECT_EQ(r.options().bsort(), 0);
        EXPECT_FALSE(r.options().bdirect());
        EXPECT_EQ(r.options().wfrom(), 0);
        EXPECT_EQ(r.options().wcount(), 100);
        EXPECT_EQ(r.options().fields_bitmap(), 2061651513598u);
    }
    EXPECT_EQ(repoNames(), (std::vector<std::string>{"GC001", "GC002", "GC003", "GC004", "GC007", "GC014", "GC028",
                                                     "GC091", "GC182"}));
    EXPECT_FALSE(list->tableView()->hidden());
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 9);
    EXPECT_EQ(headTitles(), (std::vector<std::string>{"品种", "年收益率", "每万元日收益", "每10万元收益"}));
    auto cell = std::dynamic_pointer_cast<UQ_HangQingNationalDebtTableViewCell>(
        list->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameKindLabel()->text(), "GC001");
    EXPECT_EQ(cell->codeLabel()->text(), "204001");
    const std::string yield = cell->incomeRateLabel()->text();
    // Guards the index below. "2.500%" has 6 characters, so size minus 5 is 1, the place of the
    // point; with fewer than 5 characters the subtraction would wrap round.
    ASSERT_GE(yield.size(), 6u);
    EXPECT_EQ(yield.back(), '%');
    EXPECT_EQ(yield[yield.size() - 5], '.'); // three decimals
}

TEST_F(ReverseRepoListTest, ShenzhenChangesTheFourthTitleAtOnceAndTheRowsWithTheReply) {
    openList();
    tapSegment(1);
    // Checked before settle, so these lines see the list between the tap and the reply: market and
    // title have changed while the Shanghai rows are still there.
    EXPECT_EQ(list->marketId(), 1);
    EXPECT_EQ(headTitles()[3], "每1000元收益");
    EXPECT_EQ(repoNames().front(), "GC001");
    settle();
    // Segment 1 stands for market 1 and segment 0 for market 2, so the index cannot be used as the
    // market number.
    EXPECT_EQ(stockRanksAsked().back().wmarketid(), 1);
    EXPECT_EQ(repoNames(), (std::vector<std::string>{"R-001", "R-002", "R-003", "R-004", "R-007", "R-014", "R-028",
                                                     "R-091", "R-182"}));
    tapSegment(0);
    EXPECT_EQ(headTitles()[3], "每10万元收益");
    settle();
    EXPECT_EQ(repoNames().front(), "GC001");
}

TEST_F(ReverseRepoListTest, YieldTextsFromThePackedWords) {
    // The first column and the second both come from apy, the third from earnings alone.
    struct Case {
        int32_t apy, earnings;
        const char *rate, *perTenThousand, *income;
    };
    // Words: unit in bits 0-1, decimals in bits 2-3, the mantissa above.
    const Case cases[] = {
        {16 * 2500 + 4 * 3, 16 * 685 + 4 * 2, "2.500%", "0.6849", "6.85"},
        {16 * 1850 + 4 * 3, 16 * 51 + 4 * 3, "1.850%", "0.5068", "0.051"},
        {0, 0, "0%", "0.0000", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rate);
        protobuf::stock_details_data row;
        row.set_apy(c.apy);
        row.set_earnings(c.earnings);
        // In the first case the mantissa 2500 with 3 decimals gives 2.500%; ten thousand at that
        // rate earn 250 a year, and 250 / 365 is 0.6849 a day. The mantissa 685 with 2 decimals
        // gives 6.85. With zero words the daily figure keeps its four decimals while the other two
        // show a bare 0.
        EXPECT_EQ(UQ_MarketNationalDebtViewController::columnTexts(row),
                  (std::vector<std::string>{c.rate, c.perTenThousand, c.income}));
    }
}

TEST_F(ReverseRepoListTest, AnEmptyReplyHidesTheTableWithOneNoDataNotice) {
    // Installed before openList, so the very first request already gets the empty reply.
    at(0).route("POST", "/api/quote/pb_stockRank", [](const station::HttpRequest&) {
        protobuf::multi_stockRank_rep reply;
        reply.add_reps()->mutable_rep()->mutable_options()->set_wtotalcount(0);
        std::string body;
        // Partial serialising does not insist on required fields, so a reply holding just a total
        // of 0 can be sent.
        reply.SerializePartialToString(&body);
        return station::HttpResponse::bytes(std::move(body), "application/octet-stream");
    });
    openList();
    EXPECT_TRUE(list->rows().empty());
    EXPECT_TRUE(list->tableView()->hidden());
    // The whole list is compared, so a second copy of the notice would fail as well.
    EXPECT_EQ(windowTexts(), (std::vector<std::string>{"暂无数据"}));
}

TEST_F(ReverseRepoListTest, ARowTapOpensTheLoginPageOrTheOrderPageWithTheOneJumpCommand) {
    auto trade = TradeLogin::create();
    // Registered before the list opens, so the entry is in place by the time a row is tapped.
    platform::LaunchScope::set<NUV_TradeEntrace>(trade);
    openList();
    // The depth with the list on top; each pass has to return to it, or the second tap would start
    // from a different stack.
    const size_t depth = navigation->viewControllers().size();
    struct Case {
        bool loggedIn;
        const char* page;
        bool animated;
    };
    for (const Case& c : {Case{false, "trade/views/ptjy/login/login.html", true},
                          Case{true, "trade/views/gznhg/wtxd/wtxd.html", false}}) {
        SCOPED_TRACE(c.page);
        trade->loggedIn = c.loggedIn;
        auto page = tapRow(2);
        ASSERT_TRUE(page);
        EXPECT_EQ(page->fileName, c.page);
        // Row 2 is the third one, GC003, and its code 204003 goes out with market 2. The command
        // is the same for both pages, so the login state changes the page and the animation but
        // not the jump.
        EXPECT_EQ(page->jsCommands_onLoad, (std::vector<std::string>{R"(jumpToView("UQ_GZNHG_WTXD","204003","2");)"}));
        EXPECT_FALSE(page->bShowRefreshItem);
        EXPECT_TRUE(page->hidesBottomBarWhenPushed());
        EXPECT_FALSE(navigation->navigationBarHidden());
        EXPECT_EQ(navigation->lastTransitionAnimated(), c.animated);
        clock().advance(1);
        navigation->popToViewController(list.get(), false);
        platform::RunLoop::main().runOnce();
        ASSERT_EQ(navigation->viewControllers().size(), depth);
    }
}

TEST_F(ReverseRepoListTest, ACodeThatWouldEndTheScriptStringReachesThePageAsOnePlainString) {
    // The market is built from the station's own seed, and the route has to be there before the
    // list asks.
    station::installHostileRepoCodeRoute(at(0), std::make_shared<station::SampleMarket>(at(0).options().seed));
    openList();
    ASSERT_FALSE(list->rows().empty());
    // Makes sure the special code really reached the first row; otherwise the checks below would
    // pass on an ordinary code.
    ASSERT_EQ(list->rows().front()->stock_code(), station::kHostileRepoCode);
    auto page = tapRow(0);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->jsCommands_onLoad.size(), 1u);
    const std::string command = page->jsCommands_onLoad[0];
    const std::string head = R"(jumpToView("UQ_GZNHG_WTXD",)";
    const std::string tail = R"(,"2");)";
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    ASSERT_EQ(command.rfind(head, 0), 0u);
    // Head and tail must not overlap, and there must be something between them; the lengths
    // subtracted below then stay positive.
    ASSERT_GT(command.size(), head.size() + tail.size());
    ASSERT_EQ(command.substr(command.size() - tail.size()), tail);
    // What stands between is one string literal whose value is exactly the code.
    const std::string literal = command.substr(head.size(), command.size() - head.size() - tail.size());
    EXPECT_EQ(literal, platform::scriptLiteral(station::kHostileRepoCode));
    // The parser throws when text is left over after the first value, so two strings joined by a
    // comma would fail here. It also checks the value without relying on scriptLiteral.
    EXPECT_EQ(nlohmann::json::parse(literal).get<std::string>(), station::kHostileRepoCode);
}

TEST_F(ReverseRepoListTest, FailuresKeepTheRowsAndShowNothing) {
    openList();
    const auto shown = repoNames();
    ASSERT_FALSE(shown.empty());
    station::Fault faults[3];
    faults[0].kind = station::Fault::Kind::Status;
    faults[1].kind = station::Fault::Kind::DropConnection;
    faults[2].kind = station::Fault::Kind::MalformedBody;
    faults[2].body = "\x0a\xff\xff\xff";
    for (const auto& fault : faults) {
        SCOPED_TRACE(int(fault.kind));
        // The previous fault is removed first, so each refresh meets exactly one kind of failure.
        at(0).clearFaults();
        at(0).setFault("/api/quote/pb_stockRank", fault);
        list->handMovementRefresh();
        settle();
        EXPECT_EQ(repoNames(), shown);
        EXPECT_FALSE(list->tableView()->hidden());
        // A failure is kept apart from an empty reply, which hides the table and puts up a notice.
        EXPECT_TRUE(windowTexts().empty());
    }
}

TEST_F(ReverseRepoListTest, LayoutKeepsItsSizesBelow375PointsAndScalesAbove) {
    struct Case {
        ui::ScreenProfile profile;
        double bar, control, controlHeight, headTop, head, row;
    };
    // On the 414 point screen the factor is 414 / 375 = 1.104 and fractions are dropped: 38 gives
    // 41, 35 gives 38, 48 gives 52 and 44 gives 48. The gap of 15 under the bar becomes 16 by
    // itself, so the head starts at 41 + 16 = 57; scaling 53 as a whole would give 58.
    for (const Case& c : {Case{ui::ScreenProfiles::iPhone5(), 38, 250, 35, 53, 48, 44},
                          Case{ui::ScreenProfiles::iPhone8(), 38, 250, 35, 53, 48, 44},
                          Case{ui::ScreenProfiles::iPhonePlus(), 41, 276, 38, 57, 52, 48}}) {
        SCOPED_TRACE(c.profile.width);
        // The profile has to be in force before the screens are made, since their sizes are worked
        // out from its width.
        ui::ScopedScreenProfile scoped(c.profile);
        home = ui::ViewController::create();
        show(home);
        openList();
        EXPECT_EQ(list->segmentBar()->frame(), (Rect{0, 0, c.profile.width, c.bar}));
        EXPECT_EQ(list->segmentedControl()->frame(),
                  (Rect{(c.profile.width - c.control) / 2, 0, c.control, c.controlHeight}));
        EXPECT_EQ(list->headView()->frame(), (Rect{0, c.headTop, c.profile.width, c.head}));
        // The table begins where the head ends, at 53 + 48 = 101 on the two smaller screens and 57
        // + 52 = 109 on the large one.
        EXPECT_EQ(list->tableView()->frame().origin.y, c.headTop + c.head);
        EXPECT_EQ(list->tableView()->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).size.height, c.row);
        window->setHidden(true);
    }
}

TEST_F(ReverseRepoListTest, SnapshotDayAndNight) {
    // Declared ahead of the loop, so both passes build and draw their screens with Pango's text
    // sizes.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        window->setHidden(true);
        home = ui::ViewController::create();
        show<NUV_BaseNavigationController>(home);
        openList();
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        auto inWindow = [&](const ui::View& v) { return v.convertRectToView(v.bounds(), window.get()); };
        const Rect bar = inWindow(*list->segmentBar());
        EXPECT_GT(
            testsupport::count(*shot, bar, *UQ_SkinCollector::currentColor("NavigationBar_Color_Background"), 0.03),
            int(bar.size.width * 20));
        const Rect head = inWindow(*list->headView());
        EXPECT_GT(testsupport::count(*shot, head,
                                     *UQ_SkinCollector::currentColor("HangQing_Color_CollectionBackground"), 0.03),
                  int(head.size.width * 40));
        // Both segment titles stand out from the bar, the selected one (Shanghai) and the other.
        const auto& buttons = list->segmentedControl()->buttons();
        ASSERT_EQ(buttons.size(), 2u);
        const auto barColor = *UQ_SkinCollector::currentColor("NavigationBar_Color_Background");
        for (size_t i = 0; i < buttons.size(); ++i) {
            SCOPED_TRACE(i);
            // The list opens on Shanghai, so button 0 is the selected one and takes the selected
            // colour.
            const auto title = *UQ_SkinCollector::currentColor(i == 0 ? "News_SegmentFontColor_Sel"
                                                                      : "HangQing_NationalDebt_SegmentTitle_NorColor");
            // If the title colour were close to the bar's, the count below would be met by the bar
            // itself and prove nothing.
            EXPECT_FALSE(testsupport::near(title, barColor, 0.15));
            EXPECT_GT(testsupport::count(*shot, inWindow(*buttons[i]), title, 0.05), 20);
        }
    }
}
