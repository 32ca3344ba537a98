/*
 * Drives the two screens that let a user pick and measure stations, one applying a tapped row at
 * once and the other after a confirmation. The tests tap real buttons and rows, then read the
 * result from the cells, from the shared server manager and from the station that the next quote
 * request reaches. The speed field of a record is shared as well: it holds the start-up rating
 * until a speed test overwrites it with milliseconds, or with -1 after a failure. Snapshot tests
 * at the end check pixels in the day and night styles.
 */
#include "startup/stations/NUV_MeSysSetSwitchSiteViewController.h"
#include "startup/stations/NUV_StationTableCell.h"
#include "startup/stations/TavSiteInfoCell.h"
#include "startup/stations/TavSwitchSiteViewController.h"

#include "StartupScreenFixture.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "net/NUV_TestSpeedRes.h"
#include "net/ReceiverData.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/URLError.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "web/NUV_TradeEntrace.h"

#include <gtest/gtest.h>

using platform::IndexPath;
using platform::Rect;
using testsupport::hex;
using testsupport::near;
using testsupport::serving;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

constexpr const char* kSpeedPath = "/api/system/sitestatus/*";
constexpr const char* kQuotePath = "/api/quote/pb_blockRank";

// The trade entry as the station screens meet it: it only counts the address hand-overs.
class TestTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(TestTradeEntrace, NUV_TradeEntrace)

public:
    void updateTradeAddress() override { ++addressUpdates; }
    int addressUpdates = 0;

protected:
    // Protected, because instances are made through create(), as the fixture does.
    TestTradeEntrace() = default;
};

class StationScreensTest : public StartupScreenFixture<TestTradeEntrace> {
protected:
    void SetUp() override {
        // The base set-up comes first: it puts the resources, the skin and the trade entry in
        // place that the screens use.
        StartupScreenFixture::SetUp();
        // Station 0 serves every site and is selected for all of them; station 1 serves quotes and user services.
        startStations({serving({201, 202, 203, 204, 208}, "主站"), serving({202, 204}, "备用站")});
        // Two different values, so that a cell showing the wrong row is noticed. runSpeedTest also
        // relies on 87 to see that a result has replaced it.
        stations()[0]->nStationSpeed = 87; // the start-up choice's rating
        stations()[1]->nStationSpeed = 64;
    }

    static std::vector<std::shared_ptr<NUV_StationServerInfo>>& stations() {
        return NUV_ServerManager::serverManager()->getServerArray();
    }
    static std::map<int64_t, std::string> selections() {
        return NUV_ServerManager::serverManager()->getFunSiteSelIndexDic();
    }

