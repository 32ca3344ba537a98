// The settings screens' shared preferences: the two sliders, the cache size and the cleaning through the files'
// owners, on real files in the test's app home, real SQLite files and the test clock.

#include "me/settings/SettingsPreferences.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_LocalizedText.h"
#include "news/NUV_FMDBDataBase.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/RunLoop.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "search/NUV_KeyBoradHistoryDataStroe.h"
#include "shell/ShellScreens.h"
#include "startup/NUV_ParamData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/stations/UQ_CasheInitDataHandle.h"
#include "stock_detail/NUV_FMDBFSKLineDataBase.h"
#include "support/ScreenFixture.h"
#include "watchlist/NUV_ZiXuanViewController.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_Timer.h"
#include "web/NUV_TimerManager.h"
#include "web/NUV_TimerManagerDelegate.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ui = platform::ui;
using platform::Value;

namespace {

using Prefs = SettingsPreferences;

// The path is worked out anew at each call and so belongs to the app home that is set at that
// moment.
std::string document(const std::string& name) { return NUV_FileHandle::nuv_getDocumentPathWithFileName(name); }

// Only the size counts: the bytes are all x, so the file is neither a readable plist nor a
// database. A failed write ends this helper and not the test that called it.
void writeBytes(const std::string& name, size_t count) {
    ASSERT_TRUE(platform::files::writeAtomically(document(name), std::string(count, 'x')).ok());
}

// A slider in the content view of a cell beside the value label, as both screens lay them out.
struct SliderCell {
    std::shared_ptr<ui::TableViewCell> cell =
        ui::TableViewCell::create(ui::TableViewCellStyle::Value1, std::optional<std::string>("0"));
    std::shared_ptr<ui::Slider> slider = ui::Slider::create();
    std::shared_ptr<ui::Label> value = ui::Label::create();
    // The label and the slider share one content view because handleWidget is given the slider
    // alone and has to find the label from there, by kValueLabelTag. The tag passed in tells it
    // which of the two settings the slider stands for.
    explicit SliderCell(int64_t tag) {
        slider->setTag(tag);
        slider->setMinimumValue(Prefs::kSliderMinimum);
        slider->setMaximumValue(Prefs::kSliderMaximum);
        value->setTag(Prefs::kValueLabelTag);
        cell->contentView()->addSubview(value);
        cell->contentView()->addSubview(slider);
    }
    // Calls the handler directly with the new value in place, without a drag, so that fractions
    // such as 29.9 can be given exactly.
    void move(Prefs& prefs, float to) {
        slider->setValue(to);
        prefs.handleWidget(*slider);
    }
};

// Notes the name and the time on the test clock for each timeout, so that a test can check when a
// timer fired as well as which one, and in what order.
struct Fired : NUV_TimerManagerDelegate {
    std::vector<std::pair<std::string, double>> at;
    void NUV_TimerManagerTimeout(const std::string& name) override {
        at.emplace_back(name, platform::Clock::now().secondsSince1970);
    }
};

class SettingsPreferencesTest : public testsupport::ScreenFixture {
protected:
    // The app's resources are needed for the localized texts the tests compare with. The clock
    // starts at a fixed local time, so the timers do not depend on when the tests run.
    void SetUp() override {
        shelltest::useAppResources();
        clock().setLocal(2026, 3, 4, 10, 30, 0);
    }
    // The texts of the toasts in the screen's window, in the order they came up.
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        // A std::function, because the lambda calls itself. It goes depth first and takes a view's
        // own text before those of its subviews; labels without text are left out.
        std::function<void(const ui::View&)> collect = [&](const ui::View& view) {
            if (auto label = dynamic_cast<const ui::Label*>(&view); label && !label->text().empty())
                texts.push_back(label->text());
            for (const auto& sub : view.subviews()) collect(*sub);
        };
        // Whatever lies in the window beside the navigation's view is taken for a toast. Without
        // leaving that view out, the labels of the screen itself would be counted too.
        for (const auto& sub : window->subviews())
            if (sub != navigation->view()) collect(*sub);
        return texts;
    }
    std::shared_ptr<ui::ViewController> showScreen() {
        auto screen = ui::ViewController::create();
        show(screen);
        return screen;
    }
    static std::shared_ptr<NUV_SettingManager> settings() { return NUV_SettingManager::shareInstance(); }
};

