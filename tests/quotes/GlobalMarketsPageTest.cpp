/*
 * Drives the world indices page against a station and checks what it asks, what it shows and how
 * it copes with failures. Most tests go through open(), which creates the page, shows it in a
 * navigation controller, asks for data and waits for the replies. After that they tap, pull or ask
 * again, then compare the captured requests with the rows, the flags and the texts lying over the
 * page. The station's capture list grows through a whole test, so counts include the request that
 * open() made. Faults and replaced routes must be in place before the request they are meant for.
 */
#include "MarketTestPages.h"

#include "net/NUV_ConnectionManager.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quotes/pages/NUV_HangQingGlobalTableViewCell.h"
#include "quotes/pages/NUV_MarketGlobalViewController.h"
#include "quotes/table/NUV_listTableTitleView.h"
#include "quotes/table/NUV_sortBotton.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/HttpMessage.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "widgets/DesignScale.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace quotestest;
using platform::IndexPath;
using platform::Rect;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

// The market container as the navigation bar knows it, with its refresh item.
class MarketHost : public NUV_BaseViewController {
    APP_OBJECT(MarketHost, NUV_BaseViewController, "NUV_MarketViewController")
public:
    // Sets a protected flag of the base controller; the test calls it before the host is shown.
    void showRefreshItem() { bShowRightRefresh_ = true; }

protected:
    MarketHost() = default;
};

class GlobalMarketsPageTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        useAppResources();
        startStations({testsupport::serving({202}, "行情")});
        clock().setLocal(2026, 3, 4, 10, 30, 0); // a Wednesday in the morning session
    }

    // Shows the page as the container would: its frame set before its view loads, then asked for data.
    void open() {
        page = NUV_MarketGlobalViewController::create();
        // The width comes from the current screen, so a test that changes the screen profile must
        // do so before it calls open().
        page->setViewFrame(Rect{0, 0, ui::Screen::main().bounds().size.width, 500});
        show<NUV_BaseNavigationController>(page);
        platform::RunLoop::main().runOnce();
        page->requestData();
        ASSERT_TRUE(advanceAndWaitForReplies());
    }
    // Reads the rankings asked for so far, in the order of capture. One body can hold several of
    // them and they are joined into one list, so its size counts rankings and not HTTP requests.
    std::vector<protobuf::stockRank_req> asked() {
        std::vector<protobuf::stockRank_req> out;
        for (const auto& r : at(0).capturedRequests("/api/quote/pb_stockRank")) {
            protobuf::multi_stockRank_req m;
            EXPECT_TRUE(m.ParseFromString(r.body));
            for (const auto& one : m.reqs()) out.push_back(one);
        }
        return out;
    }
    // Gives null when the table has no cell for the row or the cell is of another type, so callers
    // check it before use.
    std::shared_ptr<NUV_HangQingGlobalTableViewCell> cell(int64_t row) {
        return std::dynamic_pointer_cast<NUV_HangQingGlobalTableViewCell>(
            page->tableView()->cellForRowAtIndexPath(IndexPath::forRow(row, 0)));
    }
    // Names come from the page's data and not from its cells, so rows scrolled out of sight are
    // included.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& d : page->dataArr()) out.push_back(d->stock_name());
        return out;
    }
    // A failed assertion in here ends only this helper, as gtest does; the test that called it
    // goes on.
    void tapTitle(int64_t column) {
        auto button = page->header()->sortButton(column);
        ASSERT_TRUE(button);
        ASSERT_TRUE(drive::tap(*button));
        ASSERT_TRUE(advanceAndWaitForReplies());
    }
    // Every text shown in the window's own subviews (the toasts).
    std::vector<std::string> windowTexts() const {
        std::vector<std::string> out;
        std::function<void(const ui::View&)> walk = [&](const ui::View& v) {
            if (auto label = dynamic_cast<const ui::Label*>(&v)) out.push_back(label->text());
            for (const auto& sub : v.subviews()) walk(*sub);
        };
        // The navigation controller's view is left out, otherwise the page's own labels would be
        // reported as notices.
        for (const auto& sub : window->subviews())
            if (sub != navigation->view()) walk(*sub);
        return out;
    }
    // A reply that holds no ranking at all: only a field this client does not know, so that the body is not empty.
    static void answerWithNoList(station::Station& station) {
        // Replaces the station's usual answer for this path, so later requests in the same test
        // get this reply too.
        station.route("POST", "/api/quote/pb_stockRank", [](const station::HttpRequest&) {
            return station::HttpResponse::bytes(std::string("\x78\x01", 2), "application/octet-stream");
        });
    }

    std::shared_ptr<NUV_MarketGlobalViewController> page;
};

} // namespace

