/*
 * Sends JSON bodies through NUV_InitLoginRes and UQ_CasheInitDataHandle, then checks what has
 * reached the shared settings, the station list and the watch list. A body goes through reply() to
 * cache(), and the result is read back through settings() and the other shared managers. These
 * hold state beyond a single test, partly in files under the app home. relaunch() drops what is
 * held only in memory and lets the stored part be read again. Tests therefore set the values they
 * compare against themselves, after a relaunch and before cache().
 */
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_h5Data.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "startup/stations/UQ_CasheInitDataHandle.h"
#include "support/SourcePaths.h"
#include "support/TempAppHome.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::Value;

class InitReplyCache : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        clock.setLocal(2026, 3, 2, 10, 30, 0);
    }
    static std::shared_ptr<NUV_InitLoginRes> reply(const std::string& json) {
        auto r = NUV_InitLoginRes::create();
        r->unpackBodyWithNSData(platform::Data(json.begin(), json.end()), 0);
        return r;
    }
    // The helper lets go of the reply once the call returns, so the checks see what the settings
    // and lists hold on their own.
    static void cache(const std::string& json) { UQ_CasheInitDataHandle::uq_casheInitLoginRes(*reply(json)); }
    // Fetched anew at each use, so that no test works on a manager obtained before a relaunch.
    static std::shared_ptr<NUV_SettingManager> settings() { return NUV_SettingManager::shareInstance(); }
    // Setting the root to its present value leaves the files in place but makes the managers start
    // again from them. The read-back test shows both sides: station texts return and notices are
    // gone.
    static void relaunch() { platform::AppHome::setRoot(platform::AppHome::root()); }
    // The user services' station, so that advert pictures have an address to hang on.
    static void userStation(const std::string& address) {
        auto table = NUV_ServerManager::serverManager();
        table->addDefaultIP(address, "站", "443", "204");
        // Taking back() relies on addDefaultIP putting the new station last. The module code is
        // text in the first call and a number in this one, and both must name the same module.
        table->setSelectSiteWithStationInfo(table->getServerArray().back(), 204);
    }
    // The value is always sent as JSON text, so "[a,b]" arrives as a string that the caching step
    // has to take apart. Nothing is escaped here.
    static std::string param(const char* name, const char* value) {
        return std::string(R"({"param_name":")") + name + R"(","param_value":")" + value + R"("})";
    }
    platform::TestClock clock;
};

