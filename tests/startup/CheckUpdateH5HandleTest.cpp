/*
 * Drives the update of the H5 pages from the offer to the finished swap, against a local station.
 * startProfile starts the station and puts its release record into the settings; check shows a
 * screen, creates the handle and starts it; tapButton answers a prompt and waitForResult waits for
 * the download. The record's category, the trade login and a stored deferral key decide what
 * happens. Downloads and file moves take real time, while the delays before the bar leaves and the
 * completion runs are stepped with the test clock. Tests that loop reset the results and flags of
 * the round before.
 */
#include "startup/UQ_CheckUpdateH5Handle.h"

#include "StartupScreenFixture.h"
#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ServerManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/NUV_InitUpgradeHelper.h"
#include "startup/NUV_h5Data.h"
#include "startup/TradeFilesSwap.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/sites/UpgradeService.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/HOLV_AlertView.h"
#include "widgets/NUV_ProgressBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
namespace ui = platform::ui;
using platform::Value;

namespace {

// The trade entry with a login the test decides.
class TestTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(TestTradeEntrace, NUV_TradeEntrace)

public:
    bool tradeLoginStatus() override { return loggedIn; }
    void clearLoginInfo() override { ++clears; }
    bool loggedIn = false;
    // Counts the times the login is cleared; the tests expect one when new pages move into place
    // and none while the old ones stay.
    int clears = 0;

protected:
    TestTradeEntrace() = default;
};

// An H5 screen as the web container will register it; the flow only asks for the class.
class NUV_BaseWebViewController : public ui::ViewController {
    APP_OBJECT(NUV_BaseWebViewController, ui::ViewController)
protected:
    NUV_BaseWebViewController() = default;
};