TEST_F(GlobalMarketsPageTest, TheFirstRequestAsksTheWorldIndicesInTheServersOrderAndRowsShowFlagsByName) {
    open();
    auto requests = asked();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].wmarketid(), 8);
    EXPECT_EQ(requests[0].sbkcode(), "");
    EXPECT_EQ(requests[0].options().wtype(), 4);
    EXPECT_EQ(requests[0].options().bsort(), 21);
    EXPECT_FALSE(requests[0].options().bdirect());
    EXPECT_EQ(requests[0].options().wfrom(), 0);
    EXPECT_EQ(requests[0].options().wcount(), 100);
    EXPECT_EQ(requests[0].options().fields_bitmap(), 0u);

    // The request allows 100 entries but the station has 30, so the table's length follows the
    // reply.
    ASSERT_EQ(page->dataArr().size(), 30u);
    EXPECT_EQ(names().front(), "道琼工业");
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 30);
    auto first = cell(0);
    ASSERT_TRUE(first);
    first->layoutIfNeeded();
    EXPECT_EQ(first->label_Name()->text(), "道琼工业");
    EXPECT_EQ(first->image, platform::Image::named("nuv_hq_usa3.png"));
    // Two missing images would also compare equal above, so the image's presence is checked by
    // itself.
    EXPECT_TRUE(first->image);
    // Latest value in its quote text, the change with its sign and a percent.
    EXPECT_FALSE(first->xianjia.value_or("").empty());
    // A missing value becomes an empty string, which the next line stops on; taking the last
    // character of an empty string would be undefined.
    const std::string change = first->zhangfu.value_or("");
    ASSERT_FALSE(change.empty());
    EXPECT_EQ(change.back(), '%');
    // The page's background shows in the strip above the table.
    EXPECT_EQ(page->tableView()->frame().origin.y, 10);
}

TEST_F(GlobalMarketsPageTest, FlagsByNameInTheOrderOfTheRules) {
    const std::pair<const char*, const char*> cases[] = {
        {"道琼工业", "nuv_hq_usa3.png"},
        {"美国道琼工业平均", "nuv_hq_usa3.png"},
        {"NASDAQ", "nuv_hq_usa3.png"},
        {"S&P 500", "nuv_hq_usa3.png"},
        {"800003", "nuv_hq_Taiwan.png"},
        {"台湾加权", "nuv_hq_Taiwan.png"},
        {"海峡中国100", "nuv_hq_Taiwan.png"},
        {"800010", "nuv_hq_AMEX.png"},
        {"香港恒生指数", "nuv_hq_hk2.png"},
        {"德国股市", "nuv_hq_germany.png"},
        {"日经225", "nuv_hq_Japan.png"},
        {"新西兰股市", "nuv_hq_New Zealand.png"},
        {"波罗的海指数", "nuv_hq_AMEX.png"},
        {"", "nuv_hq_AMEX.png"},
        // A name that two rules reach takes the earlier one.
        {"俄罗斯香港", "nuv_hq_Russia.png"},
    };
    // The function is static and needs no page, so this test never calls open().
    for (const auto& [name, image] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(NUV_MarketGlobalViewController::getImageNameWithName(name), image);
        // Every flag a rule names is in the bundle.
        EXPECT_TRUE(platform::Image::named(image));
    }
    // Codes have a table of their own, and the same text can give different flags: "800010" is
    // nuv_hq_brazil.png as a code but nuv_hq_AMEX.png as a name. The two lookups can't replace
    // each other.
    const std::pair<const char*, const char*> byCode[] = {
        {"800000", "nuv_hq_hk2.png"},    {"800005", "nuv_hq_Taiwan.png"}, {"800016", "nuv_hq_Taiwan.png"},
        {"800010", "nuv_hq_brazil.png"}, {"800023", "nuv_hq_AMEX.png"},   {"800024", "nuv_hq_usa3.png"},
        {"DJI", "nuv_hq_Taiwan.png"},
    };
    for (const auto& [code, image] : byCode)
        EXPECT_EQ(NUV_MarketGlobalViewController::getImageNameWithCode(code), image);
}

