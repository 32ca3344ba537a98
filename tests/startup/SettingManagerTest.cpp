#include "startup/assembly/AppAssembly.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/SettingSeams.h"

#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/Keychain.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/PropertyList.h"
#include "platform/core/UserDefaults.h"
#include "skin/NUV_Skin.h"
#include "support/CrashPoints.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

using platform::Value;

namespace {

// The keychain dictionary the store names from the resources' "CPID".
const std::string kDicName = "com.nuv.2001.keyChain.519";

// Keeps the last value saved under each key, so a test can compare everything the store handed
// over with one expected map.
class RecordingTradeData : public TradeDataSeam {
public:
    void saveTradeValue(const std::string& value, const std::string& key) override { saved[key] = value; }
    std::map<std::string, std::string> saved;
};

// Starts at -1, which no test sets as a type, so any other number shows that a type was handed to
// this holder.
class FakeSkinType : public SkinTypeSeam {
public:
    void setSkinType(int64_t t) override { type = t; }
    int64_t skinType() const override { return type; }
    int64_t type = -1;
};

// A resources folder of the test's own, in place of the app's for as long as it lives.
class FixtureBundle {
public:
    // The old path is read in the initializer list, before the body replaces it; the other way
    // round the destructor would restore the temporary folder. That destructor runs before folder_
    // is destroyed, so the main bundle stops pointing at the folder first.
    FixtureBundle() : previous_(platform::Bundle::main()->bundlePath()) {
        platform::Bundle::setMainBundlePath(folder_.path());
    }
    ~FixtureBundle() { platform::Bundle::setMainBundlePath(previous_); }

    // The helper returns void because the ASSERT macros need that. A failed one leaves only this
    // function, and the calling test goes on with the failure recorded.
    void write(const std::string& name, const std::string& content) const {
        auto path = folder_.path() + "/" + name;
        // The name may hold a subfolder: for "trade/config.txt" the cut at the last slash makes
        // the "trade" folder first. A plain name is cut at the slash added above, which gives the
        // bundle folder itself.
        auto slash = path.rfind('/');
        ASSERT_TRUE(platform::files::createDirectories(path.substr(0, slash)).ok());
        ASSERT_TRUE(platform::files::writeAtomically(path, content).ok());
    }
    void writePlist(const std::string& name, const Value& value) const {
        auto xml = platform::plist::writeXML(value);
        ASSERT_TRUE(xml.ok());
        write(name, *xml);
    }

private:
    testsupport::TempFolder folder_;
    std::string previous_;
};

// gtest builds a new fixture object for each test, so tradeData starts empty and keychain starts
// unset every time.
class SettingStore : public testing::Test {
protected:
    static platform::UserDefaults& defaults() { return platform::UserDefaults::standard(); }
    static void store(const std::string& key, Value value) {
        defaults().set(key, std::move(value));
        // Written out at once, because a launch makes the stores read their files anew.
        defaults().synchronize();
    }
    // Sees stored values only, not defaults: a key that merely has a default gives nullopt. Tests
    // use this to tell a removed value from one that happens to equal its default.
    static std::optional<Value> stored(const std::string& key) {
        auto values = defaults().storedValues();
        auto it = values.find(key);
        if (it == values.end()) return std::nullopt;
        return it->second;
    }
    // A start of the app in the current home: the stores read their files anew. The test's stand-ins are part of
    // the launch's wiring, in before the app's assembly opens the store.
    std::shared_ptr<NUV_SettingManager> launch() {
        platform::LaunchScope::setAssembly([this] {
            assembleApp([this] {
                SettingSeams::installTradeData(tradeData);
                // The member is read when this wiring runs, so a test that wants its own
                // dictionary has to set keychain before it calls launch().
                if (keychain) SettingSeams::installKeychainDic(keychain);
            });
        });
        // The root stays the same folder, so stored values remain, but setting it ends the current
        // launch: shareInstance() below returns a new store instead of the previous one.
        platform::AppHome::setRoot(platform::AppHome::root());
        installAppAssembly();
        return NUV_SettingManager::shareInstance();
    }
    // A start after the launch controller has handed over once.
    std::shared_ptr<NUV_SettingManager> launchNotFirstOpen() {
        // The app's resources turn this flag on, which would start the first-open clean-up and
        // remove seeds such as "UserPassword". The stored false overrides that, and it stays in
        // the home, so a later plain launch() there is no first open either.
        store(NUV_SettingKeys::kFisrtOpenApp, Value(false));
        return launch();
    }
    // Reads the keychain directly instead of asking the manager, so it shows what was really kept.
    // A missing dictionary and a missing key both give nullopt. The value is copied out because
    // the pointer belongs to the local dictionary.
    static std::optional<Value> keychainEntry(const std::string& key) {
        auto dic = platform::Keychain::standard().get(kDicName, kDicName);
        if (!dic) return std::nullopt;
        const Value* value = dic->find(key);
        return value ? std::optional<Value>(*value) : std::nullopt;
    }