    // The screen pushed over a root screen with the tab bar hidden, as its opener pushes it.
    template <class Screen>
    std::shared_ptr<Screen> push() {
        // A test may push a second screen; the window of the first is hidden so that it does not
        // stay on show beside the new one.
        if (window) window->setHidden(true);
        show(ui::ViewController::create());
        auto screen = Screen::create();
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, false);
        // One turn of the loop lets the pushed screen lay out, so that its cells can be read.
        platform::RunLoop::main().runOnce();
        return screen;
    }

    // Serves both screens by trying the two cell types in turn. A row without a visible cell
    // matches neither and gives a text that no expectation equals.
    std::string speedShown(ui::TableView& table, int64_t row) {
        auto cell = table.cellForRowAtIndexPath(IndexPath{0, row});
        if (auto tav = std::dynamic_pointer_cast<TavSiteInfoCell>(cell)) return tav->connectInfoLabel->text();
        if (auto me = std::dynamic_pointer_cast<NUV_StationTableCell>(cell)) return me->speedLabel->text();
        return "(no cell)";
    }
    std::string nameShown(ui::TableView& table, int64_t row) {
        auto cell = table.cellForRowAtIndexPath(IndexPath{0, row});
        if (auto tav = std::dynamic_pointer_cast<TavSiteInfoCell>(cell)) return tav->siteNameLabel->text();
        if (auto me = std::dynamic_pointer_cast<NUV_StationTableCell>(cell)) return me->nameLabel->text();
        return "(no cell)";
    }

    // Station 0 answers its speed test after 0.25 s of clock time; station 1 never answers and times out.
    template <class Screen>
    void runSpeedTest(Screen& screen, int64_t testButtonTag) {
        // The delay runs in real time, so the clock can be moved by 0.25 s while the answer is
        // still held back. The measured time is then exactly 250 ms, however fast the machine is.
        at(0).setFault(kSpeedPath, station::Fault::delay(0.5)); // the answer leaves after the clock has moved
        at(1).setFault(kSpeedPath, station::Fault::stall());
        auto button = std::dynamic_pointer_cast<ui::Button>(screen.view()->viewWithTag(testButtonTag));
        ASSERT_TRUE(button);
        // The tap sends the probes at the current clock time, so the faults have to be set before
        // it and the clock moved after it.
        ASSERT_TRUE(drive::tap(*button));
        clock().advance(0.25);
        // The record changes first; the extra turn of the loop after this wait lets the table show
        // the new value.
        ASSERT_TRUE(platform::RunLoop::main().runUntil([] { return stations()[0]->nStationSpeed != 87; },
                                                       testsupport::kRealTimeWait));
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(stations()[0]->nStationSpeed, 250);
        EXPECT_EQ(speedShown(*screen.tableView(), 0), "250 ms");
        // Station 1 has not answered yet and keeps showing its old value while the test goes on.
        EXPECT_EQ(speedShown(*screen.tableView(), 1), "64 ms");
        // Takes the stalled probe past its time-out, which is stored as -1 and shown as a text
        // instead of a number.
        clock().advance(15);
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(stations()[1]->nStationSpeed, -1);
        EXPECT_EQ(speedShown(*screen.tableView(), 1), "超时");
    }

    // A quote request as any quote screen sends it; true when it reached the station of that index only.
    bool nextQuoteRequestReaches(size_t index, NUV_RequestWithBaseReq* requester) {
        // Earlier requests are forgotten first, so that the counts below cover this one request.
        at(0).clearCaptured();
        at(1).clearCaptured();
        auto option = NUV_ProtobufReqManager::nuv_rankOption(1, 8, true, 0, 6, 0);
        NUV_ProtobufReqManager::nuv_sendMultiBlockRankReq({NUV_ProtobufReqManager::nuv_blockRankReq(option)},
                                                          requester);
        if (!advanceAndWaitForReplies()) return false;
        // Only 0 and 1 are valid for index, since the other station is found as 1 - index. One
        // request at the right station is not enough; the other must have got none.
        return at(index).capturedRequests(kQuotePath).size() == 1 && at(1 - index).capturedRequests(kQuotePath).empty();
    }
};

TEST_F(StationScreensTest, SwitchSiteScreenListsTheStationsAndMeasuresThemInMilliseconds) {
    auto screen = push<TavSwitchSiteViewController>();
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->title(), std::optional<std::string>("切换站点"));
    // Stops the test if the list is incomplete, before the rows are read by number.
    ASSERT_EQ(table.numberOfRowsInSection(0), 2);
    EXPECT_EQ(nameShown(table, 0), "主站");
    EXPECT_EQ(nameShown(table, 1), "备用站");
    // Before a test the start-up rating shows, with "ms" as well.
    EXPECT_EQ(speedShown(table, 0), "87 ms");
    runSpeedTest(*screen, TavSwitchSiteViewController::kTestButtonTag);
}

TEST_F(StationScreensTest, SettingsStationScreenMeasuresTheStationsInMilliseconds) {
    auto screen = push<NUV_MeSysSetSwitchSiteViewController>();
    EXPECT_EQ(speedShown(*screen->tableView(), 0), "87 ms");
    runSpeedTest(*screen, NUV_MeSysSetSwitchSiteViewController::kTestButtonTag);
}

TEST_F(StationScreensTest, ReplyMatchingNoStationStillReloadsTheTable) {
    auto screen = push<TavSwitchSiteViewController>();
    // The cell still shows 64 at this point, so "42 ms" can appear only if the table reloads,
    // although the reply belongs to no listed station.
    stations()[1]->nStationSpeed = 42; // written behind the table's back

    auto foreign = NUV_TestSpeedRes::create();
    foreign->stationIp = "10.9.9.9";
    foreign->stationPort = "8080";
    auto reply = ReceiverData::create();
    reply->mainFun = 5;
    reply->slaveFun = 11;
    reply->data = foreign;
    reply->url = "http://10.9.9.9:8080/";
    screen->URLDataReceiverDidFinish(reply);
    platform::RunLoop::main().runOnce();
    // The unknown station's reply must not be filed under a listed one.
    EXPECT_EQ(stations()[0]->nStationSpeed, 87);
    EXPECT_EQ(speedShown(*screen->tableView(), 1), "42 ms");

    // A failure that names no station changes nothing; one naming a station marks it.
    screen->URLDataReceiverFail(reply, platform::makeURLError(-1001, "http://10.9.9.9:8080/api/x"));
    screen->URLDataReceiverFail(reply, std::nullopt);
    EXPECT_EQ(stations()[1]->nStationSpeed, 42);
    // The reply object still names the unknown address, so the station is found through the
    // address in the error. sStationIp ends with a slash, so the path is appended without one.
    screen->URLDataReceiverFail(reply, platform::makeURLError(-1001, stations()[1]->sStationIp + "api/x"));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(speedShown(*screen->tableView(), 1), "超时");
}

