/*
 * Drives the super-user screen through real taps and typing against two local stations, and checks
 * what it shows, what it stores and where quote requests then go. Each test builds on one setup in
 * which station 0 serves every site but station 1 is the chosen quote station, so a changed quote
 * route shows up at once. Tests prepare settings first, then call open(), since the screen is
 * checked against the state found at opening. Edits count only after confirm(); the background
 * touch and the cancel button must leave user defaults and overrides as they were. Some tests open
 * the screen more than once, either to compare cases or to imitate a new launch.
 */
#include "startup/stations/NUV_SuperUserStationCell.h"
#include "startup/stations/NUV_SuperUserViewController.h"

#include "StartupScreenFixture.h"
#include "foundation/NSString+NUV_FileHandle.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/Input.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using platform::IndexPath;
using testsupport::serving;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

// Requests are counted by this path, so other traffic to the same station does not disturb the
// quote checks.
constexpr const char* kQuotePath = "/api/quote/pb_blockRank";

// Replaces the address update with a counter, so tests can tell whether it was asked for without
// the base class's update running. Confirming an override must bring the count to 1; closing by a
// background touch must leave it at 0.
class TestTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(TestTradeEntrace, NUV_TradeEntrace)

public:
    void updateTradeAddress() override { ++addressUpdates; }
    int addressUpdates = 0;

protected:
    TestTradeEntrace() = default;
};

// Searches depth first and tests the view itself before its subviews, in order. The result is null
// when nothing matches. The starting view must not be null, because its subviews are read even
// when the cast fails. T is named by the caller, which lets a plain lambda convert to the
// std::function parameter.
template <class T>
std::shared_ptr<T> find(const std::shared_ptr<ui::View>& view, const std::function<bool(T&)>& match) {
    if (auto typed = std::dynamic_pointer_cast<T>(view); typed && match(*typed)) return typed;
    for (const auto& sub : view->subviews())
        if (auto found = find<T>(sub, match)) return found;
    return nullptr;
}

// The title must be equal in full and is the one for the normal state. Callers assert the result,
// as it is null when no button carries the title.
std::shared_ptr<ui::Button> buttonTitled(const std::shared_ptr<ui::View>& view, const std::string& title) {
    return find<ui::Button>(view, [&](ui::Button& b) { return b.titleForState(ui::ControlStateNormal) == title; });
}

class SuperUserScreenTest : public StartupScreenFixture<TestTradeEntrace> {
protected:
    void SetUp() override {
        StartupScreenFixture::SetUp();
        // Station 0 serves every site; station 1 serves quotes and user services and is the chosen quote station.
        startStations({serving({201, 202, 203, 204, 208}, "主站"), serving({202, 204}, "备用站")});
        // The table is read only after startStations(), because index 1 below needs both stations
        // to be in it.
        auto table = NUV_ServerManager::serverManager();
        table->setSelectSiteWithStationInfo(table->getServerArray()[1], 202);
    }

