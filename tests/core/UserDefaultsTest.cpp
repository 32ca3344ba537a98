#include "platform/core/UserDefaults.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/PropertyList.h"
#include "startup/assembly/AppAssembly.h"
#include "support/FileSizeLimit.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace platform;

// The user defaults on their own: the app's wiring opens its settings store at every launch, and that store's first
// open removes every key it does not keep.
class UserDefaultsTest : public testing::Test {
protected:
    void SetUp() override {
        LaunchScope::setAssembly(nullptr);
        AppHome::setRoot(AppHome::root());
    }
    void TearDown() override { installAppAssembly(); }
};

TEST_F(UserDefaultsTest, RegisteredLayerSitsUnderStoredValues) {
    auto& defaults = UserDefaults::standard();
    defaults.registerDefaults({{"siteIP", "10.0.0.1"}, {"FisrtOpenApp", true}, {"RefreshTimer", 5}});
    defaults.registerDefaults({{"RefreshTimer", 10}}); // registering again replaces that key only
    EXPECT_EQ(defaults.string("siteIP"), "10.0.0.1");
    EXPECT_EQ(defaults.integer("RefreshTimer"), 10);

    defaults.set("siteIP", "127.0.0.1");
    EXPECT_EQ(defaults.string("siteIP"), "127.0.0.1");
    defaults.remove("siteIP");
    EXPECT_EQ(defaults.string("siteIP"), "10.0.0.1");
    defaults.remove("FisrtOpenApp"); // only registered: stays
    EXPECT_TRUE(defaults.boolean("FisrtOpenApp"));
    EXPECT_TRUE(defaults.storedKeys().empty());
    EXPECT_EQ(defaults.dictionaryRepresentation().size(), 4u); // with the global "AppleLanguages"
    EXPECT_EQ(defaults.array("AppleLanguages")->at(0).asString(), "zh-Hans");
}

TEST_F(UserDefaultsTest, LaunchArgumentsSitAboveStoredValuesAndAreNeverWritten) {
    testsupport::TempAppHome home;
    {
        auto& d = UserDefaults::standard();
        d.registerDefaults({{"siteIP", "10.0.0.1"}});
        d.set("siteIP", "http://127.0.0.1:8001/");
        d.set("httpsPort", "8443");
        ASSERT_TRUE(d.synchronize());
        UserDefaults::setArgumentValue("siteIP", "http://127.0.0.1:9001/");
        EXPECT_EQ(d.string("siteIP"), "http://127.0.0.1:9001/");
        EXPECT_EQ(d.dictionaryRepresentation().at("siteIP").asString(), "http://127.0.0.1:9001/");

        // A write goes to the stored values and stays hidden while the argument is passed.
        d.set("siteIP", "http://127.0.0.1:8002/");
        EXPECT_EQ(d.string("siteIP"), "http://127.0.0.1:9001/");
        ASSERT_TRUE(d.synchronize());
        EXPECT_EQ(d.storedValues().at("siteIP").asString(), "http://127.0.0.1:8002/");
        EXPECT_EQ(d.string("httpsPort"), "8443");

        UserDefaults::setArgumentValue("siteIP", Value());
        EXPECT_EQ(d.string("siteIP"), "http://127.0.0.1:8002/");
        UserDefaults::setArgumentValue("siteIP", "http://127.0.0.1:9001/");
    }
    // The next launch is started without it: the stored value shows again, and the file never held the argument.
    home.relaunch();
    EXPECT_FALSE(UserDefaults::argumentValue("siteIP"));
    EXPECT_EQ(UserDefaults::standard().string("siteIP"), "http://127.0.0.1:8002/");
}

TEST_F(UserDefaultsTest, TypedGettersConvertAsThePhoneSystemDoes) {
    auto& d = UserDefaults::standard();
    d.set("number", 42);
    d.set("real", 0.7);
    d.set("flag", true);
    d.set("yes", "YES");
    d.set("no", "NO");
    d.set("text", "12abc");
    d.set("list", Value::array({"a", "b"}));
    d.set("token", Data{0xde, 0xad});

    EXPECT_EQ(d.string("number"), "42");
    EXPECT_EQ(d.string("real"), "0.7");
    EXPECT_EQ(d.string("flag"), "1");
    EXPECT_FALSE(d.string("list").has_value());
    EXPECT_FALSE(d.string("missing").has_value());

    EXPECT_TRUE(d.boolean("yes"));
    EXPECT_FALSE(d.boolean("no"));
    EXPECT_TRUE(d.boolean("number"));
    EXPECT_FALSE(d.boolean("missing"));

    EXPECT_EQ(d.integer("text"), 12);
    EXPECT_EQ(d.integer("real"), 0);
    EXPECT_EQ(d.floatValue("real"), 0.7f);
    EXPECT_EQ(d.integer("list"), 0);

    EXPECT_FALSE(d.array("text").has_value());
    EXPECT_EQ(d.array("list")->size(), 2u);
    EXPECT_FALSE(d.dictionary("list").has_value());
    EXPECT_EQ(d.data("token"), (Data{0xde, 0xad}));

    // A value that cannot be stored is refused; a null removes the key.
    EXPECT_FALSE(d.set("bad", Value::array({1, Value()})));
    EXPECT_FALSE(d.object("bad").has_value());
    EXPECT_TRUE(d.set("number", Value()));
    EXPECT_FALSE(d.object("number").has_value());
}