    std::shared_ptr<RecordingTradeData> tradeData = std::make_shared<RecordingTradeData>();
    std::shared_ptr<KeychainDicSeam> keychain; // the default dictionary unless a test sets one
};

// Only "1" and "2" lead to a list of their own. An absent status, an unknown number and a text
// that is no number all end at the same list as "0".
TEST_F(SettingStore, EnvironmentStatusChoosesThePropertyList) {
    struct Case {
        std::optional<std::string> status;
        const char* siteName;
        const char* hotline;
    } cases[] = {
        {std::nullopt, "本地开发站", "95500"}, {"0", "本地开发站", "95500"}, {"1", "本地开发站SIT", "95501"},
        {"2", "本地开发站UAT", "95502"},       {"3", "本地开发站", "95500"}, {"-1", "本地开发站", "95500"},
        {"uat", "本地开发站", "95500"},
    };
    for (const auto& c : cases) {
        testsupport::TempAppHome home;
        if (c.status) store(NUV_SettingKeys::kAppENVStatus, Value(*c.status));
        auto settings = launchNotFirstOpen();
        SCOPED_TRACE(c.status.value_or("(none)"));
        EXPECT_EQ(settings->sSiteName, c.siteName);
        EXPECT_EQ(settings->sServiceHotline, c.hotline);
        EXPECT_EQ(settings->sSiteIP, "http://127.0.0.1:8686/");
        // The status comes back as it was stored, even when it chose nothing: "uat" loads the
        // hotline 95500 but still reads "uat". With nothing stored the answer is "0".
        EXPECT_EQ(settings->getAppENVStatus(), c.status.value_or("0"));
    }
}

TEST_F(SettingStore, StoredValuesSitOverTheDefaultsAndSurviveARelaunch) {
    auto settings = launchNotFirstOpen();
    EXPECT_EQ(settings->nRefreshTimer, 5);
    EXPECT_EQ(settings->sConfigMode, "online");
    EXPECT_EQ(settings->StationLoadRange, (NUV_StationLoadRange{0, 80}));
    // The 5 above comes from the defaults, and loading it must not store it. Otherwise a later
    // change of the shipped default would be hidden by the copy.
    EXPECT_FALSE(stored(NUV_SettingKeys::kRefreshTimer));

    // Assigning the field changes the object in memory; the write by key is what lets the next
    // launch see 30.
    settings->nRefreshTimer = 30;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kRefreshTimer);
    settings->sConfigMode = "beta";
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kConfigMode);

    auto again = launch();
    EXPECT_EQ(again->nRefreshTimer, 30);
    EXPECT_EQ(again->sConfigMode, "beta");
    EXPECT_EQ(again->nTradeTimeout, 10); // still the environment's default

    // Writing an empty text removes the stored value, so the default shows again.
    again->sConfigMode.clear();
    again->writeUserDefaultDataWithKey(NUV_SettingKeys::kConfigMode);
    EXPECT_FALSE(stored(NUV_SettingKeys::kConfigMode));
    EXPECT_EQ(launch()->sConfigMode, "online");
}