    // Presented full-screen without a navigation bar, animated, as the search field presents it.
    std::shared_ptr<NUV_SuperUserViewController> open() {
        // Some tests open the screen several times. The window of the previous opening is hidden
        // so that it does not lie alongside the new one.
        if (window) window->setHidden(true);
        show(ui::ViewController::create());
        auto screen = NUV_SuperUserViewController::create();
        navigation->presentViewController(screen, true);
        // Moves the test clock past the animated presentation, then runs the main loop once for
        // work queued on it. Without both, a tap could come before the screen is ready.
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        return screen;
    }
    // Station rows lie in section 1 from row 1 on, as row 0 is the automatic selection line: 1 is
    // site 204, 2 is 202, 3 is 201 and 4 is 203. Null comes back if the row has no cell or one of
    // another class.
    static std::shared_ptr<NUV_SuperUserStationCell> stationRow(NUV_SuperUserViewController& screen, int64_t row) {
        return std::dynamic_pointer_cast<NUV_SuperUserStationCell>(
            screen.tableView()->cellForRowAtIndexPath(IndexPath{1, row}));
    }
    // Prefers a text view inside the cell and falls back to the cell's own label, so callers need
    // not know which of the two a row uses. A row without a cell gives a marker text, which fails
    // the comparison legibly instead of dereferencing null.
    static std::string textOf(NUV_SuperUserViewController& screen, int64_t section, int64_t row) {
        auto cell = screen.tableView()->cellForRowAtIndexPath(IndexPath{section, row});
        if (!cell) return "(no cell)";
        if (auto text = find<ui::TextView>(cell, [](ui::TextView&) { return true; })) return text->text();
        return cell->textLabel()->text();
    }
    // Returns void because the ASSERT macros require it. A failed assertion ends this helper, not
    // the test that called it.
    void confirm(NUV_SuperUserViewController& screen) {
        auto done = buttonTitled(screen.view(), "确定");
        ASSERT_TRUE(done);
        ASSERT_TRUE(drive::tap(*done));
        platform::RunLoop::main().runOnce();
    }
    // Starts at the window rather than the screen's view, so an alert placed outside that view is
    // found too.
    std::shared_ptr<NUV_AlertView> shownAlert() {
        return find<NUV_AlertView>(window, [](NUV_AlertView&) { return true; });
    }
    // Sends one rank request and is true only if the given station received exactly one and the
    // other none. Both capture lists are cleared first, so repeated calls in a test count
    // separately. The index must be 0 or 1, since 1 - index picks the other station: 0 gives 1 and
    // 1 gives 0.
    bool quoteRequestReaches(size_t index, NUV_RequestWithBaseReq* requester) {
        at(0).clearCaptured();
        at(1).clearCaptured();
        auto option = NUV_ProtobufReqManager::nuv_rankOption(1, 8, true, 0, 6, 0);
        NUV_ProtobufReqManager::nuv_sendMultiBlockRankReq({NUV_ProtobufReqManager::nuv_blockRankReq(option)},
                                                          requester);
        if (!advanceAndWaitForReplies()) return false;
        return at(index).capturedRequests(kQuotePath).size() == 1 && at(1 - index).capturedRequests(kQuotePath).empty();
    }
    // Reads the live site table, so it works only while the table holds the stations. After a
    // relaunch the table is empty, and an address needed then must be copied beforehand.
    static std::string address(size_t index) {
        return NUV_ServerManager::serverManager()->getServerArray()[index]->sStationIp;
    }
};

TEST_F(SuperUserScreenTest, FirstOpeningShowsVersionsAndTheSelectedStationsWithEverySwitchOn) {
    auto screen = open();
    ASSERT_EQ(screen->tableView()->numberOfSections(), 3);
    auto settings = NUV_SettingManager::shareInstance();
    EXPECT_EQ(textOf(*screen, 0, 0), "App版本号：" + settings->getVersionInformation());
    EXPECT_EQ(textOf(*screen, 0, 1), "App内置的H5版本：1.2.9");
    EXPECT_EQ(textOf(*screen, 0, 2), "当前使用的H5版本：1.2.9");
    EXPECT_EQ(screen->tableView()->cellForRowAtIndexPath(IndexPath{1, 0})->detailTextLabel()->text(), "自动选择");

    struct Row {
        const char* label;
        size_t station;
        int64_t siteType;
    };
    // In display order, with the station whose address is expected. Only quotes (202) show station
    // 1, because SetUp selected it for that site alone; user services (204) stay on station 0
    // although station 1 serves them as well.
    const Row rows[] = {{"认证：", 0, 204}, {"行情：", 1, 202}, {"交易：", 0, 201}, {"资讯：", 0, 203}};
    for (int64_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(rows[i].label);
        // Shifted by one to pass the automatic selection line in row 0.
        auto cell = stationRow(*screen, i + 1);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->labelString(), rows[i].label);
        EXPECT_EQ(cell->textFiledString(), address(rows[i].station));
        EXPECT_TRUE(cell->bSwitchOn());
        EXPECT_FALSE(cell->bTextFiledEditable());
        // Looks at the stored flag as well as the visible switch, since the two can differ until
        // an edit is confirmed.
        EXPECT_TRUE(
            platform::UserDefaults::standard().boolean(NUV_SuperUserViewController::switchKey(rows[i].siteType)));
    }
    EXPECT_EQ(textOf(*screen, 2, 0), "客户号：未登入");
}

