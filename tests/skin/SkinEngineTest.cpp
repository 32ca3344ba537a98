/*
 * Drives the skin engine through start-up, switches, failed loads and lookups against small skins
 * written into a test bundle. A test writes its skin information and profiles first, then calls
 * skinSupportInitConfig, which picks a style and loads its profile; from there uq_setSkinStyle
 * changes the style and UQ_SkinSourceHandle answers lookups from the loaded source. SwitchLog
 * records the side effects in order, and the saved style is read straight from the user defaults.
 * Engine, handle and defaults are shared objects, so the order of writing, starting and switching
 * matters throughout.
 */
#include "SkinTestBundle.h"

#include "platform/core/AppHome.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/StatusBar.h"
#include "skin/UQ_SkinSource.h"
#include "skin/UQ_SkinSourceHandle.h"
#include "skin/UQ_SkinUtilities.h"

#include <chrono>
#include <filesystem>
#include <vector>

using platform::Value;
using skintest::SkinTestBundle;

namespace {

// Records what each switch did, in order: observer calls and notifications.
struct SwitchLog {
    // Entries read "observer:NIGHT" or "notification:NIGHT", so one vector shows both what ran and
    // in which order.
    std::vector<std::string> events;
    // The handler registered under this token captures this, so a log must stay where it was
    // built; a copy would not receive the events.
    std::shared_ptr<platform::ObserverToken> token;
    // The log owns the observer because the engine does not keep its observers alive; an observer
    // that is gone is no longer called.
    std::shared_ptr<platform::Object> observer = platform::Object::create();

    // Notifications are recorded from construction on, so where a test builds its log decides
    // whether the first load is in it.
    SwitchLog() {
        token = platform::NotificationCenter::defaultCenter().addObserverForName(
            kUQSkinStyleDidChangeNotification, [this](const platform::Notification&) {
                // Asks the engine for the style instead of the notification, which shows that the
                // style has already changed when the notification is posted.
                events.push_back("notification:" + UQ_SkinSupport::sharedSupport()->skinStyle().value_or("nil"));
            });
    }
    // Kept apart from the constructor so that a test can record notifications alone.
    void watchObservers() {
        UQ_SkinSupport::sharedSupport()->uq_addSkinStyleChangeTarget(
            observer, [this](const auto&, const std::optional<std::string>& style) {
                // Uses the style handed to the callback, unlike the notification entry, so both
                // ways of learning the new style are covered.
                events.push_back("observer:" + style.value_or("nil"));
            });
    }
};

// Reads the stored value without going through the engine, so a style that is current but was not
// saved is noticed. Empty when nothing is saved.
std::optional<std::string> savedStyle() { return platform::UserDefaults::standard().string(kUQSkinCurrentStyleKey); }

std::optional<platform::Color> color(const std::string& key) {
    return UQ_SkinSourceHandle::defaultSourceHandle()->findColorWithKey(key);
}

} // namespace

class SkinEngine : public SkinTestBundle {};

TEST_F(SkinEngine, StartsWithTheDefaultStyleFromTheBundleAndSavesIt) {
    writeDayNightSkin();
    // Built before the engine starts, in order to catch the notification of the first load.
    SwitchLog log;
    auto engine = UQ_SkinSupport::sharedSupport();
    engine->skinSupportInitConfig();

    EXPECT_EQ(engine->skinStyle(), "DAY");
    EXPECT_TRUE(engine->equalTo("DAY"));
    EXPECT_EQ(savedStyle(), "DAY");
    // Channels are 8-bit values divided by 255: 0x11 is 17 and gives about 0.067.
    EXPECT_EQ(color("Text"), platform::Color::rgba(0x11 / 255.0, 0x22 / 255.0, 0x33 / 255.0));
    EXPECT_TRUE(engine->shouldChangeStatusBar);
    EXPECT_EQ(engine->skinChangeAnimationDuration, 0.25);
    // Loading the first style posts exactly one notification, just as a switch does.
    EXPECT_EQ(log.events, std::vector<std::string>{"notification:DAY"});
    EXPECT_EQ(UQ_SkinSourceHandle::defaultSourceHandle()->getAllSupportSkinStyle(),
              (std::vector<std::string>{"DAY", "NIGHT"}));
}