// Sets fields of several kinds, writes each under its key, then checks both the stored form and
// what a relaunch reads back. The range is the one that changes form: {40, 60} is stored as the
// text "40,60" and parsed again on loading.
TEST_F(SettingStore, PerKeyWriteStoresEachKindAsTheKeyAsks) {
    auto settings = launchNotFirstOpen();
    settings->bCodeListFromLocal = false;
    settings->writeUserDefaultDataWithKey("LocalCodeList");
    settings->adInfoId = 42;
    settings->writeUserDefaultDataWithKey("UpdateZiXuanGuId");
    settings->StationLoadRange = {40, 60};
    settings->writeUserDefaultDataWithKey("StationLoadRange");
    settings->fSpeedLoadRate = 0.7;
    settings->writeUserDefaultDataWithKey("SpeedLoadRate");
    settings->sAvatar = "head.png";
    settings->writeUserDefaultDataWithKey("UserHeadImageUrlForTelRegister");
    settings->ziXuanGroupNameArr = {Value("自选"), Value("持仓")};
    settings->writeUserDefaultDataWithKey("ZiXuanGroupNameArr");

    EXPECT_EQ(stored("LocalCodeList"), Value(false));
    EXPECT_EQ(stored("UpdateZiXuanGuId"), Value(42));
    EXPECT_EQ(stored("StationLoadRange"), Value("40,60"));
    EXPECT_EQ(stored("UserHeadImageUrlForTelRegister"), Value("head.png"));

    auto again = launch();
    EXPECT_FALSE(again->bCodeListFromLocal);
    EXPECT_EQ(again->adInfoId, 42);
    EXPECT_EQ(again->StationLoadRange, (NUV_StationLoadRange{40, 60}));
    // Kept at single precision: the float nearest to 0.7, not the double.
    EXPECT_EQ(again->fSpeedLoadRate, double(0.7f));
    EXPECT_NE(again->fSpeedLoadRate, 0.7);
    EXPECT_EQ(again->ziXuanGroupNameArr, (platform::ValueArray{Value("自选"), Value("持仓")}));
}

TEST_F(SettingStore, SiteAddressWritesItsNameAndUnknownKeysStoreNothing) {
    store("siteName", Value("old name"));
    auto settings = launchNotFirstOpen();
    settings->sSiteIP = "http://10.0.0.1:8686/";
    // The write for "siteIP" covers the name too. As the name is now empty, the stored "old name"
    // is removed, following the rule that writing an empty text deletes the value.
    settings->sSiteName.clear();
    settings->writeUserDefaultDataWithKey("siteIP");
    EXPECT_EQ(stored("siteIP"), Value("http://10.0.0.1:8686/"));
    EXPECT_FALSE(stored("siteName"));

    // The whole set of stored values is compared, so the two writes below may neither add, change
    // nor remove anything. "CPID" has a field but is not stored by this call, just like a key
    // nobody knows.
    auto before = defaults().storedValues();
    settings->sCPID = "9999";
    settings->writeUserDefaultDataWithKey("CPID");
    settings->writeUserDefaultDataWithKey("NoSuchKey");
    EXPECT_EQ(defaults().storedValues(), before);
}

TEST_F(SettingStore, LoadParticulars) {
    // A "StationLoadRange" text without a comma leaves the range as it was.
    store("StationLoadRange", Value("40"));
    // The phone registration's head image replaces the profile's avatar, also when it is absent.
    store("Avatar", Value("avatar.png"));
    // A value that is no array gives an empty group list.
    store("ZiXuanGroupNameArr", Value("not a list"));
    // "Object" keys take a stored number as its text.
    store("NoticeDate", Value(20261216));
    auto settings = launchNotFirstOpen();
    // The stored "40" hides the default, which gives {0, 80} elsewhere. Without a comma it sets
    // nothing, so the range keeps its starting {0, 0} instead of falling back to that default.
    EXPECT_EQ(settings->StationLoadRange, (NUV_StationLoadRange{0, 0}));
    EXPECT_EQ(settings->sAvatar, "");
    EXPECT_TRUE(settings->ziXuanGroupNameArr.empty());
    EXPECT_EQ(settings->noticeDate, "20261216");
    EXPECT_EQ(settings->receivedMsgCount, 0);
    EXPECT_TRUE(settings->bSupportSwitchRZRQ);

    store("UserHeadImageUrlForTelRegister", Value("phone.png"));
    EXPECT_EQ(launch()->sAvatar, "phone.png");
}

// A stored version wins over the one in the package: 2.1.0 beats 1.0.3. Without a stored one the
// package's version is taken, and an empty version, a missing file or a text that is no JSON all
// end at "0".
TEST_F(SettingStore, H5VersionFallsBackToTheShippedTradePackage) {
    struct Case {
        std::optional<std::string> configTxt;
        std::optional<std::string> storedVersion;
        const char* expected;
    } cases[] = {
        {R"({"version":"1.0.3"})", std::nullopt, "1.0.3"},
        {R"({"version":""})", std::nullopt, "0"},
        {std::nullopt, std::nullopt, "0"},
        {"not json", std::nullopt, "0"},
        {R"({"version":"1.0.3"})", "2.1.0", "2.1.0"},
    };
    for (const auto& c : cases) {
        testsupport::TempAppHome home;
        FixtureBundle bundle;
        // The flag comes from the list here instead of from a stored value, so the launch is no
        // first open although the home is new.
        bundle.writePlist("setting.plist", Value::dictionary({{"FisrtOpenApp", Value(false)}}));
        if (c.configTxt) bundle.write("trade/config.txt", *c.configTxt);
        if (c.storedVersion) store("localH5VersionNum", Value(*c.storedVersion));
        SCOPED_TRACE(c.configTxt.value_or("(no file)"));
        EXPECT_EQ(launch()->localH5VersionNum, c.expected);
    }
}

