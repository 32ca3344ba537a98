#include "net/NUV_ServerManager.h"
#include "net/NUV_StationData.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"

#include <gtest/gtest.h>

namespace {

using StationPtr = NUV_ServerManager::StationPtr;

StationPtr station(const std::string& address, std::vector<std::string> sites, const std::string& httpsPort = "443") {
    auto s = NUV_StationServerInfo::create();
    s->sStationIp = address;
    s->sStationHttpsPort = httpsPort;
    s->modulelist = std::move(sites);
    return s;
}

class ServerManagerTest : public ::testing::Test {
protected:
    std::shared_ptr<NUV_ServerManager> table = NUV_ServerManager::serverManager();
};

TEST_F(ServerManagerTest, MainFunctionsMapToSiteTypes) {
    const std::pair<int64_t, int64_t> cases[] = {{1, 202}, {3, 203}, {6, 203}, {1000, 208}, {8888, 201},
                                                 {5, 204}, {7, 204}, {8, 204}, {0, 204},    {-1, 204}};
    for (auto [mainFun, site] : cases) EXPECT_EQ(NUV_ServerManager::siteTypeIndexWithMainFun(mainFun), site) << mainFun;
}

TEST_F(ServerManagerTest, EveryLaunchStartsWithAnEmptyTableSelectingStationZero) {
    EXPECT_TRUE(table->getServerArray().empty());
    EXPECT_EQ(table->getFunSiteSelIndexDic(),
              (std::map<int64_t, std::string>{{201, "0"}, {202, "0"}, {203, "0"}, {204, "0"}, {208, "0"}}));
    EXPECT_EQ(table->getUrlPathWithMainFun(1), std::nullopt);
    EXPECT_EQ(table->switchUrlPathWithMainFun(1), std::nullopt);
}

TEST_F(ServerManagerTest, BuiltInStationsComeFromTheFourCommaLists) {
    table->addDefaultIP(" http://10.0.0.1:80/,http://10.0.0.2:81/,http://10.0.0.3:82/\n", "甲,乙", "443,444,445",
                        "202_204,201");
    auto& list = table->getServerArray();
    ASSERT_EQ(list.size(), 2u); // the shortest list decides
    EXPECT_EQ(list[0]->sStationIp, "http://10.0.0.1:80/");
    EXPECT_EQ(list[0]->sCityCode, "http://10.0.0.1:80/");
    EXPECT_EQ(list[1]->sStationName, "乙");
    EXPECT_EQ(list[1]->sCityName, "乙");
    EXPECT_EQ(list[1]->sStationHttpsPort, "444");
    EXPECT_EQ(list[0]->modulelist, (std::vector<std::string>{"202", "204"}));
    EXPECT_EQ(list[0]->nStatusCode, -1);
    EXPECT_EQ(list[0]->sStatusMsg, "不用作优选站点");
    EXPECT_EQ(table->getUrlPathWithMainFun(5), "http://10.0.0.1:80/");
    EXPECT_EQ(table->getHttpsPortWithMainFun(5), "443");
}

TEST_F(ServerManagerTest, NextStationWalksTheStationsOfTheSiteOnceAndThenGivesNone) {
    auto a = station("http://a:1/", {"202"}), b = station("http://b:1/", {"204"}), c = station("http://c:1/", {"202"});
    for (auto& s : {a, b, c}) table->appendServer(s);
    EXPECT_EQ(table->getUrlPathWithMainFun(1), "http://a:1/");
    EXPECT_EQ(table->switchUrlPathWithMainFun(1), "http://c:1/");
    EXPECT_EQ(table->getSelectSiteIndexWithMainFun(1), 2);
    // C is the last station and the cycle began at station 0: nothing further.
    EXPECT_EQ(table->switchUrlPathWithMainFun(1), std::nullopt);
    EXPECT_EQ(table->getFunSiteSelIndexDic()[202], "0");
}

TEST_F(ServerManagerTest, FromTheLastStationTheWalkWrapsToStationZeroWhateverItServes) {
    auto a = station("http://a:1/", {"204"}), b = station("http://b:1/", {"202"}), c = station("http://c:1/", {"202"});
    for (auto& s : {a, b, c}) table->appendServer(s);
    table->setSelectSiteWithStationInfo(b, 202);
    table->getUrlPathWithMainFun(1); // an ordinary lookup closes any open cycle
    EXPECT_EQ(table->switchUrlPathWithMainFun(1), "http://c:1/");
    EXPECT_EQ(table->switchUrlPathWithMainFun(1), "http://a:1/"); // station 0, untested
    EXPECT_EQ(table->switchUrlPathWithMainFun(1), std::nullopt);  // back where the cycle began
    // A new cycle starts at the then-selected station after an ordinary lookup.
    table->setSelectSiteWithStationInfo(c, 202);
    table->getUrlPathWithMainFun(1);
    EXPECT_EQ(table->switchUrlPathWithMainFun(1), "http://a:1/");
}

TEST_F(ServerManagerTest, AWalkThatBeganOutsideTheListStillEnds) {
    for (auto& s : {station("http://a:1/", {"204"}), station("http://b:1/", {"204"})}) table->appendServer(s);
    table->getFunSiteSelIndexDic()[202] = "-5";
    EXPECT_EQ(table->switchUrlPathWithMainFun(1), std::nullopt);
}

TEST_F(ServerManagerTest, OverridesReplaceTheAddressButNotTheHttpsPortAndPersist) {
    table->appendServer(station("http://a:1/", {"204", "201"}, "8443"));
    table->setSuperUserIp("http://override:9/", 204);
    EXPECT_EQ(table->getUrlPathWithMainFun(5), "http://override:9/");
    EXPECT_EQ(table->getUrlPathWithMainFun(7), "http://override:9/");
    EXPECT_EQ(table->getHttpsPortWithMainFun(5), "8443");
    EXPECT_EQ(platform::UserDefaults::standard().string("SuperUserIpStoreKeyPre_204"), "http://override:9/");
    table->setSuperUserIp(std::nullopt, 204);
    EXPECT_EQ(table->getUrlPathWithMainFun(5), "http://a:1/");
    EXPECT_FALSE(platform::UserDefaults::standard().object("SuperUserIpStoreKeyPre_204").has_value());
}

TEST_F(ServerManagerTest, SiteListsAndTheTradeForm) {
    table->appendServer(station("http://a:1/", {"204"}, "1443"));
    table->appendServer(station("http://10.1.1.2:80/", {"201"}, "2443"));
    table->appendServer(station("http://c:1/", {"202"}, "3443"));
    table->setSelectSiteWithStationIP("https://10.1.1.2:1443/api/trade/", 8888);
    EXPECT_EQ(table->getSelectSiteIndexWithMainFun(8888), 1);
    // The trade form takes the https port of the trade site's selected station.
    EXPECT_EQ(table->getSiteArrayWithMainFun(8888),
              (std::vector<std::string>{"", "https://10.1.1.2:2443/api/trade/", ""}));
    EXPECT_EQ(table->getSiteArrayWithMainFun(1), (std::vector<std::string>{"", "", "http://c:1/"}));
    auto json = platform::json::parse(table->getSiteJsonStringWithMainFun(8888));
    ASSERT_TRUE(json.ok());
    EXPECT_EQ((*json)["index"], platform::Value("1"));
    EXPECT_EQ((*json)["testurl"], platform::Value(""));
    EXPECT_EQ((*json)["urllist"].size(), 3u);
}

TEST_F(ServerManagerTest, SelectingStations) {
    auto a = station("http://a:1/", {"202", "204"}), b = station("http://b:1/", {"202", "208"});
    table->appendServer(a);
    table->appendServer(b);
    table->setSelectSiteWithStationInfo(b, -1);
    EXPECT_EQ(table->getSelectSiteIndexWithMainFun(1), 1);
    EXPECT_EQ(table->getSelectSiteIndexWithMainFun(1000), 1);
    EXPECT_EQ(table->getSelectSiteIndexWithMainFun(5), 0);
    EXPECT_TRUE(table->isSelectStationWithIndex(1));
    table->setSelectSiteWithStationInfo(station("http://a:1/", {"204"}), 204); // not in the list
    EXPECT_EQ(table->getSelectSiteIndexWithMainFun(5), 0);
    table->setSelectSiteWithStationIP("http://b:1/", 5);
    EXPECT_EQ(table->getSelectSiteIndexWithMainFun(5), 1);
    // The hand-picked index follows site 204 until set.
    EXPECT_EQ(table->nSwitchSiteSelectIndex(), 1);
    table->setSelectSiteWithStationIP("http://a:1/", 5);
    EXPECT_EQ(table->nSwitchSiteSelectIndex(), 1);
}

TEST_F(ServerManagerTest, AppendingKeepsObjectsOnceAndMergesInitStations) {
    auto a = station("http://a:1/", {"202"});
    table->appendServer(a);
    table->appendServer(station("http://b:1/", {"202"}));
    table->appendServer(a);
    table->appendServer(station("http://b:1/", {"202"})); // equal content, another object
    auto& list = table->getServerArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], a);
    EXPECT_NE(list[0], list[2]);

    auto data = NUV_StationData::create();
    data->stationIp = "10.0.0.9";
    data->stationPort = "8080";
    data->stationName = "九";
    data->stationHttpsPort = "8443";
    data->modulelist = std::vector<std::string>{"204"};
    table->appendServerWithInitData({data});
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3]->sStationIp, "http://10.0.0.9:8080/");
    EXPECT_EQ(list[3]->sCityName, "九");
    data->stationIp = "http://10.0.0.9";
    data->stationName = "新九";
    data->modulelist = std::nullopt;
    table->appendServerWithInitData({data}); // same address and https port: only name and sites change
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[3]->sStationName, "新九");
    EXPECT_EQ(list[3]->sCityName, "九");
    EXPECT_FALSE(NUV_ServerManager::serverInforIsContainsSiteTypeWithServerInfo(list[3], 204));
    data->stationHttpsPort = "9443";
    table->appendServerWithInitData({data});
    EXPECT_EQ(list.size(), 5u);

    // The first station of an address and https port takes the entry, also one appended earlier in the same reply.
    auto listed = [](const char* ip, const char* port, const char* name) {
        auto d = NUV_StationData::create();
        d->stationIp = ip;
        d->stationPort = port;
        d->stationName = name;
        d->stationHttpsPort = "443";
        return d;
    };
    table->appendServerWithInitData({listed("c", "2", "丙"), listed("b", "1", "乙"), listed("c", "2", "新丙")});
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0]->sStationName, "乙");
    EXPECT_EQ(list[2]->sStationName, ""); // equal to the first, later in the list
    EXPECT_EQ(list[5]->sStationName, "新丙");
    EXPECT_EQ(list[5]->sCityName, "丙");
}

TEST_F(ServerManagerTest, StationURLsAreTheStationsOwnOriginsOnly) {
    table->appendServer(station("http://127.0.0.1:8080/", {"204"}, "8443"));
    table->setSuperUserIp("http://Override.example:9000/", 202);
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/api/auth/login/x/", true},
        {"https://127.0.0.1:8443/api/system/init/1/2", true},
        {"http://127.0.0.1:8443/", false},  // the https port over plain http
        {"https://127.0.0.1:8080/", false}, // the http port over https
        {"http://127.0.0.1:8081/api/", false},
        {"http://localhost:8080/api/", false},
        {"http://override.example:9000/api/quote/pb_selected", true},
        {"https://override.example:8443/api/", true},
        {"http://127.0.0.1:8080@evil.example/", false},
        {"not a url", false},
    };
    for (auto [url, expected] : cases) EXPECT_EQ(table->isStationURL(url), expected) << url;
}

} // namespace