TEST_F(GlobalMarketsPageTest, TheLatestValueTitleCyclesDescendingAscendingClearedAndFlagsStayWithTheirRows) {
    open();
    tapTitle(0); // the name title is not sortable
    tapTitle(1);
    tapTitle(1);
    tapTitle(1);
    auto requests = asked();
    // One request from open() and three from the latest value title make four; a request from the
    // name title would make it five.
    ASSERT_EQ(requests.size(), 4u);
    // The flag is true for descending. The third tap returns to sort 21 but with the flag true,
    // unlike the first request, so a cleared sort is not the same request as the opening one.
    const std::pair<int, bool> expected[] = {{21, false}, {5, true}, {5, false}, {21, true}};
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(requests[i].options().bsort(), expected[i].first);
        EXPECT_EQ(requests[i].options().bdirect(), expected[i].second);
    }
    EXPECT_EQ(page->sortDir(), -1);

    tapTitle(2); // change percentage, descending
    // A failure here ends the test, since the rows below would not be in the order under test.
    ASSERT_EQ(asked().back().options().bsort(), 8);
    ASSERT_EQ(page->dataArr().size(), 30u);
    // The world index that led the server's own order no longer leads, which shows that the rows
    // were replaced and not just asked for again.
    EXPECT_NE(names().front(), "道琼工业");
    // Eight rows of 42 points take 336 of the page's 500, so all of them are on screen and have
    // cells.
    for (int64_t row = 0; row < 8; ++row) {
        auto c = cell(row);
        ASSERT_TRUE(c);
        // The expected flag is worked out from the name the cell holds now, so a reused cell that
        // kept the flag of its former row fails.
        EXPECT_EQ(c->image,
                  platform::Image::named(NUV_MarketGlobalViewController::getImageNameWithName(c->name.value_or(""))));
    }
}

TEST_F(GlobalMarketsPageTest, ARowTapChangesNothingAndAnEmptyReplyListEmptiesTheTableWithANotice) {
    open();
    const size_t before = asked().size();
    ASSERT_TRUE(drive::tapRow(*page->tableView(), IndexPath::forRow(2, 0)));
    ASSERT_TRUE(advanceAndWaitForReplies());
    // One controller on the stack means that the tap opened no further page; the checks below add
    // that it sent no request and left no row selected.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_EQ(asked().size(), before);
    EXPECT_FALSE(page->tableView()->indexPathForSelectedRow());
    // No notice may be up yet, so the one found at the end can only come from the empty reply.
    EXPECT_TRUE(windowTexts().empty());

    answerWithNoList(at(0));
    page->requestData();
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_TRUE(page->dataArr().empty());
    EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
    // The whole list is compared, so a second notice or any other text beside the expected one
    // fails too.
    EXPECT_EQ(windowTexts(), (std::vector<std::string>{NUV_MarketGlobalViewController::kNoDataText}));
}

TEST_F(GlobalMarketsPageTest, FailuresKeepTheRowsShowNothingAndEndThePull) {
    open();
    // The rows from the good reply are the measure for every pass, since no failure may change
    // them.
    const auto shown = names();
    ASSERT_FALSE(shown.empty());
    station::Fault faults[3];
    faults[0].kind = station::Fault::Kind::Status;
    faults[0].status = 500;
    faults[1].kind = station::Fault::Kind::DropConnection;
    faults[2].kind = station::Fault::Kind::MalformedBody;
    faults[2].body = "\x0a\xff\xff\xff";
    for (const auto& fault : faults) {
        SCOPED_TRACE(int(fault.kind));
        // The fault of the previous pass is removed first, so just one kind is active at a time.
        at(0).clearFaults();
        at(0).setFault("/api/quote/pb_stockRank", fault);
        const size_t before = asked().size();
        ASSERT_TRUE(drive::pullToRefresh(*page->tableView()));
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        // Asks for more requests and not for exactly one more, so a request that is sent again
        // after a fault passes as well. Without this check a pull that did nothing would look like
        // a failure handled well.
        EXPECT_GT(asked().size(), before);
        auto header = ui::RefreshHeader::of(*page->tableView());
        ASSERT_TRUE(header);
        EXPECT_FALSE(header->isRefreshing());
        EXPECT_EQ(names(), shown);
        EXPECT_TRUE(windowTexts().empty());
    }
}

TEST_F(GlobalMarketsPageTest, RowsAndTheTitleRowScaleOnWideScreens) {
    // The wide values fit a factor of 414 / 375 = 1.104 with the fraction dropped: 42 gives
    // 46.368, so 46, and 36 gives 39.744, so 39. The narrower iPhone5 keeps 42 and 36, so nothing
    // shrinks.
    const std::tuple<ui::ScreenProfile, double, double> screens[] = {{ui::ScreenProfiles::iPhone5(), 42, 36},
                                                                     {ui::ScreenProfiles::iPhone8(), 42, 36},
                                                                     {ui::ScreenProfiles::iPhonePlus(), 46, 39}};
    for (const auto& [profile, row, title] : screens) {
        SCOPED_TRACE(profile.width);
        // Must stand before open() and last until the end of the pass, because the page's width,
        // the row heights and the scaled margin below all depend on the current screen.
        ui::ScopedScreenProfile scoped(profile);
        open();
        EXPECT_EQ(page->tableView()->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).size.height, row);
        EXPECT_EQ(page->header()->frame().size.height, title);
        auto c = cell(0);
        ASSERT_TRUE(c);
        c->setNeedsLayout();
        c->layoutIfNeeded();
        // The change column ends at a scaled margin of 10 from the right edge, so the margin grows
        // with the screen too.
        EXPECT_EQ(c->label_zhangfu()->frame().maxX(), profile.width - design_scale::scaled(10));
        // Hides this pass's window before the next pass shows its own.
        window->setHidden(true);
    }
}