TEST_F(SkinEngine, StartsWithTheSavedStyleThenTheDefaultThenTheFirstByName) {
    writeDayNightSkin();
    // Has to be stored before the engine starts, because the saved style is consulted only while
    // it picks its first one.
    platform::UserDefaults::standard().set(kUQSkinCurrentStyleKey, "NIGHT");
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    EXPECT_EQ(UQ_SkinSupport::sharedSupport()->skinStyle(), "NIGHT");
    EXPECT_EQ(color("Text"), platform::Color::rgba(0xDD / 255.0, 0xEE / 255.0, 1));

    // No saved style and no default: the first style by name, every time.
    platform::UserDefaults::standard().remove(kUQSkinCurrentStyleKey);
    // Writes the removal out before the relaunch below, so that NIGHT is not found again as the
    // saved style.
    platform::UserDefaults::standard().synchronize();
    // NIGHT is listed first and DAY is still expected, so the choice goes by name and not by the
    // order of the entries.
    writePlist("skinInfo.plist", Value::dictionary({{"NIGHT", "@(MAINBUNDLE)/skins/night.plist"},
                                                    {"DAY", "@(MAINBUNDLE)/skins/day.json"}}));
    platform::AppHome::setRoot(platform::AppHome::root()); // a new launch starts a new engine
    // Fetches the shared engine again, since a pointer taken before the relaunch would still refer
    // to the earlier one.
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    EXPECT_EQ(UQ_SkinSupport::sharedSupport()->skinStyle(), "DAY");
}

TEST_F(SkinEngine, SwitchRunsObserversFirstPostsOnceAndPersistsTheStyle) {
    writeDayNightSkin();
    auto engine = UQ_SkinSupport::sharedSupport();
    engine->skinSupportInitConfig();
    // Built after the start, so the load of DAY is not among the recorded events.
    SwitchLog log;
    log.watchObservers();

    engine->uq_setSkinStyle("NIGHT");
    EXPECT_EQ(savedStyle(), "NIGHT");
    EXPECT_EQ(color("Text"), platform::Color::rgba(0xDD / 255.0, 0xEE / 255.0, 1));
    engine->uq_setSkinStyle("NIGHT"); // the current style: nothing at all
    engine->uq_setSkinStyle("DAY");
    EXPECT_EQ(savedStyle(), "DAY");
    // Three calls give two pairs of events, because the repeated NIGHT adds none. Within a pair
    // the observer comes first, so listeners to the notification find observers already restyled.
    EXPECT_EQ(log.events,
              (std::vector<std::string>{"observer:NIGHT", "notification:NIGHT", "observer:DAY", "notification:DAY"}));

    // The saved style survives a relaunch.
    platform::UserDefaults::standard().reload();
    // Checked after a reload, so the answer does not rest on the value the switch left in memory.
    EXPECT_EQ(savedStyle(), "DAY");
}

TEST_F(SkinEngine, FailedSwitchKeepsTheStyleAndPostsNothing) {
    writeDayNightSkin();
    // Overwrites the skin information with two entries that cannot load: one path leads to no
    // file, the other to a file that does not parse.
    writePlist("skinInfo.plist", Value::dictionary({{"DAY", "@(MAINBUNDLE)/skins/day.json"},
                                                    {"NIGHT", "@(MAINBUNDLE)/skins/missing.plist"},
                                                    {"BROKEN", "@(MAINBUNDLE)/skins/broken.json"},
                                                    {"DefaultSkinStyle", "DAY"}}));
    // The JSON stops after the colon, so the file is found and has a known extension but fails in
    // the parser.
    writeText("skins/broken.json", "{\"color\": ");
    auto engine = UQ_SkinSupport::sharedSupport();
    engine->skinSupportInitConfig();
    SwitchLog log;
    log.watchObservers();

    // Three ways to fail: no file, a broken file, and SEPIA, which has no entry at all. The log is
    // checked after the loop, so it covers the three together.
    for (const char* style : {"NIGHT", "BROKEN", "SEPIA"}) {
        engine->uq_setSkinStyle(style);
        EXPECT_EQ(engine->skinStyle(), "DAY") << style;
    }
    // A failed style must not be saved either, or the next launch would start by trying to load
    // it.
    EXPECT_EQ(savedStyle(), "DAY");
    EXPECT_TRUE(log.events.empty());
    // The source loaded for DAY stays in place and goes on answering lookups; a failed load does
    // not leave an empty one behind.
    EXPECT_EQ(color("Text"), platform::Color::rgba(0x11 / 255.0, 0x22 / 255.0, 0x33 / 255.0));
}