TEST_F(InitReplyCache, EachStepsEffectOnTheSettings) {
    struct Case {
        const char* name;
        // May be nullptr, which gives an empty function; the loop tests for that before calling
        // it.
        std::function<void()> before;
        std::string body;
        std::function<void(NUV_SettingManager&)> check;
    };
    const Case cases[] = {
        {"two stations, the second serving no module", nullptr,
         R"({"station":[{"stationIp":"h","stationPort":"1","stationName":"甲","stationHttpsPort":"11","modulelist":["201","202"]},)"
         R"({"stationIp":"http://g","stationPort":"2","stationName":"乙","stationHttpsPort":"22"}]})",
         [](NUV_SettingManager& s) {
             EXPECT_EQ(s.sSiteIP, "http://h:1/,http://g:2/");
             EXPECT_EQ(s.sSiteName, "甲,乙");
             EXPECT_EQ(s.sHttpsPort, "11,22");
             // Underscores join the modules of one station and commas separate the stations. The
             // second station has no modules but still gets its empty place after the comma, which
             // keeps this text in step with the addresses and names.
             EXPECT_EQ(s.sSiteFunCode, "201_202,");
             auto stations = NUV_ServerManager::serverManager()->getServerArray();
             // A lower bound, because the list may hold stations from elsewhere; the reply's last
             // station is expected at its end.
             ASSERT_GE(stations.size(), 2u);
             EXPECT_EQ(stations.back()->sStationIp, "http://g:2/");
         }},
        {"no stations: the four station settings stay", [] { settings()->sSiteIP = "http://kept:1/"; }, "{}",
         [](NUV_SettingManager& s) { EXPECT_EQ(s.sSiteIP, "http://kept:1/"); }},
        {"refresh interval of 999 ms changes nothing", [] { settings()->nRefreshTimer = 7; },
         "{\"params\":[" + param("hqDefaultRefreshTimes", "999") + "]}",
         [](NUV_SettingManager& s) { EXPECT_EQ(s.nRefreshTimer, 7); }},
        {"1500 ms sets 1 s", [] { settings()->nRefreshTimer = 7; },
         "{\"params\":[" + param("hqDefaultRefreshTimes", "1500") + "]}",
         [](NUV_SettingManager& s) { EXPECT_EQ(s.nRefreshTimer, 1); }},
        {"the user's own interval wins",
         [] {
             settings()->nRefreshTimer = 7;
             // Milliseconds become whole seconds, so 1500 gives 1 and 999 would give 0, which is
             // not taken. Here 5000 would give 5, but this flag keeps the 7.
             settings()->bRefreshTimeChanged = true;
         },
         "{\"params\":[" + param("hqDefaultRefreshTimes", "5000") + "]}",
         [](NUV_SettingManager& s) { EXPECT_EQ(s.nRefreshTimer, 7); }},
        {"account page with and without a query", nullptr,
         "{\"params\":[" + param("loadOpenAccountWebUrl", "https://k/a?x=1") + "]}",
         [](NUV_SettingManager& s) { EXPECT_EQ(s.sOpenAccountVideoAuth(), "https://k/a?x=1&appType=ios"); }},
        {"account page without a query", nullptr,
         "{\"params\":[" + param("loadOpenAccountWebUrl", "https://k/a") + "]}",
         [](NUV_SettingManager& s) { EXPECT_EQ(s.sOpenAccountVideoAuth(), "https://k/a?appType=ios"); }},
        {"push servers, the message centre and the switches", nullptr,
         "{\"params\":[" + param("MsgPush_ServerConfig", "[a,b]") + "," + param("MsgCenter_apisecret", "sec") + "," +
             param("controlBottmBar", "2") + "," + param("ziXuanUploadTimeInterval", "30") + "," +
             param("unknown", "x") + "]}",
         [](NUV_SettingManager& s) {
             EXPECT_EQ(Value(s.pushServerConfigArray), Value::array({"a", "b"}));
             EXPECT_EQ(s.pushNewsApiSecret, "sec");
             EXPECT_EQ(s.currentTabbarSelected, "2");
             EXPECT_EQ(s.nRegularTimeInterval, 30);
             // All five parameters are kept in the raw list, including the one whose name matches
             // no setting.
             EXPECT_EQ(s.paramsArray.size(), 5u);
         }},
        {"notices: the later activity wins, another funcType is dropped", nullptr,
         R"({"notice":[{"funcType":"0","title":"n","imageUrl":"i"},{"funcType":"1","title":"a1"},)"
         R"({"funcType":"1","title":"a2","imageUrl":"/p.png"},{"funcType":"2","title":"x"}]})",
         [](NUV_SettingManager& s) {
             // Type "0" goes to the notice list and type "1" to the single activity record, where
             // a2 overwrites a1. Type "2" reaches neither.
             ASSERT_EQ(s.noticeArray.size(), 1u);
             EXPECT_EQ(s.noticeArray[0]["title"].asString(), "n");
             // The picture address is left out of a notice although it was sent. The activity
             // keeps its own, and without a station address in front, unlike the adverts.
             EXPECT_FALSE(s.noticeArray[0].contains("imageUrl"));
             EXPECT_EQ(s.actionDataDic.at("title").asString(), "a2");
             EXPECT_EQ(s.actionDataDic.at("imageUrl").asString(), "/p.png");
         }},
        {"adverts sorted by position, pictures on the user-services station",
         [] {
             // The station has to be chosen before the reply is cached, because picture addresses
             // are completed during that step.
             userStation("http://adv:8/");
             // An old entry placed here shows that a reply with adverts also clears a list for
             // which it brings none.
             settings()->advtH5ImageInfoArray = {Value("kept")};
         },
         R"({"advtInfo":[{"advtPosition":"home_adv","picUrl":"/h_480x960.png"},{"advtPosition":"init_adv","picUrl":"/i.png"}],)"
         R"("advtnewInfo":[{"advtPosition":"init_adv","picUrl":"/n_1242x2208.png"}]})",
         [](NUV_SettingManager& s) {
             // Only home_adv lands in this list. The init_adv entry that counts for the launch
             // list comes from advtnewInfo, so the plain "/i.png" does not show up there.
             ASSERT_EQ(s.advtImageInfoArray.size(), 1u);
             auto home = std::dynamic_pointer_cast<NUV_AdvtInfoData>(s.advtImageInfoArray[0].object());
             ASSERT_TRUE(home);
             // The station address ends in a slash and the picture path begins with one; the
             // joined address has just one.
             EXPECT_EQ(home->picUrl, "http://adv:8/h_480x960.png");
             EXPECT_TRUE(s.advtH5ImageInfoArray.empty());
             ASSERT_EQ(s.advtNewImageInfoArray.size(), 1u);
             auto launch = std::dynamic_pointer_cast<NUV_AdvtInfoData>(s.advtNewImageInfoArray[0].object());
             EXPECT_EQ(launch->picUrl, "http://adv:8/n_1242x2208.png");
         }},
        {"no adverts: the lists stay", [] { settings()->advtImageInfoArray = {Value("kept")}; }, "{}",
         [](NUV_SettingManager& s) { EXPECT_EQ(s.advtImageInfoArray.size(), 1u); }},
        {"station-choice parameters", nullptr,
         R"({"stationConfig":[{"stationCount":"9"},{"stationCount":"2","stationLoadRange":"40,60","speedLoadRate":"0.25"}]})",
         [](NUV_SettingManager& s) {
             // The later entry wins, so the count is 2 and not 9. The text "40,60" is split at the
             // comma into the two bounds.
             EXPECT_EQ(s.nStationCount, 2);
             EXPECT_EQ(s.StationLoadRange, (NUV_StationLoadRange{40, 60}));
             EXPECT_DOUBLE_EQ(s.fSpeedLoadRate, 0.25);
         }},
        {"a load range of one part and a count that is no number",
         [] {
             settings()->StationLoadRange = {1, 2};
         },
         R"({"stationConfig":[{"stationCount":"x","stationLoadRange":"40"}]})",
         [](NUV_SettingManager& s) {
             // The two bad values are treated differently: a count that is no number is stored as
             // 0, while a range without a second part leaves the old pair alone.
             EXPECT_EQ(s.nStationCount, 0);
             EXPECT_EQ(s.StationLoadRange, (NUV_StationLoadRange{1, 2}));
         }},
        {"service numbers and sync type: the last entry wins, a missing value clears",
         [] { settings()->sServiceAccountCode = "old"; },
         R"({"appsInfo":[{"serviceHotline":"1","serviceAccountCode":"a"},{"serviceHotline":"2"}],)"
         R"("downZxgType":[{"type":"1"},{"type":"3"}]})",
         [](NUV_SettingManager& s) {
             EXPECT_EQ(s.sServiceHotline, "2");
             // Each entry writes both fields. The second has no account code, so the result is
             // empty, neither the "a" of the first entry nor the earlier "old".
             EXPECT_EQ(s.sServiceAccountCode, "");
             EXPECT_EQ(s.sZiXuanSycType, "3");
         }},
        {"upgrade offers, H5 offers, branches and the top advert", nullptr,
         R"({"upgradeInfo":[{"ctCode":"1","version":"2"}],"h5UpgradePatch":[{"versionNum":"3"}],)"
         R"("deptinfos":[{"d":1}],"topAdInfo":{"title":"t"}})",
         [](NUV_SettingManager& s) {
             ASSERT_EQ(s.upgradeInfoArray.size(), 1u);
             // The settings keep the records as objects inside generic values, so a reader has to
             // cast them back. A record of another type would give null.
             EXPECT_EQ(std::dynamic_pointer_cast<NUV_UpgradeInfoData>(s.upgradeInfoArray[0].object())->version, "2");
             ASSERT_EQ(s.h5Array.size(), 1u);
             EXPECT_EQ(std::dynamic_pointer_cast<NUV_h5Data>(s.h5Array[0].object())->h5VersionNum, "3");
             EXPECT_EQ(s.deptinfosArray.size(), 1u);
             auto top =
                 std::dynamic_pointer_cast<UQ_ZiXuanHeadInfoData>(s.ziXuanAdInfoMessage.at("topAdInfo").object());
             ASSERT_TRUE(top);
             EXPECT_EQ(top->title, "t");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This has to come before the row's own preparation, since it could undo values held only
        // in memory. Stored values from earlier rows do survive it.
        relaunch();
        if (c.before) c.before();
        cache(c.body);
        c.check(*settings());
    }
}

TEST_F(InitReplyCache, DefaultStocksFillAnEmptyWatchListOnTheFirstOpenOnly) {
    const std::string body =
        R"({"defaultStock":[{"stock_code":"600000","market_code":"2","group":"自选"},)"
        R"({"stock_code":"000001","market_code":"1","group":"自选"},{"stock_code":"1","group":"B"}]})";
    // Caching leaves this flag as it is: set once here, it also serves the second cache() call
    // below.
    settings()->bFisrtOpenApp = true;
    // The switch off: the list and the group names are reset to empty.
    NUV_SupportFunManager::shareInstance()->bZiXuanDefaut = false;
    // The watch list is kept in a file and may hold stocks from earlier runs, so it is emptied
    // before counting.
    NUV_ZiXuanDataStroe::reSetZiXuan({});
    cache(body);
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 0);
    EXPECT_TRUE(settings()->ziXuanGroupNameArr.empty());

    NUV_SupportFunManager::shareInstance()->bZiXuanDefaut = true;
    cache(body);
    // The third stock has no market code and is still added.
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 3);
    // Group names are listed once each, in order of first appearance: two stocks share the first
    // name, so three stocks give two groups.
    EXPECT_EQ(Value(settings()->ziXuanGroupNameArr), Value::array({"自选", "B"}));

    // The list is kept in its file: a relaunch reads it back, and a full list is left alone.
    relaunch();
    // Both conditions are set again after the relaunch, so only the list being full can stop
    // another filling.
    settings()->bFisrtOpenApp = true;
    NUV_SupportFunManager::shareInstance()->bZiXuanDefaut = true;
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 3);
    // A stock not yet in the list, so that adding it would give 4 and replacing the list would
    // give 1.
    cache(R"({"defaultStock":[{"stock_code":"600001","market_code":"2"}]})");
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 3);

    // Not the first open: nothing.
    NUV_ZiXuanDataStroe::reSetZiXuan({});
    // The list is empty and the switch is still on, which leaves this flag alone to decide.
    settings()->bFisrtOpenApp = false;
    cache(body);
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 0);
}