TEST_F(UserDefaultsTest, SynchronizedValuesSurviveARelaunch) {
    testsupport::TempAppHome home;
    {
        auto& d = UserDefaults::standard();
        d.registerDefaults({{"registeredOnly", 1}});
        d.set("ZiXuanGroupNameArr", Value::array({"自选", "持仓"}));
        d.set("SpeedLoadRate", double(0.7f));
        d.set("deviceToken", Data{1, 2, 3});
        ASSERT_TRUE(d.synchronize());
        d.set("unsaved", "lost at relaunch");
    }
    const std::string file = AppHome::preferences() + "/" + UserDefaults::kFileName;
    EXPECT_TRUE(files::exists(file));

    home.relaunch();
    auto& d = UserDefaults::standard();
    EXPECT_EQ(d.storedKeys(), (std::vector<std::string>{"SpeedLoadRate", "ZiXuanGroupNameArr", "deviceToken"}));
    EXPECT_EQ(d.array("ZiXuanGroupNameArr")->at(1).asString(), "持仓");
    EXPECT_EQ(d.floatValue("SpeedLoadRate"), 0.7f);
    EXPECT_EQ(d.data("deviceToken"), (Data{1, 2, 3}));
    EXPECT_FALSE(d.object("unsaved").has_value());
    EXPECT_FALSE(d.object("registeredOnly").has_value()); // registration lasts one launch

    // reload() drops what was not synchronised.
    d.set("SpeedLoadRate", 1.0);
    d.reload();
    EXPECT_EQ(d.floatValue("SpeedLoadRate"), 0.7f);
}

TEST_F(UserDefaultsTest, FailedSynchronizeLeavesThePreviousFileWhole) {
    auto& d = UserDefaults::standard();
    d.set("kept", "first");
    ASSERT_TRUE(d.synchronize());

    d.set("kept", "second");
    d.set("bulk", std::string(64 * 1024, 'x'));
    {
        testsupport::FileSizeLimit limit(4096);
        EXPECT_FALSE(d.synchronize());
    }
    UserDefaults fromDisk(d.path());
    EXPECT_EQ(fromDisk.string("kept"), "first");
    EXPECT_FALSE(fromDisk.object("bulk").has_value());

    // Unsaved changes are still there and the next synchronize writes them.
    EXPECT_TRUE(d.synchronize());
    fromDisk.reload();
    EXPECT_EQ(fromDisk.string("kept"), "second");
}

TEST_F(UserDefaultsTest, BackgroundWritesLandInOrderBeforeTheNextLaunchReads) {
    testsupport::TempAppHome home;
    {
        auto& d = UserDefaults::standard();
        d.set("SKinStyle", "NIGHT");
        d.synchronizeInBackground();
        d.set("SKinStyle", "DAY");
        d.set("SpeedLoadRate", 0.5);
        d.synchronizeInBackground();
    }
    home.relaunch();
    auto& d = UserDefaults::standard();
    EXPECT_EQ(d.string("SKinStyle"), "DAY");
    EXPECT_EQ(d.real("SpeedLoadRate"), 0.5);
}

TEST_F(UserDefaultsTest, ABackgroundWriteKeepsTheValuesOfItsCall) {
    auto& d = UserDefaults::standard();
    d.set("kept", "first");
    d.set("list", Value::array({"a", "b"}));
    d.synchronizeInBackground();
    // Changed before the queue's turn and never synchronised: the file must not see these.
    d.set("kept", "second");
    d.set("list", Value::array({"c"}));
    d.reload();
    EXPECT_EQ(d.string("kept"), "first");
    ASSERT_TRUE(d.array("list").has_value());
    EXPECT_EQ(d.array("list")->size(), 2u);
}