TEST_F(SkinEngine, WithoutSkinInformationNothingLoadsAndLookupsGiveNothing) {
    SwitchLog log;
    auto engine = UQ_SkinSupport::sharedSupport();
    // No skin information has been written, so starting the engine has nothing to pick from. It
    // must come through this without a style, a saved value or a notification.
    engine->skinSupportInitConfig();
    EXPECT_FALSE(engine->skinStyle());
    EXPECT_FALSE(savedStyle());
    EXPECT_FALSE(color("Text"));
    EXPECT_TRUE(UQ_SkinSourceHandle::defaultSourceHandle()->objectForKey("Text").isNil());
    EXPECT_TRUE(log.events.empty());
    // The result is an optional error, where a value means failure. Without skin information even
    // a plausible style name is refused.
    auto error = UQ_SkinSourceHandle::defaultSourceHandle()->changeCurrentSkinSource("DAY");
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message, "skinInfo 不存在");
}

TEST_F(SkinEngine, ProfileLoadReportsEachFailure) {
    writeDayNightSkin();
    // The upper-case extension must be recognised as JSON; this is the one case below that loads.
    writeJson("skins/caps.JSON", profile("caps", {}));
    // The content is valid JSON, so the error expected for it does not come from bad syntax.
    writeText("skins/day.txt", "{}");
    // Valid JSON again, but with an array at the top where a profile needs a dictionary.
    writeJson("skins/list.json", Value::array({1, 2}));
    writePlist("skinInfo.plist", Value::dictionary({{"CAPS", "@(MAINBUNDLE)/skins/caps.JSON"},
                                                    {"TXT", "@(MAINBUNDLE)/skins/day.txt"},
                                                    {"LIST", "@(MAINBUNDLE)/skins/list.json"},
                                                    {"FOLDER", "@(MAINBUNDLE)/skins"},
                                                    {"GONE", "@(MAINBUNDLE)/skins/gone.json"}}));
    auto handle = UQ_SkinSourceHandle::defaultSourceHandle();
    struct Case {
        const char* style;
        // Null means that the profile has to load.
        const char* error;
    };
    for (const Case& c :
         {Case{"CAPS", nullptr}, Case{"TXT", "文件解析出错"}, Case{"LIST", "文件解析出错"},
          Case{"FOLDER", "路径不是文件路径"}, Case{"GONE", "路径错误"}, Case{"SEPIA", "skinInfo没有对应的皮肤样式"}}) {
        // Loads a source and hands it back with its error if there is one, so the cases can be
        // tried one after another without switching styles.
        auto source = handle->getSkinSourceForSkinStyle(c.style);
        if (!c.error) {
            ASSERT_TRUE(source.ok()) << c.style;
            EXPECT_EQ((*source)->name, Value("caps"));
            continue;
        }
        ASSERT_FALSE(source.ok()) << c.style;
        // Domain and code are the same for these failures; only the text under "desc" tells them
        // apart.
        EXPECT_EQ(source.error().domain, "UQSkinSourceHandlErrorDomain");
        EXPECT_EQ(source.error().code, 0);
        // The next line dereferences userInfo, so the test has to stop if there is none.
        ASSERT_TRUE(source.error().userInfo);
        EXPECT_EQ((*source.error().userInfo)["desc"], Value(c.error)) << c.style;
    }
}

TEST_F(SkinEngine, PathMarkersAreExpandedOnlyAtTheStart) {
    const std::string home = platform::AppHome::root();
    // Spaces and line breaks around the path are trimmed before the marker is looked for, so a
    // leading blank does not hide it.
    EXPECT_EQ(UQ_SkinSourceHandle::pathByParseStringPath("  @(SANDBOX)/Documents/skin.json \n"),
              home + "/Documents/skin.json");
    // The marker is not at the start, so the path is trimmed and otherwise kept as it is.
    EXPECT_EQ(UQ_SkinSourceHandle::pathByParseStringPath(" /a/@(SANDBOX)/b "), "/a/@(SANDBOX)/b");
    // The start decides whether anything is expanded. Once a marker is found there, the second
    // occurrence of it is replaced as well.
    EXPECT_EQ(UQ_SkinSourceHandle::pathByParseStringPath("@(MAINBUNDLE)/x/@(MAINBUNDLE)"),
              bundlePath() + "/x/" + bundlePath());
    // An "@" alone is no marker and the text comes back unchanged.
    EXPECT_EQ(UQ_SkinSourceHandle::pathByParseStringPath("@other"), "@other");
}