TEST_F(StationScreensTest, TappedRowOnSwitchSiteScreenAppliesAtOnceToTheSitesItServes) {
    auto screen = push<TavSwitchSiteViewController>();
    auto& table = *screen->tableView();
    // Station 0 starts as the selected row because it was chosen for every site at set-up.
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath{0, 0})->selected());
    EXPECT_FALSE(table.cellForRowAtIndexPath(IndexPath{0, 1})->selected());
    auto switches = NUV_SupportFunManager::shareInstance();
    // These switches belong to a shared object and may be left on by an earlier test; they are
    // cleared so that the tap has to set them.
    switches->bNeedUpdatePTJYAddress = false;
    switches->bNeedUpdateRZRQAddress = false;

    ASSERT_TRUE(drive::tapRow(table, IndexPath{0, 1}));
    platform::RunLoop::main().runOnce();

    // Station 1 serves 202 and 204, so only these two move to it; the other three stay with
    // station 0, as station 1 could not answer for them.
    const std::map<int64_t, std::string> expected{{201, "0"}, {202, "1"}, {203, "0"}, {204, "1"}, {208, "0"}};
    EXPECT_EQ(selections(), expected);
    EXPECT_EQ(NUV_ServerManager::serverManager()->nSwitchSiteSelectIndex(), 1);
    EXPECT_EQ(trade->addressUpdates, 1);
    EXPECT_TRUE(switches->bNeedUpdatePTJYAddress);
    EXPECT_TRUE(switches->bNeedUpdateRZRQAddress);
    EXPECT_FALSE(table.cellForRowAtIndexPath(IndexPath{0, 0})->selected());
    EXPECT_TRUE(table.cellForRowAtIndexPath(IndexPath{0, 1})->selected());
    // Goes beyond the stored selection and proves that the next request really uses it.
    EXPECT_TRUE(nextQuoteRequestReaches(1, screen.get()));
}

TEST_F(StationScreensTest, SettingsStationScreenChangesNothingUntilConfirmed) {
    // Taken before the first screen opens; both parts below must end with this same selection.
    const auto before = selections();
    {
        // A tapped row, then back: nothing applied.
        auto screen = push<NUV_MeSysSetSwitchSiteViewController>();
        ASSERT_TRUE(drive::tapRow(*screen->tableView(), IndexPath{0, 1}));
        platform::RunLoop::main().runOnce();
        auto marked = std::dynamic_pointer_cast<NUV_StationTableCell>(
            screen->tableView()->cellForRowAtIndexPath(IndexPath{0, 1}));
        ASSERT_TRUE(marked);
        // The row is marked in the list, yet the mark alone must not reach the shared selection.
        EXPECT_TRUE(marked->bSelectCell());
        ASSERT_TRUE(drive::goBack(window));
        // Gives the closing animation its time on the test clock; after it only the root screen
        // may be left.
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
        EXPECT_EQ(selections(), before);
        EXPECT_EQ(trade->addressUpdates, 0);
    }
    {
        // Confirm without a tapped row: the stations stay, the trade addresses are refreshed, the screen closes.
        auto screen = push<NUV_MeSysSetSwitchSiteViewController>();
        auto confirm = std::dynamic_pointer_cast<ui::Button>(
            screen->view()->viewWithTag(NUV_MeSysSetSwitchSiteViewController::kConfirmButtonTag));
        ASSERT_TRUE(confirm);
        ASSERT_TRUE(drive::tap(*confirm));
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(selections(), before);
        // Confirming refreshes the trade addresses even when no row was tapped. The count is 1
        // because leaving with back added nothing.
        EXPECT_EQ(trade->addressUpdates, 1);
        EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->bNeedUpdatePTJYAddress);
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
    }
}