TEST_F(SuperUserScreenTest, PagesInUseFromDocumentsShowTheirVersion) {
    const std::filesystem::path config = NUV_FileHandle::nuv_getDocumentPathWithFileName("trade/config.txt");
    std::filesystem::create_directories(config.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before the screen opens.
    std::ofstream(config) << R"({"version":"1.3.0"})";
    // Set before opening, so that the document pages count as in use. Only the row for the version
    // in use moves to 1.3.0; the built-in one stays at 1.2.9.
    NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = true;
    auto screen = open();
    EXPECT_EQ(textOf(*screen, 0, 1), "App内置的H5版本：1.2.9");
    EXPECT_EQ(textOf(*screen, 0, 2), "当前使用的H5版本：1.3.0");
}

TEST_F(SuperUserScreenTest, QuoteOverrideTypedAndConfirmedHoldsForEveryRequestAndAcrossLaunches) {
    auto screen = open();
    auto quotes = stationRow(*screen, 2);
    // The order matters: switching off makes the field editable, tapping the field gives it the
    // focus, and only then does typing reach it.
    ASSERT_TRUE(drive::tap(*quotes->switchControl));
    EXPECT_FALSE(quotes->bSwitchOn());
    EXPECT_TRUE(quotes->bTextFiledEditable());
    ASSERT_TRUE(drive::tap(*quotes->textField));
    // The field starts with station 1's address; emptying it makes the typed text the whole value.
    quotes->textField->setText("");
    ASSERT_TRUE(drive::typeText(address(0)));
    confirm(*screen);

    EXPECT_EQ(NUV_ServerManager::serverManager()->getSuperUserIpWithStationCode(202), address(0));
    EXPECT_FALSE(platform::UserDefaults::standard().boolean(NUV_SuperUserViewController::switchKey(202)));
    EXPECT_EQ(trade->addressUpdates, 1);
    // The quote station chosen is station 1, yet every quote request now goes to the typed station 0.
    EXPECT_TRUE(quoteRequestReaches(0, screen.get()));
    // Repeated to show that the override is not used up by the first request.
    EXPECT_TRUE(quoteRequestReaches(0, screen.get()));

    // The alert closes the screen.
    auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(find<ui::Label>(alert, [](ui::Label& l) { return l.text() == "修改完毕！"; }));
    auto ok = alert->viewWithTag(NUV_AlertView::kSingleButtonTag);
    ASSERT_TRUE(ok);
    ASSERT_TRUE(drive::tap(*ok));
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(navigation->presentedViewController());

    // A new launch: the override and the switch are still there. The first launch has run its first-open
    // clean-up, as start-up marks it.
    auto settings = NUV_SettingManager::shareInstance();
    // The member is changed first because the write below is given only a key and takes the value
    // from the settings object.
    settings->bFisrtOpenApp = false;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kFisrtOpenApp);
    // Copied now, because address() has no table entry to read after the relaunch.
    const std::string typed = address(0);
    // Setting the root to its present path imitates a relaunch over the same storage: objects in
    // memory start afresh while stored values remain.
    platform::AppHome::setRoot(platform::AppHome::root());
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    auto again = open();
    auto row = stationRow(*again, 2);
    EXPECT_FALSE(row->bSwitchOn());
    EXPECT_TRUE(row->bTextFiledEditable());
    EXPECT_EQ(row->textFiledString(), typed);
    // The new launch's site table is empty, and the quote requests still reach the typed station.
    EXPECT_TRUE(NUV_ServerManager::serverManager()->getServerArray().empty());
    // Drops the request left by the earlier check, so a count of 1 can only come from the new
    // launch.
    at(0).clearCaptured();
    auto option = NUV_ProtobufReqManager::nuv_rankOption(1, 8, true, 0, 6, 0);
    NUV_ProtobufReqManager::nuv_sendMultiBlockRankReq({NUV_ProtobufReqManager::nuv_blockRankReq(option)}, again.get());
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(at(0).capturedRequests(kQuotePath).size(), 1u);
}