TEST_F(SkinEngine, SkinInformationCanBeRelocatedByTheUserDefault) {
    writeDayNightSkin();
    // This information lists NIGHT only, while the standard one written above starts in DAY, so
    // starting in NIGHT shows which of the two was read.
    writePlist("Documents-skin/info.plist", Value::dictionary({{"NIGHT", "@(MAINBUNDLE)/skins/night.plist"}}));
    platform::UserDefaults::standard().set(kUQSkinInfoProfilePathKey, "@(MAINBUNDLE)/Documents-skin/info.plist");
    EXPECT_EQ(UQ_SkinSourceHandle::defaultSourceHandle()->skinInfoFilePath(), pathOf("Documents-skin/info.plist"));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    EXPECT_EQ(UQ_SkinSupport::sharedSupport()->skinStyle(), "NIGHT");
}

TEST_F(SkinEngine, StatusBarStyleFollowsTheProfile) {
    writeDayNightSkin();
    // Light is given by the constant's name or by 1, as text or as a number. Zero, the default's
    // name and a missing value give the dark text of the default style.
    const std::pair<Value, bool> cases[] = {
        {Value("UIStatusBarStyleLightContent"), true}, {Value("1"), true}, {Value(1), true}, {Value("0"), false},
        {Value("UIStatusBarStyleDefault"), false},     {Value(), false}};
    auto engine = UQ_SkinSupport::sharedSupport();
    engine->skinSupportInitConfig();
    for (const auto& [style, light] : cases) {
        // Changes the loaded source in place. The answer is worked out from it at each call, so no
        // switch is needed between the cases.
        engine->defaultSourceHandle()->currentSkinSource->statusBarStyle = style;
        EXPECT_EQ(engine->statusBarStyleIsLightContent(), light) << style.description();
    }
}

TEST_F(SkinEngine, SwitchesRestyleTheStatusBarButStartUpDoesNot) {
    using platform::ui::StatusBar;
    using platform::ui::StatusBarStyle;
    writeDayNightSkin();
    // Starting in NIGHT makes the next check mean something: its profile asks for light content,
    // so a start that touched the status bar would show.
    platform::UserDefaults::standard().set(kUQSkinCurrentStyleKey, "NIGHT");
    auto engine = UQ_SkinSupport::sharedSupport();
    engine->skinSupportInitConfig();
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::Default); // the app sets it itself at start-up
    // Goes to DAY first because setting NIGHT while it is current does nothing, and the status bar
    // would not be restyled.
    engine->uq_setSkinStyle("DAY");
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::Default);
    engine->uq_setSkinStyle("NIGHT");
    EXPECT_EQ(StatusBar::shared().style(), StatusBarStyle::LightContent);
}

TEST_F(SkinEngine, RawLookupsSearchOtherThenColorThenImage) {
    writePlist("skinInfo.plist", Value::dictionary({{"DAY", "@(MAINBUNDLE)/day.plist"}}));
    // "Both" stands in two sections with different values, so the lookup below shows which section
    // is searched first.
    writePlist("day.plist", Value::dictionary({{"other", Value::dictionary({{"Both", "other"}, {"Size", 12}})},
                                               {"color", Value::dictionary({{"Both", "#FF0000"}, {"Red", "#FF0000"}})},
                                               {"image", Value::dictionary({{"Icon", "icon_name"}})},
                                               {"unknown", "ignored"}}));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    auto handle = UQ_SkinSourceHandle::defaultSourceHandle();
    // The entry in "other" hides the one in "color" for raw lookups.
    EXPECT_EQ(*handle->objectForKey("Both").value(), Value("other"));
    EXPECT_EQ(*handle->objectForKey("Size").value(), Value(12));
    EXPECT_EQ(*handle->objectForKey("Red").value(), Value("#FF0000"));
    EXPECT_EQ(*handle->objectForKey("Icon").value(), Value("icon_name"));
    EXPECT_TRUE(handle->objectForKey("icon").isNil()); // keys are case-sensitive
    std::string section;
    // Reports through the second argument the section where the key was found; "Icon" is in the
    // last one searched.
    EXPECT_TRUE(handle->objectKeyCanWork("Icon", &section));
    EXPECT_EQ(section, "image");
    EXPECT_TRUE(handle->colorKeyCanWork("Red"));
    EXPECT_FALSE(handle->imageKeyCanWork("Red"));
    // Lookups tied to one section do not fall back to the others, so an image key gives nothing
    // here although the raw lookup finds it.
    EXPECT_TRUE(handle->colorObjectForKey("Icon").isNil());
    EXPECT_FALSE(handle->findColorWithKey("Missing"));
}