TEST_F(StationScreensTest, SettingsStationScreenAppliesATappedRowScrolledOutOfSight) {
    // Enough stations for the list to scroll; the tapped one is the second.
    auto table = NUV_ServerManager::serverManager();
    for (int i = 0; i < 20; ++i) {
        auto extra = NUV_StationServerInfo::create();
        extra->sStationIp = "http://10.0.0." + std::to_string(i + 1) + ":80/";
        extra->sStationName = "站" + std::to_string(i + 1);
        // The added stations serve only 203, so they have no part in the sites that station 1 is
        // going to take.
        extra->modulelist = std::vector<std::string>{"203"};
        table->appendServer(extra);
    }
    auto screen = push<NUV_MeSysSetSwitchSiteViewController>();
    auto& list = *screen->tableView();
    ASSERT_TRUE(drive::tapRow(list, IndexPath{0, 1}));
    // With the two stations from the set-up there are 22 rows, so 21 is the last one.
    list.scrollToRowAtIndexPath(IndexPath{0, 21}, ui::TableViewScrollPosition::Bottom, false);
    platform::RunLoop::main().runOnce();
    // Makes sure the tapped cell is gone. The choice must therefore be kept by the screen; if it
    // were read back from the visible cells, confirming would lose it.
    ASSERT_EQ(list.cellForRowAtIndexPath(IndexPath{0, 1}), nullptr);

    auto confirm = std::dynamic_pointer_cast<ui::Button>(
        screen->view()->viewWithTag(NUV_MeSysSetSwitchSiteViewController::kConfirmButtonTag));
    ASSERT_TRUE(drive::tap(*confirm));
    platform::RunLoop::main().runOnce();
    const std::map<int64_t, std::string> expected{{201, "0"}, {202, "1"}, {203, "0"}, {204, "1"}, {208, "0"}};
    // The same result as a tap on the other screen: only the sites served by station 1 move.
    EXPECT_EQ(selections(), expected);
    EXPECT_EQ(table->nSwitchSiteSelectIndex(), 1);
    EXPECT_TRUE(nextQuoteRequestReaches(1, screen.get()));
}

TEST(StationTableCellTest, LaysOutWithLengthsScaledToTheScreenWidth) {
    struct Case {
        double width;
        Rect image, name, speed;
    };
    // 320 points: the lengths as written; 414: 22 -> 24, 10 -> 11, 4 -> 4, 2 -> 2.
    const Case cases[] = {
        {320, {18, 22.5, 10, 10}, {50, 20.5, 248.0 * 2 / 3, 14}, {50 + 248.0 * 2 / 3 + 11, 20.5, 0, 14}},
        {414, {20, 22, 11, 11}, {55, 20, 335.0 * 2 / 3, 15}, {55 + 335.0 * 2 / 3 + 12, 20, 0, 15}},
    };
    // This test has no fixture, so it sets the resource path itself; the check-mark image is
    // looked up by name there.
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // The screen size has to be set before the cell is created, as the lengths are scaled from
        // it.
        platform::Device::setScreen({c.width, c.width == 320 ? 568.0 : 736.0, 2});
        auto cell = NUV_StationTableCell::create(ui::TableViewCellStyle::Default, std::string("Cell"));
        // Setting the height places the subviews, so the frames are read after it.
        cell->setFCellHeight(55);
        EXPECT_EQ(cell->selectImg->frame(), c.image);
        const Rect name = cell->nameLabel->frame();
        EXPECT_DOUBLE_EQ(name.origin.x, c.name.origin.x);
        EXPECT_DOUBLE_EQ(name.origin.y, c.name.origin.y);
        // Two thirds of the width is not an exact binary fraction, so these values are compared
        // with the small tolerance of EXPECT_DOUBLE_EQ; the image frame has exact values.
        EXPECT_DOUBLE_EQ(name.size.width, c.name.size.width);
        EXPECT_DOUBLE_EQ(name.size.height, c.name.size.height);
        const Rect speed = cell->speedLabel->frame();
        EXPECT_DOUBLE_EQ(speed.origin.x, c.speed.origin.x);
        // The right margin is half of the scaled 22: 11 at width 320, and 12 at width 414, where
        // 22 becomes 24.
        EXPECT_DOUBLE_EQ(speed.maxX(), c.width - (c.width == 320 ? 11 : 12));
        EXPECT_DOUBLE_EQ(speed.size.height, c.speed.size.height);
        EXPECT_FALSE(cell->bSelectCell());
        cell->setBSelectCell(true);
        EXPECT_EQ(cell->selectImg->image(), platform::Image::named(NUV_StationTableCell::kSelectedImage));
    }
}

// ---- What a person sees, day and night.

struct Style {
    const char* name;
    int64_t skinType;
};
const Style kStyles[] = {{"DAY", 0}, {"NIGHT", 1}};