// Begins with an override and stored stations already in place, then turns the switch back on.
// Confirming must remove the override, store the switch as on and delete the station keys.
TEST_F(SuperUserScreenTest, UserServicesSwitchedBackOnDropsTheOverrideAndTheStoredStations) {
    auto& defaults = platform::UserDefaults::standard();
    auto settings = NUV_SettingManager::shareInstance();
    settings->sSiteIP = address(1);
    settings->sSiteName = "备用站";
    settings->sHttpsPort = "8443";
    settings->sSiteFunCode = "202_204";
    for (const char* key : {NUV_SettingKeys::kSiteIP, NUV_SettingKeys::kHttpsPort, NUV_SettingKeys::kSiteFunCode})
        settings->writeUserDefaultDataWithKey(key);
    // The override and the switched-off flag are both set before opening, so the row comes up off
    // and shows the overriding address.
    NUV_ServerManager::serverManager()->setSuperUserIp(address(1), 204);
    defaults.set(NUV_SuperUserViewController::switchKey(204), platform::Value(false));

    auto screen = open();
    auto users = stationRow(*screen, 1);
    EXPECT_FALSE(users->bSwitchOn());
    EXPECT_EQ(users->textFiledString(), address(1));
    ASSERT_TRUE(drive::tap(*users->switchControl));
    EXPECT_FALSE(users->bTextFiledEditable());
    confirm(*screen);

    EXPECT_FALSE(NUV_ServerManager::serverManager()->getSuperUserIpWithStationCode(204));
    EXPECT_TRUE(defaults.boolean(NUV_SuperUserViewController::switchKey(204)));
    // Checks that the keys are absent, not just that their values are empty; a key left behind
    // with an empty text would fail.
    const auto stored = defaults.storedKeys();
    for (const char* key : {"siteIP", "siteName", "httpsPort", "siteFunCode"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(std::count(stored.begin(), stored.end(), std::string(key)), 0);
    }
}

TEST_F(SuperUserScreenTest, UserServicesSwitchedOffStoresTheTypedAddressAsTheOnlyStation) {
    auto settings = NUV_SettingManager::shareInstance();
    // The lists run in parallel, separated by commas, one entry for each station; within an entry
    // the site codes are joined by underscores. The second station therefore has port 8444 and
    // codes 202 and 204.
    settings->sSiteIP = address(0) + "," + address(1);
    settings->sSiteName = "主站,备用站";
    settings->sHttpsPort = "8443,8444";
    settings->sSiteFunCode = "201_202_203_204_208,202_204";
    for (const char* key : {NUV_SettingKeys::kSiteIP, NUV_SettingKeys::kHttpsPort, NUV_SettingKeys::kSiteFunCode})
        settings->writeUserDefaultDataWithKey(key);

    auto screen = open();
    auto users = stationRow(*screen, 1);
    ASSERT_TRUE(drive::tap(*users->switchControl));
    ASSERT_TRUE(drive::tap(*users->textField));
    users->textField->setText("");
    ASSERT_TRUE(drive::typeText(address(1)));
    confirm(*screen);

    auto& defaults = platform::UserDefaults::standard();
    EXPECT_EQ(NUV_ServerManager::serverManager()->getSuperUserIpWithStationCode(204), address(1));
    // The two stored addresses have shrunk to the typed one. Names and site codes are deleted,
    // while the port list stays whole.
    EXPECT_EQ(defaults.string("siteIP"), address(1));
    const auto stored = defaults.storedKeys();
    EXPECT_EQ(std::count(stored.begin(), stored.end(), std::string("siteName")), 0);
    EXPECT_EQ(std::count(stored.begin(), stored.end(), std::string("siteFunCode")), 0);
    EXPECT_EQ(defaults.string("httpsPort"), "8443,8444");
}

TEST_F(SuperUserScreenTest, TouchOnTheBackgroundClosesWithoutStoring) {
    auto screen = open();
    auto quotes = stationRow(*screen, 2);
    ASSERT_TRUE(drive::tap(*quotes->switchControl));
    ASSERT_TRUE(drive::tap(*quotes->textField));
    // Typed but never confirmed, so this address must not turn up as an override below.
    ASSERT_TRUE(drive::typeText("http://10.1.1.1:80/"));
    // Above the title: the screen's own background.
    ASSERT_EQ(drive::hitView(window, {187, 10}), screen->view());
    drive::tapAt(window, {187, 10});
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(navigation->presentedViewController());
    // The visible switch was turned off, yet the stored flag is still on because nothing was
    // confirmed.
    EXPECT_TRUE(platform::UserDefaults::standard().boolean(NUV_SuperUserViewController::switchKey(202)));
    EXPECT_FALSE(NUV_ServerManager::serverManager()->getSuperUserIpWithStationCode(202));
    EXPECT_EQ(trade->addressUpdates, 0);
}

TEST_F(SuperUserScreenTest, CancelClosesWithoutStoring) {
    auto screen = open();
    ASSERT_TRUE(drive::tap(*stationRow(*screen, 2)->switchControl));
    auto cancel = buttonTitled(screen->view(), "取消");
    ASSERT_TRUE(cancel);
    ASSERT_TRUE(drive::tap(*cancel));
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(navigation->presentedViewController());
    EXPECT_TRUE(platform::UserDefaults::standard().boolean(NUV_SuperUserViewController::switchKey(202)));
}

TEST_F(SuperUserScreenTest, CustomerAndDeviceTokenRows) {
    struct Case {
        const char* firstTradeType;
        const char* customer;
        const char* shown;
    };
    // The first trade type is itself the user defaults key holding the customer number. With an
    // empty type there is no key to look up, and the row reads as not logged in.
    const Case cases[] = {
        {"", "", "客户号：未登入"},
        {"kPTJYUserID", "80012345", "客户号：80012345"},
        {"kRZRQUserID", "90054321", "客户号：90054321"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        NUV_SettingManager::shareInstance()->sFirstTradeType = c.firstTradeType;
        if (*c.firstTradeType) platform::UserDefaults::standard().set(c.firstTradeType, platform::Value(c.customer));
        // A fresh screen for each case, so the row is built from the values just set.
        auto screen = open();
        EXPECT_EQ(textOf(*screen, 2, 0), c.shown);
    }
    // The token as the application delegate stores it: raw bytes, shown in their standard text form.
    platform::UserDefaults::standard().set(NUV_SuperUserViewController::kDeviceTokenKey,
                                           platform::Value(platform::Data{0x0a, 0x1b, 0x2c, 0x3d, 0x4e}));
    auto screen = open();
    // Bytes are written in groups of four: the five bytes give one full group, 0a1b2c3d, and the
    // remainder 4e.
    EXPECT_EQ(textOf(*screen, 2, 1), "DeviceToken：<0a1b2c3d 4e>");
}

TEST_F(SuperUserScreenTest, PushDeviceTokenText) {
    const std::string hex64(64, 'a');
    struct Case {
        platform::Value stored;
        std::string expected;
    };
    // Only text with 64 characters left after removing angle brackets, spaces and hyphens is
    // accepted. The third case has 8 + 30 + 26 = 64 of them around its separators. Raw data gives
    // the dashes even at 32 bytes, and so does text of 63 characters.
    const Case cases[] = {
        {platform::Value(platform::Data(32, 0xab)), "--"},
        {platform::Value(std::string(63, 'a')), "--"},
        {platform::Value("<" + hex64.substr(0, 8) + " " + hex64.substr(8, 30) + "-" + hex64.substr(38) + ">"), hex64},
        {platform::Value(hex64), hex64},
    };
    // Not presented, because the getter is called directly and reads the stored value anew each
    // time.
    auto screen = NUV_SuperUserViewController::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        platform::UserDefaults::standard().set(NUV_SuperUserViewController::kDeviceTokenKey, c.stored);
        EXPECT_EQ(screen->getAppPushDeviceToken(), c.expected);
    }
    platform::UserDefaults::standard().remove(NUV_SuperUserViewController::kDeviceTokenKey);
    EXPECT_EQ(screen->getAppPushDeviceToken(), "--");
}

TEST_F(SuperUserScreenTest, SnapshotDayAndNight) {
    // Lasts for the whole test, so both styles are laid out with the same text measurer.
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    struct Style {
        const char* name;
        int64_t skinType;
    };
    for (const Style style : {Style{"DAY", 0}, Style{"NIGHT", 1}}) {
        SCOPED_TRACE(style.name);
        // Both skin settings are changed before the screen is opened, so it is built entirely
        // under the style being checked.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(style.skinType);
        auto screen = open();
        // Never confirmed, so the stored flag stays on and the second style also starts with the
        // quotes switch on.
        ASSERT_TRUE(drive::tap(*stationRow(*screen, 2)->switchControl));
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        testsupport::writeSnapshotPNG(*shot, style.name);
        // The screen keeps its own light look in both styles: grey around a white table, dark grey buttons.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 5, 5), platform::Color::white(0.9), 0.02));
        const auto table = screen->tableView()->frame();
        EXPECT_TRUE(
            testsupport::near(testsupport::at(*shot, 370, table.maxY() - 5), platform::Color::whiteColor(), 0.02));
        auto done = buttonTitled(screen->view(), "确定");
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, done->frame().minX() + 4, done->frame().midY()),
                                      platform::Color::darkGrayColor(), 0.02));
        // The quotes row's switch is off, the others on: the on switch shows its tint, the off one does not.
        auto on = stationRow(*screen, 1)->switchControl;
        auto off = stationRow(*screen, 2)->switchControl;
        // The switches sit inside cells, while the picture covers the window, so their bounds are
        // converted to window coordinates before pixels are counted.
        const auto onRect = on->convertRectToView(on->bounds(), window.get());
        const auto offRect = off->convertRectToView(off->bounds(), window.get());
        // Needs strong green with weak red and blue, so white and light grey fail on red, and dark
        // grey fails on green.
        auto green = [](const platform::Color& c) { return c.green > 0.6 && c.red < 0.5 && c.blue < 0.5; };
        EXPECT_GT(testsupport::count(*shot, onRect, green), 20);
        EXPECT_EQ(testsupport::count(*shot, offRect, green), 0);
    }
}

} // namespace