TEST_F(SettingsPreferencesTest, TheRefreshSliderStoresWholeSecondsAsTheUsersChoiceThatTheInitLoginKeeps) {
    Prefs prefs;
    SliderCell row(Prefs::kRefreshSliderTag);
    EXPECT_FALSE(prefs.bRefreshTimeChanged());
    // 29.9 is cut to 29, and the same whole number has to reach the setting in memory, the
    // defaults and the label. The mark that the user chose it is stored along with it, for the
    // init login to see.
    row.move(prefs, 29.9f);
    EXPECT_EQ(settings()->nRefreshTimer, 29) << "truncated, not rounded";
    auto& defaults = platform::UserDefaults::standard();
    EXPECT_EQ(defaults.integer("RefreshTimer"), 29);
    EXPECT_TRUE(defaults.boolean("RefreshTimeChanged"));
    EXPECT_EQ(row.value->text(), "29" + NUV_LocalizedText("Init_Second"));
    // Pins the real wording. The line above would also hold if the text table had no entry and
    // both sides showed the same fallback.
    EXPECT_EQ(row.value->text(), "29秒");
    EXPECT_TRUE(prefs.bRefreshTimeChanged());

    // 0 is a choice of its own, refreshing by hand, and gets a text in place of a number of
    // seconds.
    row.move(prefs, 0);
    EXPECT_EQ(row.value->text(), NUV_LocalizedText("nuv_Manually_Refresh"));
    EXPECT_EQ(defaults.integer("RefreshTimer"), 0);

    // The next launch reads the user's choice, and the init login's default interval (5000 ms) leaves it.
    platform::AppHome::setRoot(platform::AppHome::root());
    ASSERT_EQ(settings()->nRefreshTimer, 0);
    ASSERT_TRUE(settings()->bRefreshTimeChanged);
    auto param = NUV_ParamData::create();
    param->param_name = "hqDefaultRefreshTimes";
    param->param_value = "5000";
    // The parameter comes as text in milliseconds, so "5000" would make 5 seconds. The user's 0
    // has to win over it in memory and in the defaults; code that took 0 for "not chosen yet"
    // would overwrite it here.
    UQ_CasheInitDataHandle::saveInitParamsArray(std::vector{param});
    EXPECT_EQ(settings()->nRefreshTimer, 0);
    EXPECT_EQ(platform::UserDefaults::standard().integer("RefreshTimer"), 0);
}

TEST_F(SettingsPreferencesTest, TheTradeSliderRestartsOnlyRunningTimersWithItsMinutesAndZeroNeverFires) {
    auto timers = NUV_TimerManager::getInstance();
    auto fired = std::make_shared<Fired>();
    timers->delegate = fired;
    // The moment the expected timeouts are counted from.
    const double start = platform::Clock::now().secondsSince1970;
    Prefs prefs;
    SliderCell row(Prefs::kTradeTimeoutSliderTag);

    // No timer runs: the change is stored and starts none.
    row.move(prefs, 29.9f);
    EXPECT_EQ(settings()->nTradeTimeout, 29);
    EXPECT_EQ(platform::UserDefaults::standard().integer("TradeTimeout"), 29);
    EXPECT_EQ(row.value->text(), "29" + NUV_LocalizedText("nuv_Unit_Min"));
    EXPECT_TRUE(timers->getTimerDic().empty());
    // Both sliders go through handleWidget, so moving the trade slider must not mark the refresh
    // interval as changed.
    EXPECT_FALSE(prefs.bRefreshTimeChanged());

    // Both timers start with 300 seconds and have run for 100 when the slider moves. Had the move
    // left them alone, they would fire 200 seconds later.
    timers->start(300, "rzrq");
    timers->start(300, "ptjy");
    clock().advance(100);
    row.move(prefs, 29.2f);
    // 29.2 is cut to 29 minutes, and 29 * 60 gives 1740 seconds. The setting was already 29 from
    // the first move, so the running timers are restarted even though the stored number stays the
    // same.
    EXPECT_EQ(timers->getTimerDic().at("rzrq")->timerInterval, 1740);
    EXPECT_EQ(timers->getTimerDic().at("ptjy")->timerInterval, 1740);
    // The new time counts from the move and not from the first start. After 1739 seconds nothing
    // has fired; one second more brings both, at 100 + 1740 = 1840 seconds after the start.
    clock().advance(1739);
    EXPECT_TRUE(fired->at.empty());
    clock().advance(1);
    using Times = std::vector<std::pair<std::string, double>>;
    EXPECT_EQ(fired->at, (Times{{"rzrq", start + 1840}, {"ptjy", start + 1840}}));

    // 0: the running timers stay valid but unscheduled.
    fired->at.clear();
    timers->start(60, "rzrq");
    timers->start(60, "ptjy");
    row.move(prefs, 0);
    EXPECT_EQ(row.value->text(), NUV_LocalizedText("nuv_NeverTimeout"));
    for (const char* name : {"rzrq", "ptjy"}) {
        EXPECT_TRUE(timers->getTimerDic().at(name)->isValid()) << name;
        // The entry still counts as valid while its inner timer is null. With nothing scheduled,
        // the 7200 seconds below bring no timeout, although 60 seconds were asked for at the
        // start.
        EXPECT_FALSE(timers->getTimerDic().at(name)->timer) << name;
    }
    clock().advance(7200);
    EXPECT_TRUE(fired->at.empty());
}