// A file that cannot be opened gives empty text, so a comparison fails with a readable difference
// and nothing is thrown.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces a file that exists. The stream is a temporary that closes at the end of the statement,
// so the content is written out before the caller goes on.
void write(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

// Copies one of the station's release entries into the app's record type, so the offered name,
// size and address are those the station gives out.
std::shared_ptr<NUV_h5Data> recordFromStation(const Value& entry) {
    auto r = NUV_h5Data::create();
    r->h5VersionNum = entry["versionNum"].asString();
    r->h5FileName = entry["fileName"].asString();
    r->h5FileSize = entry["fileSize"].description();
    r->h5DownloadAddr = entry["downloadAddr"].asString();
    r->h5Type = entry["type"].asString();
    r->h5UpgradeCategory = entry["upgradeCategory"].asString();
    r->h5UpgradeMsg = entry["upgradeMsg"].asString();
    return r;
}

// Looks only at the view's direct children and returns the first alert among them. A null result
// is what the tests take as proof that no prompt is shown.
std::shared_ptr<HOLV_AlertView> alertIn(const ui::View& view) {
    for (const auto& v : view.subviews())
        if (auto alert = std::dynamic_pointer_cast<HOLV_AlertView>(v)) return alert;
    return nullptr;
}

// Holds the state shared by a test's steps. The handle exists only after check(), so barOnScreen
// and tapButton must come after it.
class H5UpdateFlow : public StartupScreenFixture<TestTradeEntrace> {
protected:
    static std::shared_ptr<NUV_SettingManager> settings() { return NUV_SettingManager::shareInstance(); }
    static fs::path documents() { return NUV_FileHandle::nuv_getDocumentPathWithFileName(); }
    static bool nextKey() {
        return platform::UserDefaults::standard().boolean(UQ_CheckUpdateH5Handle::kNextUpdateH5Key);
    }

    // The station of the profile, the shipped pages' version in use and the profile's release record offered.
    std::shared_ptr<NUV_h5Data> startProfile(const std::string& name) {
        if (group) group->stop();
        NUV_ServerManager::serverManager()->cleanServerList();
        startScenario(name);
        settings()->sAppId = "1001";
        settings()->localH5VersionNum = "1.2.9";
        const auto& options = station::findStartupScenario(name)->startup.upgrade;
        auto release = recordFromStation(station::h5UpgradePatchRecords(options)[size_t(0)]);
        offer(release);
        return release;
    }
    // Clears the list first, so exactly one record is on offer.
    void offer(const std::shared_ptr<NUV_h5Data>& record) {
        settings()->h5Array.clear();
        settings()->h5Array.push_back(Value(std::static_pointer_cast<platform::Object>(record)));
    }
    // Pages in use before the update.
    void oldPagesInUse() {
        // The version 1.2.8 differs from the new package's 1.2.10, so the file alone tells whether
        // the pages were replaced. The flag goes with it, because the settings record separately
        // that pages in Documents are in use.
        write(documents() / "trade/config.txt", R"({"version":"1.2.8"})");
        settings()->bDocumentTradeFilesExist = true;
    }
    // Starts the check over the screen on top of the navigation, which has a root screen.
    bool offeredDuringCall = false;
    // Reuses the window if there is one. A test that needs a fresh screen, or a navigation without
    // the pushed ones, has to reset the window first.
    void check(const std::vector<std::shared_ptr<ui::ViewController>>& pushed = {}) {
        if (!window) show(ui::ViewController::create());
        for (const auto& screen : pushed) navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        handle = UQ_CheckUpdateH5Handle::create();
        // Counts the calls instead of noting one, so a completion that runs twice would show.
        handle->upgradeComplite = [this] { ++completions; };
        handle->checkUpgradeInfo(navigation->view(), navigation);
        // Noted before the run loop turns, to tell an offer made within the call from one that
        // comes with a later reply.
        offeredDuringCall = bool(handle->h5UpdateData);
        watchResult();
        platform::RunLoop::main().runOnce(); // the prompt comes after the call
    }
    // Notes the download's result, then lets the handle act on it.
    void watchResult() {
        // Wraps the block the handle has set: the wrapper stores the outcome and then passes it
        // on, so the handle still does its own work. Without a helper there is nothing to wrap.
        // Wrapping a second time is harmless, as the inner wrapper stores the same outcome again.
        if (!handle->upgradeHelper) return;
        auto acting = handle->upgradeHelper->fileDownloadResultBlock;
        handle->upgradeHelper->fileDownloadResultBlock = [this, acting](bool ok, const std::string& message,
                                                                        const std::shared_ptr<NUV_h5Data>& data) {
            result = ok;
            if (acting) acting(ok, message, data);
        };
    }
    // Turns the main loop until a result is stored, and gives false if the real-time limit passes
    // first. An old result would end the wait at once, so a test with several rounds resets it
    // before each.
    bool waitForResult() {
        return platform::RunLoop::main().runUntil([&] { return result.has_value(); }, testsupport::kRealTimeWait);
    }
    // The ASSERTs leave only this helper, with the test marked as failed. After the tap the loop
    // turns once so that the prompt's action runs, and the result block is wrapped again because
    // that action may have started a download.
    void tapButton(int64_t tag) {
        auto alert = alertIn(*window);
        ASSERT_TRUE(alert);
        auto button = alert->viewWithTag(tag);
        ASSERT_TRUE(button);
        ASSERT_TRUE(ui::drive::tap(*button));
        platform::RunLoop::main().runOnce();
        watchResult();
    }
    // The bar counts as shown only if the chain is whole: the cover is in the navigation's view
    // and the bar is in the cover. A missing or detached cover gives false.
    bool barOnScreen() const {
        auto cover = handle->progressCoverView();
        return cover && cover->superview() == navigation->view() && handle->progressbar() &&
               handle->progressbar()->superview() == cover;
    }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    std::shared_ptr<UQ_CheckUpdateH5Handle> handle;
    // Empty means that no download has ended yet, which is not the same as a failed one.
    std::optional<bool> result;
    int completions = 0;
};

} // namespace

// Up to 1023 the number stands alone; 2048 / 1024 gives "2.00KB" and 3145728 / (1024 * 1024) gives
// "3.00M".
TEST(H5UpdateTexts, SizesProgressAndPromptOffset) {
    EXPECT_EQ(UQ_CheckUpdateH5Handle::bitSizeFormat(512), "512");
    EXPECT_EQ(UQ_CheckUpdateH5Handle::bitSizeFormat(1023), "1023");
    EXPECT_EQ(UQ_CheckUpdateH5Handle::bitSizeFormat(2048), "2.00KB");
    EXPECT_EQ(UQ_CheckUpdateH5Handle::bitSizeFormat(3145728), "3.00M");

    // The offset is the same at widths 320 and 375 and differs at 414.
    struct Case {
        double width;
        double offset;
    } cases[] = {{320, -74}, {375, -74}, {414, -81}};
    for (const auto& c : cases) {
        platform::Device::setScreen({c.width, 736, 2});
        EXPECT_EQ(UQ_CheckUpdateH5Handle::alertImageOriginY(), c.offset) << c.width;
    }
}