// With no list to read, texts are empty, numbers are 0 and the first-open flag is false, so no
// clean-up runs. The two versions are the exception: they fall back to "0", not to an empty text.
TEST_F(SettingStore, MissingEnvironmentListLeavesEmptyValuesAndFallbacks) {
    FixtureBundle bundle; // no property lists at all
    auto settings = launch();
    EXPECT_EQ(settings->sSiteIP, "");
    EXPECT_FALSE(settings->bFisrtOpenApp);
    EXPECT_EQ(settings->sVersionNum, "0");
    EXPECT_EQ(settings->localH5VersionNum, "0");
    EXPECT_EQ(settings->nRefreshTimer, 0);
}

TEST_F(SettingStore, FirstOpenCleanUpTakesOverOldValuesAndKeepsOnlyTheKeptKeys) {
    // The seeds are of three kinds: keys the clean-up removes, keys it keeps, and old account data
    // that it also hands to the trade data seam. Some belong to two, such as "TradeZHList", which
    // is kept and handed over.
    store("AppENVStatus", Value("0"));
    store("nuv_JPushAlias", Value("alias"));
    store("RefreshTimeChanged", Value(true));
    store("KeyBoardVersion", Value(7));
    store("RefreshTimer", Value(30));
    store("UserName", Value("old user"));
    store("UserPassword", Value("old password"));
    store("ZiXuanCode", Value("600000"));
    store("TradeZHList", Value("x=1001,y=1002"));
    store("KHBS", Value("1001"));

    auto settings = launch(); // the resources say "FisrtOpenApp" YES
    ASSERT_TRUE(settings->bFisrtOpenApp);
    for (const char* gone :
         {"AppENVStatus", "nuv_JPushAlias", "RefreshTimeChanged", "KeyBoardVersion", "UserPassword", "ZiXuanCode"})
        EXPECT_FALSE(stored(gone)) << gone;
    for (const char* kept : {"RefreshTimer", "UserName", "TradeZHList", "KHBS"}) EXPECT_TRUE(stored(kept)) << kept;
    // The old values must be taken into these fields before the stored keys go: the password and
    // the codes are no longer stored at this point, yet the fields still hold them.
    EXPECT_EQ(settings->sOldUserName, "old user");
    EXPECT_EQ(settings->sOldUserPassword, "old password");
    EXPECT_EQ(settings->sOldZiXuanCodes, "600000");
    EXPECT_EQ(settings->sSiteIP, "http://127.0.0.1:8686/"); // registered defaults are untouched

    // "x=1001,y=1002" becomes the JSON array and "KHBS" is passed on as it is. Nothing was seeded
    // for the two rzrq keys, so they are saved as empty texts. Comparing the full map also shows
    // that no other key is saved.
    std::map<std::string, std::string> expected = {
        {"ptjyLszhList", R"(["1001","1002"])"}, {"rzrqLszhList", ""}, {"ptjyJZZH", "1001"}, {"rzrqJZZH", ""}};
    EXPECT_EQ(tradeData->saved, expected);
}

// Items are split at commas and the part after "=" is kept, with quotes escaped for JSON. A text
// without a usable first item gives "[]", while an empty text stays empty and does not become an
// empty array.
TEST_F(SettingStore, OldAccountListsBecomeJsonArraysOfTheAccounts) {
    struct Case {
        const char* old;
        const char* expected;
    } cases[] = {
        {"x=1001,y=1002", R"(["1001","1002"])"},
        {"a=1,b,c=3", R"(["1"])"}, // the list ends at the first item without "="
        {"b", "[]"},
        {"", ""},
        {R"(q=12"3)", R"(["12\"3"])"},
    };
    for (const auto& c : cases) {
        testsupport::TempAppHome home;
        // The recorder belongs to the fixture and outlives the home of each pass, so it is emptied
        // here; a result from the previous case could otherwise pass for this one's.
        tradeData->saved.clear();
        store("RZRQZHList", Value(c.old));
        // A plain launch on purpose: the lists are converted during the first-open clean-up, which
        // launchNotFirstOpen() would skip.
        launch();
        EXPECT_EQ(tradeData->saved["rzrqLszhList"], c.expected) << c.old;
    }
}