TEST_F(InitReplyCache, StationsAndTheFixedKeysAreReadBackAfterARelaunch) {
    cache(
        R"({"station":[{"stationIp":"h","stationPort":"1","stationName":"甲","stationHttpsPort":"11","modulelist":["204"]}],)"
        R"("stationConfig":[{"stationCount":"4","stationLoadRange":"5,70","speedLoadRate":"0.75"}],)"
        R"("appsInfo":[{"serviceHotline":"95500","serviceAccountCode":"svc"}],"downZxgType":[{"type":"2"}],)"
        R"("notice":[{"funcType":"0","title":"n"}],"params":[{"param_name":"MsgCenter_apikey","param_value":"k"}]})");
    relaunch();
    auto s = settings();
    EXPECT_EQ(s->sSiteIP, "http://h:1/");
    EXPECT_EQ(s->sSiteName, "甲");
    EXPECT_EQ(s->sHttpsPort, "11");
    // With one station there is no separator, so the text is the bare module code.
    EXPECT_EQ(s->sSiteFunCode, "204");
    EXPECT_EQ(s->nStationCount, 4);
    EXPECT_EQ(s->StationLoadRange, (NUV_StationLoadRange{5, 70}));
    EXPECT_DOUBLE_EQ(s->fSpeedLoadRate, 0.75);
    EXPECT_EQ(s->sServiceHotline, "95500");
    EXPECT_EQ(s->sServiceAccountCode, "svc");
    EXPECT_EQ(s->sZiXuanSycType, "2");
    // Run-time values are not kept.
    EXPECT_TRUE(s->noticeArray.empty());
    EXPECT_TRUE(s->pushNewsApiKey.empty());
}