TEST_F(H5UpdateFlow, TheCategoryAndTheTradeLoginDecideBetweenDownloadPromptAndDeferral) {
    // DeferOnly sets the deferral key without a prompt or a download; Nothing leaves the key alone
    // as well.
    enum class Action { Download, Optional, Forced, DeferOnly, Nothing };
    // Category 1 downloads at once unless the user is logged in with nothing deferred, which
    // brings the optional prompt. Category 2 shows the forced prompt and leaves the key as it was.
    // Category 3 downloads too, except that a logged-in user with nothing deferred only gets the
    // key set. A deferred download removes the key in category 1 and for a logged-in user in
    // category 3, but a category 3 download without login keeps it.
    struct Case {
        const char* category;
        bool loggedIn;
        bool deferred; // "nextUpdateH5" before
        Action action;
        bool deferredAfter;
    } cases[] = {
        {"1", true, true, Action::Download, false},   {"1", false, true, Action::Download, false},
        {"1", true, false, Action::Optional, false},  {"1", false, false, Action::Download, false},
        {"2", true, false, Action::Forced, false},    {"2", false, true, Action::Forced, true},
        {"3", false, false, Action::Download, false}, {"3", false, true, Action::Download, true},
        {"3", true, false, Action::DeferOnly, true},  {"3", true, true, Action::Download, false},
        {"4", true, false, Action::Nothing, false},
    };
    auto record = startProfile("h5-update-1");
    // A file name that is no bare name ends every download at once, with a failure: the decision shows in the
    // download's end (the completion 3 s later) without anything fetched.
    record->h5FileName = "../trade.zip";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.category) + (c.loggedIn ? " logged in" : " not logged in") +
                     (c.deferred ? ", deferred" : ""));
        // The settings hold this same object, so changing its category is enough to change the
        // offer.
        record->h5UpgradeCategory = c.category;
        trade->loggedIn = c.loggedIn;
        if (c.deferred)
            platform::UserDefaults::standard().set(UQ_CheckUpdateH5Handle::kNextUpdateH5Key, true);
        else
            platform::UserDefaults::standard().remove(UQ_CheckUpdateH5Handle::kNextUpdateH5Key);
        // Cleared for each row, since the fixture lives through the whole table.
        completions = 0;
        result.reset();
        check();

        auto alert = alertIn(*window);
        // A tag of 0 stands for no prompt, so one comparison covers both the kind of prompt and
        // its absence.
        const int64_t tag = alert ? alert->tag() : 0;
        EXPECT_EQ(tag, c.action == Action::Optional ? UQ_CheckUpdateH5Handle::kOptionalAlertTag
                       : c.action == Action::Forced ? UQ_CheckUpdateH5Handle::kForcedAlertTag
                                                    : 0);
        EXPECT_EQ(nextKey(), c.deferredAfter);
        // Goes just past the 3 s that a failed download takes to complete, so one completion shows
        // that a download was started and none that it was not.
        clock().advance(3.1);
        EXPECT_EQ(completions, c.action == Action::Download ? 1 : 0);
        EXPECT_FALSE(barOnScreen());
        // The window is kept for the next row, where alertIn would otherwise find this prompt
        // again.
        if (alert) alert->removeFromSuperview();
    }
}

// Runs two checks in a row. Declining the first stores the deferral key; the second finds the key
// with the user still logged in and so goes straight to the download. The package is no zip, so
// the result is a failure.
TEST_F(H5UpdateFlow, TheOptionalPromptDefersOrDownloadsWithTheBar) {
    auto record = startProfile("h5-broken-not-zip");
    trade->loggedIn = true;
    check();
    auto alert = alertIn(*window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), UQ_CheckUpdateH5Handle::kOptionalAlertTag);
    tapButton(NUV_AlertView::kLeftButtonTag); // "nuv_nextUpdate"
    EXPECT_TRUE(nextKey());
    EXPECT_FALSE(barOnScreen());

    // The next check downloads at once and removes the key.
    window->setHidden(true);
    // With the window gone, check() builds a new one, and the first prompt cannot be mistaken for
    // a second.
    window.reset();
    check();
    EXPECT_FALSE(alertIn(*window));
    EXPECT_FALSE(nextKey());
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(result, false);
}