TEST_F(SettingStore, EnvironmentSwitchDropsTheEnvironmentKeysAndReloads) {
    const char* environmentKeys[] = {"CPID",
                                     "519SoftType",
                                     "AppId",
                                     "siteIP",
                                     "siteName",
                                     "httpsPort",
                                     "siteFunCode",
                                     "WXAppID",
                                     "downOpenAppUrlPath",
                                     "openAppUrlScheme",
                                     "ServiceHotline",
                                     "ServiceAccountCode",
                                     "BaiduMobAppKey",
                                     "KzhangTingAddress"};
    // Every environment key gets a stored value of its own that differs from the shipped ones, so
    // it is visible whether the switch removed it. "RefreshTimer" is the control: it belongs to no
    // environment and has to stay.
    for (const char* key : environmentKeys) store(key, Value(std::string("mine-") + key));
    store("RefreshTimer", Value(30));
    auto settings = launchNotFirstOpen();
    EXPECT_EQ(settings->getAppENVStatus(), "0");

    settings->changeAppENVWithStat("0"); // the same environment: nothing happens
    EXPECT_EQ(settings->sSiteIP, "mine-siteIP");
    EXPECT_FALSE(stored("AppENVStatus"));

    // A real switch removes the stored environment values and loads the new list into the same
    // object. The checks below read the old pointer, with no relaunch between, and find the
    // hotline 95502.
    settings->changeAppENVWithStat("2");
    for (const char* key : environmentKeys) EXPECT_FALSE(stored(key)) << key;
    EXPECT_EQ(stored("RefreshTimer"), Value(30));
    EXPECT_EQ(settings->getAppENVStatus(), "2");
    EXPECT_EQ(settings->sSiteName, "本地开发站UAT");
    EXPECT_EQ(settings->sServiceHotline, "95502");
    EXPECT_EQ(settings->nRefreshTimer, 30);

    // This value is only in memory and serves as a marker. A reload would put 95502 back, so its
    // survival shows that switching to the current environment returns without loading.
    settings->sServiceHotline = "mine";
    settings->changeAppENVWithStat("2");
    EXPECT_EQ(settings->sServiceHotline, "mine");
    // The status itself was stored by the switch, so a relaunch picks the same environment.
    EXPECT_EQ(launch()->sSiteName, "本地开发站UAT");
}

TEST_F(SettingStore, IdentifiersLiveInTheKeychainAndSurviveARelaunch) {
    auto settings = launchNotFirstOpen();
    EXPECT_EQ(settings->sIdentifierId(), "");
    settings->setSIdentifierId("13800000000");
    settings->setSIdentifierPass("sign-token-secret");
    EXPECT_EQ(keychainEntry("nuv_IdentifierId"), Value("13800000000"));

    auto again = launch();
    EXPECT_EQ(again->sIdentifierId(), "13800000000");
    EXPECT_EQ(again->sIdentifierPass(), "sign-token-secret");
    // The secret never reaches the user defaults.
    auto prefs = platform::files::readText(defaults().path());
    ASSERT_TRUE(prefs);
    EXPECT_EQ(prefs->find("sign-token-secret"), std::string::npos);
    EXPECT_EQ(prefs->find("13800000000"), std::string::npos);

    // An empty identifier deletes its keychain entry instead of keeping an empty one, and it
    // leaves the other identifier alone, as the third launch shows.
    again->setSIdentifierId("");
    EXPECT_FALSE(keychainEntry("nuv_IdentifierId"));
    auto third = launch();
    EXPECT_EQ(third->sIdentifierId(), "");
    EXPECT_EQ(third->sIdentifierPass(), "sign-token-secret");
}

TEST_F(SettingStore, ALaunchKilledAtAnyPointKeepsTheUserSignedIn) {
    auto settings = launchNotFirstOpen();
    settings->setSIdentifierId("13800000000");
    settings->setSIdentifierPass("sign-token-secret");
    // A launch writes nothing when the identifiers are stored already, and never writes them in two steps.
    testsupport::forEachCrashPoint([] {}, [&] { launch(); },
                                   [&](int point) {
                                       // Judged through a fresh launch, not through the store
                                       // whose start was cut off, so only what had reached storage
                                       // counts. Both values must be there: one without the other
                                       // would leave the user half signed in.
                                       auto again = launch();
                                       EXPECT_EQ(again->sIdentifierId(), "13800000000") << "killed at change " << point;
                                       EXPECT_EQ(again->sIdentifierPass(), "sign-token-secret")
                                           << "killed at change " << point;
                                   });
}