// A station text with a NUL cannot go into the settings file or the watch-list file; taken in, it would make every
// later write of them fail.
TEST_F(InitReplyCache, StationTextsWithANulKeepTheStoredValuesAndLaterChangesStillPersist) {
    // A separate app home, so the files written here are not those of the other tests. Its own
    // relaunch() is used further down.
    testsupport::TempAppHome home;
    // Stores a valid name first, which is the value that has to come back at the end.
    cache(R"({"station":[{"stationIp":"h","stationPort":"1","stationName":"甲","stationHttpsPort":"11"}]})");
    settings()->bFisrtOpenApp = true;
    NUV_SupportFunManager::shareInstance()->bZiXuanDefaut = true;
    NUV_ZiXuanDataStroe::reSetZiXuan({});
    cache(R"({"station":[{"stationIp":"h","stationPort":"1","stationName":"甲\u0000乙","stationHttpsPort":"11"}],)"
          R"("defaultStock":[{"stock_code":"600000","market_code":"2","group":"自选"},)"
          R"({"stock_code":"000001","market_code":"1","group":"自\u0000选"}]})");
    // Three bytes for each character and one for the NUL make 7. The length has to be given, or
    // the text would end at the NUL. The running settings do take the new name; only the file
    // keeps the old one.
    ASSERT_EQ(settings()->sSiteName, std::string("甲\0乙", 7));

    // The user's own changes afterwards.
    settings()->nRefreshTimer = 3;
    // Writes a single key. This is the later write that the rejected name must not spoil.
    settings()->writeUserDefaultDataWithKey(NUV_SettingKeys::kRefreshTimer);
    NUV_ZiXuanDataStroe::addZiXuan("000002", 1);
    NUV_ZiXuanDataStroe::addZiXuan("600036", 2);

    home.relaunch();
    EXPECT_EQ(settings()->nRefreshTimer, 3);
    EXPECT_EQ(settings()->sSiteName, "甲");
    // The code comes first in addZiXuan but the market comes first in this text. The stock whose
    // group name holds a NUL is missing, while its neighbour and the two added by hand are kept in
    // order.
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false), "2:600000,1:000002,2:600036");
}