// The progress block is called by hand with known sizes, as the figures of a real download would
// vary from run to run.
TEST_F(H5UpdateFlow, ProgressReachesTheBarAsSizeTextsAndFraction) {
    startProfile("h5-update-1");
    trade->loggedIn = true;
    check();
    tapButton(NUV_AlertView::kRightButtonTag); // "nuv_update": the bar, then the download
    ASSERT_TRUE(barOnScreen());
    auto bar = handle->progressbar();
    // On a screen 375 wide and 667 high the bar has margins of 20, so it is 335 wide, and its top
    // is at 333.5 - 44 = 289.5.
    EXPECT_EQ(bar->frame(), (platform::Rect{20, 667 * 0.5 - 44, 375 - 40, 38}));
    EXPECT_EQ(bar->bottomInfoText, NUV_LocalizedText("h5_UpdatingInfo"));
    EXPECT_EQ(handle->progressCoverView()->frame(), navigation->view()->bounds());

    auto progress = handle->upgradeHelper->fileDownloadingBlock;
    ASSERT_TRUE(progress);
    progress(512, 3145728, nullptr);
    EXPECT_EQ(bar->progressText, "512 / 3.00M");
    EXPECT_DOUBLE_EQ(bar->progress(), 512.0 / 3145728);
    EXPECT_EQ(bar->bottomInfoText, NUV_LocalizedText("h5_UpdatingInfo"));
    // When the received size reaches the total, the line under the bar changes from updating to
    // handling the package.
    progress(2048, 2048, nullptr);
    EXPECT_EQ(bar->progressText, "2.00KB / 2.00KB");
    EXPECT_DOUBLE_EQ(bar->progress(), 1);
    EXPECT_EQ(bar->bottomInfoText, NUV_LocalizedText("h5_UpdateHandleInfo"));
    // A total of 0 gives a fraction of 0, not the undefined result of 0 / 0.
    progress(0, 0, nullptr);
    EXPECT_EQ(bar->progress(), 0);
    // The real download has been running all along. Its end and the move after it are awaited, so
    // that neither reaches into the next test.
    ASSERT_TRUE(waitForResult());
    EXPECT_TRUE(
        platform::RunLoop::main().runUntil([] { return !settings()->bNewH5FilesEffect; }, testsupport::kRealTimeWait));
}

// The quiet path: no prompt and no bar. A good result only means that the package has arrived; the
// move follows, and bNewH5FilesEffect turns false when it is done.
TEST_F(H5UpdateFlow, CategoryOneWithoutTradeLoginMovesThePackageIntoPlaceAtOnce) {
    startProfile("h5-update-1");
    oldPagesInUse();
    check();
    EXPECT_FALSE(alertIn(*window));
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(result, true);
    EXPECT_FALSE(barOnScreen());
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([] { return !settings()->bNewH5FilesEffect; }, testsupport::kRealTimeWait));

    EXPECT_EQ(NUV_PublicMethod::h5FileVersion((documents() / "trade/config.txt").string()), "1.2.10");
    // The new pages are there with their marker page, and neither the temporary folder nor the one
    // for the replaced pages is left behind.
    EXPECT_TRUE(fs::exists(documents() / NUV_InitUpgradeHelper::kMarkerPage));
    EXPECT_FALSE(fs::exists(documents() / NUV_InitUpgradeHelper::kH5TempDirName));
    EXPECT_FALSE(fs::exists(documents() / TradeFilesSwap::kReplacedFolder));
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_TRUE(defaults.boolean("DocumentTradeFilesExist"));
    EXPECT_FALSE(defaults.boolean("H5FilesEffect"));
    EXPECT_EQ(trade->clears, 1);
    // The two steps stand on either side of the 2 s delay: nothing at 1.9 s, one completion at 2.1
    // s.
    clock().advance(1.9);
    EXPECT_EQ(completions, 0);
    clock().advance(0.2);
    EXPECT_EQ(completions, 1);
}