TEST_F(SettingStore, FirstOpenForgetsTheUserUnlessInstalledOverAnEarlierCopy) {
    for (bool coverInstall : {false, true}) {
        testsupport::TempAppHome home;
        auto settings = launchNotFirstOpen();
        settings->setSIdentifierId("13800000000");
        settings->setSIdentifierPass("token");

        // The identifiers were set on a start that was no first open. Turning the flag on now
        // makes the next launch a first open that finds them in place, and "CoverInstall" alone
        // decides whether they stay.
        store("FisrtOpenApp", Value(true));
        store("CoverInstall", Value(coverInstall));
        auto again = launch();
        SCOPED_TRACE(coverInstall ? "cover install" : "new install");
        EXPECT_EQ(again->sIdentifierId(), coverInstall ? "13800000000" : "");
        EXPECT_EQ(again->sIdentifierPass(), coverInstall ? "token" : "");
        // Asks the keychain as well as the manager: on a new install the entries themselves have
        // to be gone, not just hidden from the getters.
        EXPECT_EQ(keychainEntry("nuv_IdentifierId").has_value(), coverInstall);
        EXPECT_EQ(keychainEntry("nuv_IdentifierPass").has_value(), coverInstall);
    }
}

TEST_F(SettingStore, RegistrationWriteStoresTheGroupAndReStoresTheIdentifiers) {
    store("UserName", Value("old user"));
    store("UserPassword", Value("old password"));
    auto settings = launchNotFirstOpen();
    settings->setSIdentifierPass("token"); // no identifier yet: the write leaves keychain and old keys alone
    settings->registerSuccessWriteUserDefaultData();
    EXPECT_TRUE(stored("UserName"));
    EXPECT_TRUE(stored("UserPassword"));
    EXPECT_FALSE(keychainEntry("nuv_IdentifierId"));
    EXPECT_EQ(keychainEntry("nuv_IdentifierPass"), Value("token"));

    // With an identifier set, the same write now goes further: it also removes the old "UserName"
    // and "UserPassword", which the first call left in place.
    settings->setSIdentifierId("13800000000");
    settings->sUserId = "u1";
    settings->sUserName = "nick";
    settings->sMobileId = "13800000000";
    settings->realName = "张三";
    settings->weboID = "wb";
    // The group holds more than the user's profile. The hotline, the notice date and the range
    // also come back after the relaunch without a write by key, the hotline as 95599 in place of
    // the shipped 95500.
    settings->sServiceHotline = "95599";
    settings->noticeDate = "20261215";
    settings->StationLoadRange = {10, 20};
    settings->registerSuccessWriteUserDefaultData();
    EXPECT_FALSE(stored("UserName"));
    EXPECT_FALSE(stored("UserPassword"));
    EXPECT_FALSE(stored("FundId")); // holds nothing: removed

    auto again = launch();
    EXPECT_EQ(again->sIdentifierId(), "13800000000");
    EXPECT_EQ(again->sUserId, "u1");
    EXPECT_EQ(again->sUserName, "nick");
    EXPECT_EQ(again->realName, "张三");
    EXPECT_EQ(again->weboID, "wb");
    EXPECT_EQ(again->sServiceHotline, "95599");
    EXPECT_EQ(again->noticeDate, "20261215");
    EXPECT_EQ(again->StationLoadRange, (NUV_StationLoadRange{10, 20}));
    EXPECT_FALSE(again->bFisrtOpenApp);
}

TEST_F(SettingStore, LogoutClearsTheSignedInStateAndTheStoredProfile) {
    auto settings = launchNotFirstOpen();
    settings->setSIdentifierId("13800000000");
    settings->setSIdentifierPass("token");
    settings->nUserId = 7;
    settings->sUserName = "nick";
    settings->sMobileId = "13800000000";
    settings->sFundId = "F100";
    settings->realName = "张三";
    settings->wechatID = "wx";
    settings->weboID = "wb";
    settings->sName = "phone name";
    settings->bdZJZH = "F100";
    settings->registerSuccessWriteUserDefaultData();
    settings->writeUserDefaultDataWithKey("UserNameForTelRegister");

    // Logout has to reach three places: the fields in memory, the keychain entries and the stored
    // profile. The first two are checked right away, the third through a relaunch, which would
    // load a profile left behind.
    settings->logoutAccountAndClearCookie();
    EXPECT_EQ(settings->sIdentifierId(), "");
    EXPECT_EQ(settings->sIdentifierPass(), "");
    EXPECT_FALSE(keychainEntry("nuv_IdentifierId"));
    EXPECT_FALSE(keychainEntry("nuv_IdentifierPass"));
    EXPECT_EQ(settings->nUserId, 0);
    EXPECT_EQ(settings->sUserName, "");
    EXPECT_EQ(settings->sFundId, "");
    EXPECT_EQ(settings->bdZJZH, "");
    // Logout clears chosen fields, not all of them: weboID and the name from the phone
    // registration stay as they were.
    EXPECT_EQ(settings->weboID, "wb");
    EXPECT_EQ(settings->sName, "phone name");

    // The next start does not show the previous user.
    auto again = launch();
    EXPECT_EQ(again->sIdentifierId(), "");
    EXPECT_EQ(again->sUserName, "");
    EXPECT_EQ(again->sMobileId, "");
    EXPECT_EQ(again->sFundId, "");
    EXPECT_EQ(again->realName, "");
    // Absent, not an empty text: this field keeps the two apart.
    EXPECT_EQ(again->wechatID, std::nullopt);
}