TEST_F(InitReplyCache, AVersionNumberKeepsTheHigherVersionAndAsksForTheConfigurationFile) {
    struct Case {
        bool configurationLoaded; // the app's page configuration carries version "1"
        const char* stored;
        const char* given;
        const char* kept;
    };
    // Nothing in the loop unloads the configuration once it has been read, so the rows without it
    // have to stand first.
    const Case cases[] = {
        {false, "0", "2", "2"},                        // no configuration version: "0" stays the floor
        {false, "0", "0", "0"}, {true, "0", "2", "2"}, // "0" first takes the configuration's version
        {true, "0", "1", "1"},  {true, "0", "0.5", "1"}, {true, "1.9", "1.10", "1.10"}, // segment by segment
        {true, "3", "2", "3"},
    };
    for (const auto& c : cases) {
        if (c.configurationLoaded)
            NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        settings()->sVersionNum = c.stored;
        // Cleared for each row, so that a true value afterwards comes from this call.
        settings()->bDownloadConfigFile = false;
        UQ_CasheInitDataHandle::saveVersionNum(c.given);
        EXPECT_EQ(settings()->sVersionNum, c.kept) << c.stored << " / " << c.given;
        // The file is asked for even when the version does not change, as with "3" stored and "2"
        // given.
        EXPECT_TRUE(settings()->bDownloadConfigFile);
    }
}

} // namespace