TEST_F(SkinEngine, PersistingASkinInformationEntryRewritesTheFile) {
    writeDayNightSkin();
    auto handle = UQ_SkinSourceHandle::defaultSourceHandle();
    // The same key is set twice with different answers: false for DAY, the style this skin already
    // starts in, and true for NIGHT.
    EXPECT_FALSE(handle->setSkinInfoAndPersistenceKey("DefaultSkinStyle", "DAY"));
    EXPECT_TRUE(handle->setSkinInfoAndPersistenceKey("DefaultSkinStyle", "NIGHT"));
    // Reads the file itself instead of asking the handle, which could answer from memory.
    auto reread = platform::plist::readFile(pathOf("skinInfo.plist"));
    ASSERT_TRUE(reread.ok());
    EXPECT_EQ((*reread)["DefaultSkinStyle"], Value("NIGHT"));
    // The whole dictionary is written back, so entries that were not touched have to survive.
    EXPECT_EQ((*reread)["DAY"], Value("@(MAINBUNDLE)/skins/day.json"));
}

// A profile outside the app's bundle (a skin kept in the app's home) is read again at a switch once its file has
// changed, however soon and whatever its size; a file left as it was is not parsed again.
TEST_F(SkinEngine, AProfileOutsideTheBundleIsReadAgainOnceItsFileChanges) {
    testsupport::TempFolder kept;
    const std::string night = platform::text::appendingPathComponent(kept.path(), "night.json");
    // Replaces the whole profile with one that differs only in the colour of "Text".
    auto writeNight = [&night](const char* text) {
        auto json = platform::json::write(profile("night", {{"Text", text}}));
        ASSERT_TRUE(json.ok());
        ASSERT_TRUE(platform::files::writeAtomically(night, *json).ok());
    };
    writeDayNightSkin();
    // NIGHT is given as an absolute path without a marker, so it is used as written and leads out
    // of the bundle.
    writePlist(
        "skinInfo.plist",
        Value::dictionary({{"DAY", "@(MAINBUNDLE)/skins/day.json"}, {"NIGHT", night}, {"DefaultSkinStyle", "DAY"}}));
    writeNight("#DDEEFF");
    auto engine = UQ_SkinSupport::sharedSupport();
    engine->skinSupportInitConfig();
    auto handle = UQ_SkinSourceHandle::defaultSourceHandle();
    // Leaves NIGHT and comes back, because setting the current style again does nothing and the
    // file would not be looked at. Only the last channel varies, so the blue value tells which
    // version was loaded.
    auto nightIs = [&](double blue) {
        engine->uq_setSkinStyle("DAY");
        engine->uq_setSkinStyle("NIGHT");
        EXPECT_EQ(engine->skinStyle(), "NIGHT");
        return color("Text") == platform::Color::rgba(0xDD / 255.0, 0xEE / 255.0, blue / 255.0);
    };

    EXPECT_TRUE(nightIs(0xFF));
    // Keeps the source object itself: getting the same pointer after another switch shows that the
    // file was not parsed again, which equal colours could not show.
    const auto read = handle->currentSkinSource;
    EXPECT_TRUE(nightIs(0xFF));
    EXPECT_EQ(handle->currentSkinSource, read);
    // Written again at once with as many bytes: its time may not have moved, its bytes have.
    writeNight("#DDEEFE");
    EXPECT_TRUE(nightIs(0xFE));

    // A file last written long ago is taken as it was read while it looks the same, and read again once written.
    std::filesystem::last_write_time(night, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_TRUE(nightIs(0xFE));
    // Taken after one more switch, since the new file time set above may itself cause a read. From
    // here on nothing about the file changes.
    const auto settled = handle->currentSkinSource;
    EXPECT_TRUE(nightIs(0xFE));
    EXPECT_EQ(handle->currentSkinSource, settled);
    // Writing moves the file time from an hour ago to now, which the next switch has to notice.
    writeNight("#DDEEFD");
    EXPECT_TRUE(nightIs(0xFD));
}

TEST_F(SkinEngine, SourceIgnoresWhatIsNotADictionary) {
    // An array gives a usable source with no colours instead of a null pointer, so it can be
    // dereferenced here.
    EXPECT_TRUE(UQ_SkinSource::create(Value::array({1}))->color.empty());
    // Each field is judged by itself: text in place of the colours and a number in place of the
    // path are dropped, while the name is kept.
    auto source = UQ_SkinSource::create(Value::dictionary({{"color", "#FFFFFF"}, {"imageBasePath", 3}, {"name", "n"}}));
    EXPECT_TRUE(source->color.empty());
    EXPECT_FALSE(source->imageBasePath);
    EXPECT_EQ(source->name, Value("n"));
}