TEST_F(SettingStore, TheWeChatBindingKeepsAbsentApartFromEmptyAcrossALaunch) {
    struct Case {
        std::optional<std::string> stored;
    };
    // All passes share one home, so each write has to replace what the pass before left. Were the
    // empty text removed on writing, as happens with sConfigMode, it would come back as nullopt
    // and fail the second pass. No identifier is set, so the group is stored without one too.
    for (const auto& c : {Case{std::nullopt}, Case{std::string()}, Case{std::string("uW1")}}) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        auto settings = launchNotFirstOpen();
        settings->wechatID = c.stored;
        settings->registerSuccessWriteUserDefaultData();
        EXPECT_EQ(launch()->wechatID, c.stored);
    }
}

TEST_F(SettingStore, VersionTextsJoinShortVersionBuildStampAndSoftType) {
    FixtureBundle bundle;
    bundle.writePlist("Info.plist", Value::dictionary({{"CFBundleShortVersionString", Value("3.2.0")}}));
    bundle.writePlist("setting.plist", Value::dictionary({{"519SoftType", Value("1")}}));
    bundle.write("buildTime.txt", "b12");
    auto settings = launch();
    EXPECT_EQ(settings->getVersionDate(), "b12");
    // Short version, build stamp and soft type are joined with dots: "3.2.0", "b12" and "1" give
    // "3.2.0.b12.1".
    EXPECT_EQ(settings->getVersionInformation(), "3.2.0.b12.1");
    EXPECT_EQ(NUV_SettingManager::getVersionTime(), "2321");

    // The file is removed while the store is alive, and the next call notices: the stamp is read
    // on each call, not kept from the launch. The joined text then puts "0" in its place, giving
    // "3.2.0.0.1".
    ASSERT_TRUE(platform::files::removeItem(platform::Bundle::main()->bundlePath() + "/buildTime.txt").ok());
    EXPECT_FALSE(settings->getVersionDate());
    EXPECT_EQ(settings->getVersionInformation(), "3.2.0.0.1");
}

TEST_F(SettingStore, AppResourcesCarryABuildStamp) {
    auto stamp = launch()->getVersionDate();
    ASSERT_TRUE(stamp);
    EXPECT_FALSE(stamp->empty());
    EXPECT_EQ(stamp->find('\n'), std::string::npos); // used untrimmed inside the version text
}

TEST_F(SettingStore, DeviceIdentifierIsKeptInTheKeychainDictionary) {
    auto settings = launchNotFirstOpen();
    std::string udid = settings->sUDID();
    EXPECT_FALSE(udid.empty());
    // By the time sUDID() has returned, its value is in the keychain. The relaunch has to find
    // that entry and not make up a new identifier.
    EXPECT_EQ(keychainEntry("com.nuv.2001.uuid"), Value(udid));
    EXPECT_EQ(launch()->sUDID(), udid);
}