TEST_F(GlobalMarketsPageTest, SnapshotDayAndNight) {
    // Replaces the text measurer for this test alone; it has to be in place before the pages are
    // laid out and drawn.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        // Both skin settings change before open(), so the page is built in the skin it is drawn
        // in.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        if (window) window->setHidden(true);
        open();
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        // The table is converted to window coordinates because the picture is of the whole window.
        const Rect table = page->tableView()->convertRectToView(page->tableView()->bounds(), window.get());
        // The row background fills the table; the first flag shows its red and white stripes.
        EXPECT_GT(testsupport::count(*shot, table, *UQ_SkinCollector::currentColor("HangQing_HS_Cell_background_Color"),
                                     0.03),
                  int(table.size.width * 100));
        auto first = cell(0);
        ASSERT_TRUE(first);
        const Rect flag = first->flagImageView()->convertRectToView(first->flagImageView()->bounds(), window.get());
        EXPECT_GT(testsupport::count(*shot, flag, testsupport::hex(0xB22234), 0.05), 20);
    }
}

TEST_F(GlobalMarketsPageTest, TheTimersRefreshDropsTheRequestStillOutstandingAndAsksAgainAtAnyHour) {
    clock().setLocal(2026, 3, 7, 22, 0, 0); // a Saturday night: the page has no trading hours
    open();
    station::Fault stall;
    stall.kind = station::Fault::Kind::Stall;
    // The stall holds one request only, so the one that the timer sends afterwards is answered
    // normally.
    stall.times = 1;
    at(0).setFault("/api/quote/pb_stockRank", stall);
    page->requestData();
    // Waits until the station has the second request, after the one from open(), so the refresh
    // finds it really outstanding.
    ASSERT_TRUE(at(0).waitForCaptured(2));
    auto manager = NUV_ConnectionManager::connection();
    ASSERT_EQ(manager->connectionArray().size(), 1u);
    page->autoRefresh();
    // Still one connection: the stalled one was dropped and a new one took its place. Had the old
    // one been kept, there would be two.
    EXPECT_EQ(manager->connectionArray().size(), 1u);
    ASSERT_TRUE(advanceAndWaitForReplies());
    // The three are the one from open(), the stalled one and the one from the refresh; the dropped
    // request still counts because the station had already captured it.
    EXPECT_EQ(asked().size(), 3u);
    EXPECT_EQ(page->dataArr().size(), 30u);
    // Lets the held request go before the fixture is taken down.
    at(0).releaseStalls();
}

TEST_F(GlobalMarketsPageTest, EveryFailureStopsTheContainersSpinner) {
    auto host = MarketHost::create();
    // The flag has to be set before the host is shown, since its bar item is what the test looks
    // for.
    host->showRefreshItem();
    show<NUV_BaseNavigationController>(host);
    page = NUV_MarketGlobalViewController::create();
    page->setViewFrame(Rect{0, 0, 375, 500});
    // The page becomes a child of the host, so its requests have to reach the spinner in the
    // host's navigation bar, not one of its own.
    host->addChildViewController(page);
    host->view()->addSubview(page->view());
    platform::RunLoop::main().runOnce();
    // Looks the button and the spinner up anew on every call. A missing one counts as not
    // spinning, so the check for true after the request also proves that both exist.
    auto spinning = [&] {
        auto button = host->navRightItemRefreshButt;
        auto spinner = button ? std::dynamic_pointer_cast<ui::ActivityIndicatorView>(
                                    button->viewWithTag(NUV_BaseViewController::kRefreshSpinnerTag))
                              : nullptr;
        return spinner && spinner->isAnimating();
    };
    station::Fault faults[3];
    faults[0].kind = station::Fault::Kind::Status;
    faults[1].kind = station::Fault::Kind::DropConnection;
    faults[2].kind = station::Fault::Kind::MalformedBody;
    faults[2].body = "\x0a\xff\xff\xff";
    for (const auto& fault : faults) {
        SCOPED_TRACE(int(fault.kind));
        at(0).clearFaults();
        at(0).setFault("/api/quote/pb_stockRank", fault);
        // A request the user asked for: the item spins.
        NUV_SettingManager::shareInstance()->isAutoRefresh = false;
        page->requestData();
        // Checked before the replies are waited for; afterwards the request is over and the
        // spinner must have stopped.
        EXPECT_TRUE(spinning());
        ASSERT_TRUE(advanceAndWaitForReplies());
        EXPECT_FALSE(spinning());
        EXPECT_TRUE(windowTexts().empty());
    }
}