class StationScreensSnapshotTest : public StationScreensTest {
protected:
    void SetUp() override { StationScreensTest::SetUp(); }
    void useStyle(const Style& style) {
        // The style is held in two places, by name and by number. Both have to change together,
        // and before a screen is built, for its images and colours to match.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(style.skinType);
    }
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        // Lets pending layout finish before the picture is taken.
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        // The picture is written out before any pixel is checked, so it is there to look at when a
        // check fails. The result is null when no picture could be made, which callers test.
        if (shot) testsupport::writeSnapshotPNG(*shot, variant);
        return shot;
    }
    // Gives a point in window coordinates, the same units the pixel checks use, so the scale of
    // the picture does not matter to callers.
    platform::Point centreInWindow(const ui::View& view, double dx = 0, double dy = 0) {
        const Rect r = view.convertRectToView(view.bounds(), window.get());
        return {r.midX() + dx, r.midY() + dy};
    }
    // Replaces the text measurer for as long as the fixture lives; as a member it is in place
    // before SetUp runs.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
};

TEST_F(StationScreensSnapshotTest, StationListsShowSpeedsAndTheCheckMark) {
    // Makes the second row show the text for a failed test, so the pictures contain both kinds of
    // speed text.
    stations()[1]->nStationSpeed = -1;
    for (const auto& style : kStyles) {
        SCOPED_TRACE(style.name);
        useStyle(style);
        {
            auto screen = push<TavSwitchSiteViewController>();
            auto shot = shoot(std::string("switch-site-") + style.name);
            ASSERT_TRUE(shot);
            auto chosen =
                std::dynamic_pointer_cast<TavSiteInfoCell>(screen->tableView()->cellForRowAtIndexPath(IndexPath{0, 0}));
            auto other =
                std::dynamic_pointer_cast<TavSiteInfoCell>(screen->tableView()->cellForRowAtIndexPath(IndexPath{0, 1}));
            ASSERT_TRUE(chosen && other);
            // The upper half of the box: blue when checked, the screen's background inside an empty ring when not.
            const auto background = *NUV_Skin::color("General_View_BG_Color");
            auto p = centreInWindow(*chosen->checkboxButton, 0, -5);
            EXPECT_TRUE(near(testsupport::at(*shot, p.x, p.y), hex(0x4898F6), 0.05));
            p = centreInWindow(*other->checkboxButton, 0, -5);
            EXPECT_TRUE(near(testsupport::at(*shot, p.x, p.y), background, 0.03));
            // The skin's screen background below the list's rows.
            EXPECT_TRUE(near(testsupport::at(*shot, 5, 64 + 2 * TavSwitchSiteViewController::kRowHeight + 20),
                             background, 0.03));
            // The speed texts draw inside their labels.
            const Rect speed =
                other->connectInfoLabel->convertRectToView(other->connectInfoLabel->bounds(), window.get());
            // The sum of the three channels runs from 0 to 3. The bounds leave out nearly black
            // and nearly white pixels, so what is counted is drawn text, and more than 10 such
            // pixels are needed to rule out an empty label.
            EXPECT_GT(testsupport::count(*shot, speed,
                                         [](const platform::Color& c) {
                                             return c.red + c.green + c.blue < 2.4 && c.red + c.green + c.blue > 0.1;
                                         }),
                      10);
        }
        {
            auto screen = push<NUV_MeSysSetSwitchSiteViewController>();
            auto shot = shoot(std::string("settings-stations-") + style.name);
            ASSERT_TRUE(shot);
            auto chosen = std::dynamic_pointer_cast<NUV_StationTableCell>(
                screen->tableView()->cellForRowAtIndexPath(IndexPath{0, 0}));
            auto other = std::dynamic_pointer_cast<NUV_StationTableCell>(
                screen->tableView()->cellForRowAtIndexPath(IndexPath{0, 1}));
            ASSERT_TRUE(chosen && other);
            auto p = centreInWindow(*chosen->selectImg);
            // The centre of the image is red for the selected station. For the other one the
            // colour of the cell shows at the same spot, which proves that no mark is drawn there.
            EXPECT_TRUE(near(testsupport::at(*shot, p.x, p.y), hex(0xF0533A), 0.06));
            p = centreInWindow(*other->selectImg);
            EXPECT_TRUE(near(testsupport::at(*shot, p.x, p.y), *NUV_Skin::color("Me_Color_Cell_Table"), 0.03));
        }
    }
}

} // namespace