TEST_F(SettingStore, TerminalTextIsRebuiltAfterTheIdentifierChanges) {
    // Stores nothing and finds nothing, so the identifier in the built text can only come from
    // what the manager holds in memory. Its purpose is the counter, which goes up each time the
    // terminal text is built.
    class CountingKeychainDic : public KeychainDicSeam {
    public:
        void nuv_setKeyChainDicName(const std::string&, const std::string&) override {}
        std::optional<Value> nuv_keyChainDic() override { return {}; }
        std::optional<Value> nuv_getValueFromKeyChainDicWithKey(const std::string&) override { return {}; }
        void nuv_addValueToKeyChainDic(const Value&, const std::string&) override {}
        void nuv_deleteValueFromKeyChainDicWithKey(const std::string&) override {}
        std::string nuv_tradeUDID() override { return "uuid"; }
        std::string nuv_tradeWLDZ(const std::string& id, const std::string&) override {
            ++builds;
            return id + ",000000";
        }
        int builds = 0;
    };
    auto counting = std::make_shared<CountingKeychainDic>();
    keychain = counting;
    auto settings = launchNotFirstOpen();
    settings->setSIdentifierId("138");
    EXPECT_EQ(settings->sWLDZ(), "138,000000");
    EXPECT_EQ(settings->sWLDZ(), "138,000000");
    // Two reads, one build: the text is kept after the first. Setting another identifier below
    // must drop the kept text, or "138" would still be shown; the count of 2 confirms one rebuild.
    EXPECT_EQ(counting->builds, 1);
    settings->setSIdentifierId("139");
    EXPECT_EQ(settings->sWLDZ(), "139,000000");
    EXPECT_EQ(counting->builds, 2);
}

TEST_F(SettingStore, AccountOpeningPageDefaultsToTheSetting) {
    auto settings = launchNotFirstOpen();
    EXPECT_EQ(settings->sOpenAccountVideoAuth(), "http://127.0.0.1:8686/kh/qrcode.html?appType=ios&urlflag=qrcode");
    settings->setSOpenAccountVideoAuth("http://127.0.0.1:8686/kh/video?appType=ios");
    EXPECT_EQ(settings->sOpenAccountVideoAuth(), "http://127.0.0.1:8686/kh/video?appType=ios");
}

TEST_F(SettingStore, TheAccountOpeningKeyIsASettingOfEveryEnvironment) {
    // The files are read directly because a launch follows one environment status at a time and
    // would not reveal a key that is absent from another list.
    for (const char* list : {"setting", "setting_sit", "setting_uat"}) {
        auto path = platform::Bundle::main()->pathForResource(list, "plist");
        ASSERT_TRUE(path) << list;
        auto values = platform::plist::readFile(*path);
        ASSERT_TRUE(values.ok()) << list;
        EXPECT_EQ(values.value()["OpenAccountAccessKey"], Value("org.vqn.tmbw")) << list;
    }
    auto settings = launchNotFirstOpen();
    EXPECT_EQ(settings->sOpenAccountAccessKey(), "org.vqn.tmbw");
}

TEST_F(SettingStore, PushAliasIsStoredAtOnce) {
    auto settings = launchNotFirstOpen();
    EXPECT_EQ(settings->alias(), "");
    // No write by key follows: unlike a plain field, the setter stores the alias itself, and an
    // empty alias removes it again.
    settings->setAlias("device-alias");
    EXPECT_EQ(launch()->alias(), "device-alias");
    settings->setAlias("");
    EXPECT_FALSE(stored("nuv_JPushAlias"));
}

TEST_F(SettingStore, NumberedSkinTypeGoesThroughTheSkinEngine) {
    store("SKin", Value(1));
    auto settings = launchNotFirstOpen();
    EXPECT_EQ(NUV_Skin::skinType(), 1);
    // Changed in the skin engine, not in the store, and the write still saves 0. The key takes its
    // value from NUV_Skin at that moment, not from the 1 loaded at launch.
    NUV_Skin::setSkinType(0);
    settings->writeUserDefaultDataWithKey("SKin");
    EXPECT_EQ(stored("SKin"), Value(0));
}

TEST_F(SettingStore, ANewSkinTypeHolderTakesOverTheTypeHeldSoFar) {
    NUV_Skin::setSkinType(1);
    auto skin = std::make_shared<FakeSkinType>();
    // Installing a holder passes it the current type, so the fake goes from -1 to 1 without anyone
    // setting it.
    SettingSeams::installSkinType(skin);
    EXPECT_EQ(skin->type, 1);
    SettingSeams::installSkinType(nullptr); // the default holds the number on
    EXPECT_EQ(SettingSeams::skinType()->skinType(), 1);
}

TEST_F(SettingStore, ShareInstanceIsOneStoreUntilARelaunch) {
    auto a = NUV_SettingManager::shareInstance();
    EXPECT_EQ(a.get(), NUV_SettingManager::shareInstance().get());
    EXPECT_EQ(a->className(), "NUV_SettingManager");
    // The pointer a keeps the old store alive past this line, so its address cannot be reused and
    // the comparison below really tells two objects apart.
    platform::AppHome::setRoot(platform::AppHome::root());
    EXPECT_NE(a.get(), NUV_SettingManager::shareInstance().get());
}

} // namespace