TEST_F(SettingsPreferencesTest, TheSizeTextSumsTheFourFilesInBytesKilobytesAndMegabytes) {
    struct Case {
        std::vector<std::pair<std::string, size_t>> files;
        std::string text;
    };
    // The limits belong to the smaller unit: 1024 bytes are still shown in bytes, and 1025 / 1024
    // gives "1.00 KB". In the same way 1048576 bytes are "1024.00 KB", and one byte more is "1.00
    // M". The 1000 + 25 case shows that sizes are added before the unit is chosen, and the last
    // case that a damaged database and unknown files do not count.
    const Case cases[] = {
        {{}, "0 B"},
        {{{"ZiXuanListAllInforFile.plist", 1024}}, "1024 B"},
        {{{"ZiXuanListAllInforFile.plist", 1025}}, "1.00 KB"},
        {{{"ZiXuanGu.plist", 1000}, {"KeyBoradHistory.plist", 25}}, "1.00 KB"},
        {{{"FMDataBase.sqlite", 1048576}}, "1024.00 KB"},
        {{{"FMDataBase.sqlite", 1048576}, {"ZiXuanGu.plist", 1}}, "1.00 M"},
        {{{"FMDataBase.sqlite.damaged", 4096}, {"other.plist", 10}}, "0 B"},
    };
    for (const auto& c : cases) {
        // The cases share one documents folder, so what an earlier one left is removed first, the
        // uncounted files included; otherwise the sizes would add up from case to case.
        for (const char* name : {"ZiXuanGu.plist", "KeyBoradHistory.plist", "ZiXuanListAllInforFile.plist",
                                 "FMDataBase.sqlite", "FMDataBase.sqlite.damaged", "other.plist"})
            if (platform::files::exists(document(name))) (void)platform::files::removeItem(document(name));
        for (const auto& [name, size] : c.files) writeBytes(name, size);
        Prefs prefs;
        // The tests keep to this order: the table of file names is filled, then the size is
        // summed, and after that comes canCleanCache or the cleaning.
        prefs.getCanCleanCasheFileNameDic();
        EXPECT_EQ(prefs.getCacheNumber(), c.text) << c.text;
        EXPECT_EQ(prefs.canCleanCache(), c.text != "0 B") << c.text;
    }
    EXPECT_EQ(Prefs::cacheSizeText(1048577), "1.00 M");
}

TEST_F(SettingsPreferencesTest, TheFileTableNamesTheFourFilesWithTheirFailureTexts) {
    Prefs prefs;
    prefs.getCanCleanCasheFileNameDic();
    // The table maps each file to the text shown when that file cannot be removed. It is compared
    // as a whole, so an additional entry would fail the test as well as a missing one.
    const std::map<std::string, std::string> expected{
        {"ZiXuanGu.plist", NUV_LocalizedText("ME_SysSet_CleanCache_ZXG")},
        {"KeyBoradHistory.plist", NUV_LocalizedText("ME_SysSet_CleanCache_KBH")},
        {"ZiXuanListAllInforFile.plist", NUV_LocalizedText("ME_SysSet_CleanCache_ZXGLB")},
        {"FMDataBase.sqlite", NUV_LocalizedText("ME_SysSet_CleanCache_SQL")},
    };
    EXPECT_EQ(prefs.cleanCasheFileNameDic(), expected);
    // A lookup that finds no entry would give back the key itself, and the comparison of the
    // tables above would not notice, as both sides would show the same key.
    for (const char* key : {"ME_SysSet_CleanCache_ZXG", "ME_SysSet_CleanCache_KBH", "ME_SysSet_CleanCache_ZXGLB",
                            "ME_SysSet_CleanCache_SQL", "ME_SysSet_CleanCache_Succ", "ME_SysSet_CleanCache_title"})
        EXPECT_NE(NUV_LocalizedText(key), key) << "the table has a text for " << key;
    writeBytes("ZiXuanGu.plist", 2000);
    // The message uses the size taken last, so it is summed again after the file was written. 2000
    // / 1024 is 1.953, shown as "1.95 KB".
    prefs.getCacheNumber();
    const std::string message = prefs.cleanCacheMessage();
    EXPECT_NE(message.find("1.95 KB"), std::string::npos) << message;
    EXPECT_NE(message.find("自选股"), std::string::npos) << "the message says the local watch-list goes: " << message;
}