TEST_F(UserDefaultsTest, AFailedBackgroundWriteIsReportedAndLeftToTheNextSynchronize) {
    auto& d = UserDefaults::standard();
    d.set("kept", "first");
    ASSERT_TRUE(d.synchronize());

    d.set("kept", "second");
    d.set("bulk", std::string(64 * 1024, 'x'));
    {
        testsupport::FileSizeLimit limit(4096);
        d.synchronizeInBackground();
        EXPECT_FALSE(d.synchronize());
    }
    UserDefaults fromDisk(d.path());
    EXPECT_EQ(fromDisk.string("kept"), "first");

    EXPECT_TRUE(d.synchronize());
    fromDisk.reload();
    EXPECT_EQ(fromDisk.string("kept"), "second");
}

TEST_F(UserDefaultsTest, UnreadableFileCountsAsEmpty) {
    const std::string path = AppHome::preferences() + "/broken.plist";
    ASSERT_TRUE(files::writeAtomically(path, std::string_view("<plist><dict><key>a")).ok());
    UserDefaults d(path);
    EXPECT_TRUE(d.storedKeys().empty());
    d.set("a", 1);
    EXPECT_TRUE(d.synchronize());
    EXPECT_EQ(UserDefaults(path).integer("a"), 1);
}

namespace {

Value nestedArrays(int depth) {
    Value v = Value::array({});
    for (int i = 0; i < depth; ++i) v = Value::array({v});
    return v;
}

} // namespace

// A value the file cannot hold as it is would make every later write of the whole file fail.
TEST_F(UserDefaultsTest, AValueTheFileCannotHoldIsRefusedAndLaterChangesStillPersist) {
    testsupport::TempAppHome home;
    auto& d = UserDefaults::standard();
    d.set("siteName", "甲");
    ASSERT_TRUE(d.synchronize());

    struct Case {
        const char* what;
        std::string key;
        Value value;
    } refused[] = {
        {"a text with a NUL", "siteName", Value(std::string("甲\0乙", 7))},
        {"a NUL in a list's text", "ZiXuanGroupNameArr", Value::array({"自选", std::string("自\0选", 7)})},
        {"a NUL in a dictionary's key", "actionDataDic", Value(ValueDictionary{{std::string("ti\0tle", 6), 1}})},
        {"a key with a NUL", std::string("site\0Name", 9), Value("乙")},
        {"a text that is not UTF-8", "siteName", Value(std::string("\xff\xfe"))},
        {"a date that is no time", "noticeDate", Value(Date{std::nan("")})},
        {"nesting deeper than reading accepts", "deep", nestedArrays(600)},
    };
    for (const auto& c : refused) {
        EXPECT_FALSE(d.set(c.key, c.value)) << c.what;
        EXPECT_FALSE(d.object(c.key) && *d.object(c.key) == c.value) << c.what;
    }
    EXPECT_EQ(d.string("siteName"), "甲");
    EXPECT_TRUE(d.set("nested", nestedArrays(400)));

    d.set("RefreshTimer", 3);
    EXPECT_TRUE(d.synchronize());
    home.relaunch();
    auto& again = UserDefaults::standard();
    EXPECT_EQ(again.integer("RefreshTimer"), 3);
    EXPECT_EQ(again.string("siteName"), "甲");
    EXPECT_EQ(again.object("nested"), nestedArrays(400));
    EXPECT_EQ(again.storedKeys(), (std::vector<std::string>{"RefreshTimer", "nested", "siteName"}));
}

TEST_F(UserDefaultsTest, AValueThatCannotBeWrittenBackIsLeftOutOfAFileWrittenElsewhere) {
    // A binary list whose text "中文" becomes "中" and a NUL (a UTF-16 text, which the reader takes whole).
    auto bytes = plist::writeBinary(Value(ValueDictionary{{"station", "中文"}, {"kept", "yes"}}));
    ASSERT_TRUE(bytes.ok());
    const Data wen = {0x4E, 0x2D, 0x65, 0x87};
    auto at = std::search(bytes->begin(), bytes->end(), wen.begin(), wen.end());
    ASSERT_NE(at, bytes->end());
    at[2] = at[3] = 0;
    const std::string path = AppHome::preferences() + "/elsewhere.plist";
    ASSERT_TRUE(files::writeAtomically(path, *bytes).ok());
    ASSERT_EQ((*plist::readFile(path))["station"].asString(), std::string("中\0", 4));

    UserDefaults d(path);
    EXPECT_EQ(d.storedKeys(), std::vector<std::string>{"kept"});
    d.set("RefreshTimer", 3);
    EXPECT_TRUE(d.synchronize());
    UserDefaults fromDisk(path);
    EXPECT_EQ(fromDisk.integer("RefreshTimer"), 3);
    EXPECT_EQ(fromDisk.string("kept"), "yes");
}