TEST_F(H5UpdateFlow, CategoryTwoShowsTheBarUntilTheMoveThenTheSuccessLine) {
    startProfile("h5-update-2");
    oldPagesInUse();
    check();
    auto alert = alertIn(*window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), UQ_CheckUpdateH5Handle::kForcedAlertTag);
    // The forced prompt has one button only, so the user cannot put the update off.
    EXPECT_FALSE(alert->viewWithTag(NUV_AlertView::kRightButtonTag));
    tapButton(NUV_AlertView::kSingleButtonTag);
    EXPECT_TRUE(barOnScreen());
    ASSERT_TRUE(waitForResult());
    EXPECT_EQ(result, true);
    // The success text is set after the move, so waiting for it also waits for the new pages.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return handle->progressbar()->bottomInfoText == NUV_LocalizedText("h5_UpdateSuccessInfo"); },
        testsupport::kRealTimeWait));
    EXPECT_TRUE(settings()->bDocumentTradeFilesExist);
    EXPECT_EQ(NUV_PublicMethod::h5FileVersion((documents() / "trade/config.txt").string()), "1.2.10");
    EXPECT_TRUE(barOnScreen());
    // The bar stays about 1 s after the success line: it is there at 0.9 s and gone at 1.1 s. The
    // completion is still to come then and has run by 3.1 s.
    clock().advance(0.9);
    EXPECT_TRUE(barOnScreen());
    clock().advance(0.2);
    EXPECT_FALSE(barOnScreen());
    EXPECT_EQ(completions, 0);
    clock().advance(2.0);
    EXPECT_EQ(completions, 1);
}

// Three packages fail in different ways and must end alike: the bar goes, the old pages and their
// flag stay, nothing is left waiting and the trade login is kept.
TEST_F(H5UpdateFlow, AFailedDownloadOrABrokenPackageTakesTheBarOffAndChangesNoPages) {
    for (const char* profile : {"h5-broken-short", "h5-broken-not-zip", "h5-broken-no-marker"}) {
        SCOPED_TRACE(profile);
        startProfile(profile);
        oldPagesInUse();
        // The settings, the stored key and the counters outlast a round, so each profile starts
        // from the same state. A leftover deferral key would skip the prompt that is tapped below.
        settings()->bNewH5FilesEffect = false;
        platform::UserDefaults::standard().remove(UQ_CheckUpdateH5Handle::kNextUpdateH5Key);
        trade->loggedIn = true;
        completions = 0;
        result.reset();
        check();
        tapButton(NUV_AlertView::kRightButtonTag);
        ASSERT_TRUE(barOnScreen());
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(result, false);
        // The bar is still up as the failure arrives and leaves within 1.05 s; the completion has
        // run by 3.05 s.
        EXPECT_TRUE(barOnScreen());
        clock().advance(1.05);
        EXPECT_FALSE(barOnScreen());
        EXPECT_EQ(read(documents() / "trade/config.txt"), R"({"version":"1.2.8"})");
        EXPECT_FALSE(settings()->bNewH5FilesEffect);
        EXPECT_TRUE(settings()->bDocumentTradeFilesExist);
        EXPECT_EQ(trade->clears, 0);
        clock().advance(2.0);
        EXPECT_EQ(completions, 1);
    }
}

// With an H5 screen open, a finished download does not replace the pages under it. The package is
// kept waiting and a prompt asks whether to apply it now.
TEST_F(H5UpdateFlow, OverAnH5ScreenThePackageWaitsForTheUsersWordToApply) {
    for (bool apply : {false, true}) {
        SCOPED_TRACE(apply ? "applied" : "declined");
        // A new window also brings a new navigation, so the H5 screen pushed in the round before
        // does not count in the sizes checked below.
        if (window) window->setHidden(true);
        window.reset();
        startProfile("h5-update-1");
        oldPagesInUse();
        completions = 0;
        result.reset();
        check({NUV_BaseWebViewController::create()});
        ASSERT_TRUE(waitForResult());
        EXPECT_EQ(result, true);
        // The result comes first and the prompt appears on the next turn of the loop.
        platform::RunLoop::main().runOnce();
        auto alert = alertIn(*window);
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->tag(), UQ_CheckUpdateH5Handle::kApplyNowAlertTag);
        // The flag is true while a package waits, and the pages in use are still the old ones.
        EXPECT_TRUE(settings()->bNewH5FilesEffect);
        EXPECT_EQ(read(documents() / "trade/config.txt"), R"({"version":"1.2.8"})");

        tapButton(apply ? NUV_AlertView::kRightButtonTag : NUV_AlertView::kLeftButtonTag);
        if (apply) {
            ASSERT_TRUE(platform::RunLoop::main().runUntil([] { return !settings()->bNewH5FilesEffect; },
                                                           testsupport::kRealTimeWait));
            EXPECT_EQ(NUV_PublicMethod::h5FileVersion((documents() / "trade/config.txt").string()), "1.2.10");
            // Applying also takes the H5 screen away, from two controllers back to the root alone;
            // declining leaves both, and the flag stays true.
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
            EXPECT_EQ(trade->clears, 1);
        } else {
            EXPECT_TRUE(settings()->bNewH5FilesEffect);
            EXPECT_EQ(read(documents() / "trade/config.txt"), R"({"version":"1.2.8"})");
            EXPECT_EQ(navigation->viewControllers().size(), 2u);
            EXPECT_EQ(trade->clears, 0);
        }
        clock().advance(2.1);
        // Only applying leads to the completion. After declining, the check ends without one.
        EXPECT_EQ(completions, apply ? 1 : 0);
    }
}