TEST_F(SettingsPreferencesTest, AFileThatStaysShowsItsFailureAloneAndTheSizeCountsWhatIsLeft) {
    auto screen = showScreen();
    // The stock is added through the store and not written as bytes, so that the store knows it
    // too. The cleaning has to empty the store as well as delete the file.
    NUV_ZiXuanDataStroe::addZiXuan("600000", 2);
    writeBytes("KeyBoradHistory.plist", 300);
    // A folder of the quote cache's name, with something in it, is no cache file: it stays.
    const std::string folder = document("ZiXuanListAllInforFile.plist");
    ASSERT_TRUE(platform::files::createDirectories(folder).ok());
    // The 100 bytes inside the folder matter later: they are the whole size left after the
    // cleaning.
    ASSERT_TRUE(platform::files::writeAtomically(folder + "/kept", std::string(100, 'k')).ok());

    Prefs prefs;
    prefs.getCanCleanCasheFileNameDic();
    SliderCell cache(0);
    // After this the cleaning can write the new size into the cell's value label, which the checks
    // below read.
    prefs.setCleanCacheCell(cache.cell);
    ASSERT_GT(prefs.getCacheNumber().size(), 0u);
    // The result tells whether the alert was the cleaning one. For another tag nothing may happen:
    // no toast, and the history file stays.
    EXPECT_FALSE(prefs.alertViewOK(200002, *screen));
    EXPECT_TRUE(toasts().empty()) << "another alert's button cleans nothing";
    EXPECT_TRUE(platform::files::exists(document("KeyBoradHistory.plist")));

    EXPECT_TRUE(prefs.alertViewOK(Prefs::kCleanCacheAlertTag, *screen));
    // One file that stays is enough to hold back the success text: the only toast is the failure
    // text of that file. The other files are deleted all the same.
    EXPECT_EQ(toasts(), std::vector<std::string>{NUV_LocalizedText("ME_SysSet_CleanCache_ZXGLB")});
    EXPECT_FALSE(platform::files::exists(document("KeyBoradHistory.plist")));
    EXPECT_FALSE(platform::files::exists(document("ZiXuanGu.plist")));
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 0);
    EXPECT_TRUE(platform::files::exists(folder + "/kept"));
    // The watch-list and the history are gone, so the total is the 100 bytes in the folder. What
    // lies inside a folder of a listed name is therefore counted.
    EXPECT_EQ(prefs.cacheTotal(), 100);
    EXPECT_EQ(cache.value->text(), "100 B");

    // The toast goes after its 3 seconds; with the folder gone the next cleaning reports success once.
    clock().advance(4);
    // The folder gives way to a plain file of the same name, which can be deleted, so this time no
    // failure text is due.
    ASSERT_TRUE(platform::files::removeItem(folder).ok());
    writeBytes("ZiXuanListAllInforFile.plist", 10);
    prefs.getCacheNumber();
    prefs.alertViewOK(Prefs::kCleanCacheAlertTag, *screen);
    EXPECT_EQ(toasts(), std::vector<std::string>{NUV_LocalizedText("ME_SysSet_CleanCache_Succ")});
    EXPECT_EQ(cache.value->text(), "0 B");
    EXPECT_FALSE(prefs.canCleanCache());

    // Everything already gone: the success toast and 0 B again, nothing failed.
    clock().advance(4);
    // Calls the cleaning directly, without the alert. A file that is not there does not count as
    // one that could not be removed.
    prefs.cleanCache(*screen);
    EXPECT_EQ(toasts(), std::vector<std::string>{NUV_LocalizedText("ME_SysSet_CleanCache_Succ")});
}