// Calls the swap directly, without a handle or a download, and goes through its states in order.
// Each step starts from the files the one before it left, so the order matters.
TEST_F(H5UpdateFlow, TheSwapKeepsThePagesInUseWhenNothingCompleteWaits) {
    oldPagesInUse();
    // Nothing waiting: the move fails and the pages in use stay.
    EXPECT_FALSE(TradeFilesSwap::moveWaitingTradeFiles());
    EXPECT_EQ(read(documents() / "trade/config.txt"), R"({"version":"1.2.8"})");

    // A move cut off after the pages in use went aside: they come back before the new ones move in.
    fs::rename(documents() / "trade", documents() / TradeFilesSwap::kReplacedFolder);
    EXPECT_FALSE(TradeFilesSwap::moveWaitingTradeFiles());
    EXPECT_EQ(read(documents() / "trade/config.txt"), R"({"version":"1.2.8"})");
    EXPECT_FALSE(fs::exists(documents() / TradeFilesSwap::kReplacedFolder));

    // A waiting package through the launch's call: the settings follow on the main loop.
    write(documents() / NUV_InitUpgradeHelper::kH5TempDirName / "trade/config.txt", R"({"version":"1.2.10"})");
    settings()->bNewH5FilesEffect = true;
    // Set to false beforehand so that the swap itself has to turn it on.
    settings()->bDocumentTradeFilesExist = false;
    std::optional<bool> moved;
    TradeFilesSwap::shared()->handleEffectTradeFilesWithCompleteBlock([&](bool m) { moved = m; });
    // This move ends on a later turn of the main loop, so its answer has to be waited for.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return moved.has_value(); }, testsupport::kRealTimeWait));
    EXPECT_EQ(moved, true);
    EXPECT_EQ(read(documents() / "trade/config.txt"), R"({"version":"1.2.10"})");
    EXPECT_TRUE(settings()->bDocumentTradeFilesExist);
    EXPECT_FALSE(settings()->bNewH5FilesEffect);
    EXPECT_FALSE(fs::exists(documents() / NUV_InitUpgradeHelper::kH5TempDirName));

    // Nothing waiting any more: the completion at once, nothing moved.
    moved.reset();
    TradeFilesSwap::shared()->handleEffectTradeFilesWithCompleteBlock([&](bool m) { moved = m; });
    // Checked without turning the loop: with nothing waiting the block must have run before the
    // call returned.
    EXPECT_EQ(moved, false);
}

// Draws the bar alone at a fixed fraction in each style and checks its parts by counting pixels.
// The style is set by name in the skin support and by number in NUV_Skin, and the window is built
// anew so that both rounds start from the same screen.
TEST_F(H5UpdateFlow, TheProgressBarSnapshotDayAndNight) {
    struct Style {
        const char* name;
        int64_t skinType;
        platform::Color screen, bottomText;
    } styles[] = {{"DAY", 0, testsupport::hex(0xF5F6F8), testsupport::hex(0x646A73)},
                  {"NIGHT", 1, testsupport::hex(0x111318), testsupport::hex(0xA3A9B3)}};
    for (const auto& style : styles) {
        SCOPED_TRACE(style.name);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(style.skinType);
        if (window) window->setHidden(true);
        window.reset();
        show(ui::ViewController::create());
        navigation->view()->setBackgroundColor(style.screen);
        handle = UQ_CheckUpdateH5Handle::create();
        handle->checkUpgradeInfo(navigation->view(), navigation); // nothing offered: only the bar is wanted
        handle->updateTitProgress();
        handle->uq_H5Updating(true);
        // 1258291 of 3145728 is a fraction of 0.4, which the sampled areas below are chosen
        // around.
        handle->upgradeHelper->fileDownloadingBlock(1258291, 3145728, nullptr);
        clock().advance(0.1);
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        testsupport::writeSnapshotPNG(*shot, style.name);

        // The snapshot covers the window, so the bar's rectangle is converted to window
        // coordinates before anything is measured from it.
        const auto bar = handle->progressbar()->convertRectToView(handle->progressbar()->bounds(), window.get());
        // The filled part is brown, the rest of the track light grey, and the screen shows around the bar.
        const auto track = handle->progressbar()->progressRect;
        // Adding 4 to y would give the middle of the track, so the sampled strip of height 8 is
        // centred on it.
        const double x = bar.minX() + track.minX(), y = bar.minY() + track.midY() - 4, w = track.size.width;
        // Stripes cross the filled part: most of it, not all, is the fill's own brown.
        const platform::Rect filled{x + 0.05 * w, y, 0.3 * w, 8}, rest{x + 0.6 * w, y, 0.3 * w, 8};
        // At scale 2 each square point holds four pixels, which turns the area into a pixel count.
        const double pixels = filled.size.width * filled.size.height * 4;
        EXPECT_GT(testsupport::count(*shot, filled, platform::Color::brownColor(), 0.06), 0.4 * pixels);
        EXPECT_GT(testsupport::count(*shot, rest, platform::Color::lightGrayColor(), 0.06), 0.6 * pixels);
        // Ten points above the bar only the page's background shows.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 5, bar.minY() - 10), style.screen, 0.03));
        // The percentage stays black on the track; the line under the bar, on the page, reads in the page's
        // text colour and has no black in it.
        const platform::Rect percent{x + 0.3 * w, bar.minY() + track.minY(), 0.4 * w, track.size.height};
        EXPECT_GT(testsupport::count(*shot, percent, platform::Color::blackColor(), 0.1), 20);
        const auto info = handle->progressbar()->bottomInfoRect;
        const platform::Rect line{bar.minX() + info.minX(), bar.minY() + info.minY(), info.size.width,
                                  info.size.height};
        EXPECT_GT(testsupport::count(*shot, line, style.bottomText, 0.06), 40);
        // Not one near-black pixel is allowed, so text drawn in the percentage's colour by mistake
        // would fail here.
        EXPECT_EQ(testsupport::count(*shot, line, platform::Color::blackColor(), 0.03), 0);
    }
}

TEST_F(H5UpdateFlow, AnOfferThatComesWithTheGrayReleaseAnswerStillEndsItsDownload) {
    // A signed-in user and a beta record: the check asks the gray-release service and the offer comes later.
    startProfile("h5-update-1");
    const auto& options = station::findStartupScenario("h5-update-1")->startup.upgrade;
    settings()->h5Array.clear();
    const Value records = station::h5UpgradePatchRecords(options);
    // All of the profile's records go in this time, the beta one included, whereas startProfile
    // offers only the first.
    for (const auto& entry : *records.arrayPtr())
        settings()->h5Array.push_back(Value(std::static_pointer_cast<platform::Object>(recordFromStation(entry))));
    settings()->setSIdentifierId("13800000000");
    oldPagesInUse();
    check();
    // Without an offer during the call the handle already schedules its completion, which runs
    // after about 2 s and does not wait for the service's answer.
    EXPECT_FALSE(offeredDuringCall); // the completion is on its way
    clock().advance(2.1);
    EXPECT_EQ(completions, 1);

    // The release package arrives with the answer, downloads and, as its result is heard, moves into place.
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_TRUE(handle->h5UpdateData);
    // Waits for the version on disk and the cleared flag together, because the file can change
    // before the settings follow.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [] {
            return NUV_PublicMethod::h5FileVersion((documents() / "trade/config.txt").string()) == "1.2.10" &&
                   !settings()->bNewH5FilesEffect;
        },
        testsupport::kRealTimeWait));
    // The handle still holds the record after the download and the move, so its version can be
    // compared with the pages now in use.
    ASSERT_TRUE(handle->h5UpdateData);
    EXPECT_EQ(handle->h5UpdateData->h5VersionNum, "1.2.10");
    EXPECT_EQ(NUV_PublicMethod::h5FileVersion((documents() / "trade/config.txt").string()), "1.2.10");
    EXPECT_EQ(trade->clears, 1);
    EXPECT_FALSE(barOnScreen());
}