TEST_F(SettingsPreferencesTest, TheStoresForgetWhatTheCleaningDeletedInThisLaunchAndTheNext) {
    NUV_ZiXuanDataStroe::addZiXuan("600000", 2);
    NUV_ZiXuanDataStroe::addZiXuan("000001", 1);
    // The history is written as a plist behind the store's back, so the store learns of it only
    // when it reads the file again.
    ASSERT_TRUE(platform::files::writeAtomically(
                    document("KeyBoradHistory.plist"),
                    R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><array><dict><key>code</key>)"
                    R"(<string>600000</string></dict></array></plist>)")
                    .ok());
    // The restart makes both stores read their files. The two assertions then make sure there is
    // something to forget; empty stores would pass the later checks without any cleaning.
    platform::AppHome::setRoot(platform::AppHome::root());
    ASSERT_EQ(NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray().size(), 1u);
    ASSERT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 2);

    auto screen = showScreen();
    Prefs prefs;
    prefs.getCanCleanCasheFileNameDic();
    prefs.getCacheNumber();
    prefs.cleanCache(*screen);
    // No restart lies between the cleaning and these checks, so the stores must have dropped what
    // they held in memory.
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 0);
    EXPECT_TRUE(NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray().empty());

    // A stock added afterwards is all the file holds; the old history does not come back.
    NUV_ZiXuanDataStroe::addZiXuan("600036", 2);
    platform::AppHome::setRoot(platform::AppHome::root());
    // Had the store kept its old list in memory, adding 600036 would have written the two deleted
    // stocks back to the file, and they would show up in this string after the restart.
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCodeString(), "600036");
    EXPECT_TRUE(NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray().empty());
}

// Runs a sound and a corrupt database through the same steps: clean, check that the files are
// gone, cache a new reply and read it back. The chart store must not go on using the file it had
// before the cleaning.
TEST_F(SettingsPreferencesTest, AChartReplyCachedAfterACleaningIsReadBackFromTheNewFile) {
    const Value bars = Value::dictionary({{"nKLineDataCount", 1}, {"arrKLineData", Value::array({"20260304"})}});
    struct Case {
        const char* name;
        std::function<void()> arrange;
    };
    const Case cases[] = {
        {"a sound file with a cached reply",
         [&] { ASSERT_TRUE(NUV_FMDBFSKLineDataBase::CacheKLineDataWithDictionary(bars, 2, "600000", 5, 304, 1500)); }},
        {"a corrupt file with a left-over journal",
         [&] {
             // 8192 bytes of x are no SQLite database. SQLite finds a journal or a WAL file by the
             // name of the database beside it, so one left behind could be taken for part of the
             // new database; the cleaning has to remove them together.
             writeBytes("FMDataBase.sqlite", 8192);
             writeBytes("FMDataBase.sqlite-journal", 512);
             writeBytes("FMDataBase.sqlite-wal", 64);
         }},
    };
    auto screen = showScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        Prefs prefs;
        prefs.getCanCleanCasheFileNameDic();
        prefs.getCacheNumber();
        prefs.cleanCache(*screen);
        // The files are checked before the query below, because a query may open the database and
        // so create the file again.
        for (const char* name :
             {"FMDataBase.sqlite", "FMDataBase.sqlite-journal", "FMDataBase.sqlite-wal", "FMDataBase.sqlite-shm"})
            EXPECT_FALSE(platform::files::exists(document(name))) << name;
        EXPECT_FALSE(NUV_FMDBFSKLineDataBase::getCacheKLineDataDicWithMarketId(2, "600000", 5));

        // The second reply differs from the first in date, market and code, so a row left from the
        // old file cannot pass for it.
        const Value newer = Value::dictionary({{"nKLineDataCount", 1}, {"arrKLineData", Value::array({"20260305"})}});
        ASSERT_TRUE(NUV_FMDBFSKLineDataBase::CacheKLineDataWithDictionary(newer, 1, "000001", 5, 305, 1500));
        EXPECT_EQ(NUV_FMDBFSKLineDataBase::getCacheKLineDataDicWithMarketId(1, "000001", 5), newer);
        EXPECT_FALSE(platform::files::exists(document("FMDataBase.sqlite.damaged")))
            << "the new file is a fresh one, not a damaged one moved aside";
        // The toast's 3 seconds run out, and the database just made is removed, so that the next
        // case starts with neither.
        clock().advance(4);
        (void)NUV_FMDBDataBase::removeDatabaseFile();
    }
}

} // namespace
