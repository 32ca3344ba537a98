/*
 * Sends the start-up login request to two local TLS stations and follows its answer through the
 * app: the request's headers, the records parsed from the body, the settings filled from them and
 * the file read back at the next launch. A requester hands the request to the connection manager,
 * and a receiver collects the events that come back. Parsing leaves picture addresses relative to
 * the station; the cache pass completes them in the same record objects, so tests that look at
 * both forms have to do so in that order. Further tests cover a foreign certificate and broken
 * answers.
 */
#include "net/NetRequestSupport.h"

#include "net/NUV_BaseDataControl.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_StationData.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/network/URLConnection.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/NUV_DefaultStockData.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_NoticeData.h"
#include "startup/NUV_ParamData.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_h5Data.h"
#include "startup/UQ_KeepInitResData.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/stations/UQ_CasheInitDataHandle.h"
#include "station/quotes/SampleMarket.h"

#include "support/SourcePaths.h"
#include <gtest/gtest.h>

using namespace nettest;

namespace {

// A requester as the start-up screens are: it starts what the facade hands it, with itself as the delegate.
class Requester : public NUV_RequestWithBaseReq {
public:
    // Gets the connection's events in place of the requester; tests read the outcome from here
    // after login() returns.
    std::shared_ptr<Receiver> receiver = std::make_shared<Receiver>();
    std::shared_ptr<NUV_BaseReq> sent;
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        // Kept so that a test can look at the request itself, such as its time-out, which the
        // station cannot see.
        sent = request;
        NUV_ConnectionManager::connection()->startRequest(request, receiver);
    }
};

class InitLoginExchange : public StationsTest {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        clock().setLocal(2026, 3, 2, 10, 30, 0);
        // The user services are on the second station.
        startStations({serving({201, 202, 203}, "甲"), serving({204, 208}, "乙")});
    }
    // Sends one login and waits for the receiver. Empty arguments stand for nobody signed in. The
    // requester is returned because it holds both the request and the events.
    std::shared_ptr<Requester> login(const std::string& phone = "", const std::string& token = "") {
        auto requester = std::make_shared<Requester>();
        // The call gets a bare pointer, so the shared pointer above has to keep the requester
        // alive until the wait is over.
        NUV_BaseDataControl::sendInitLoginReq(phone, token, requester.get());
        EXPECT_TRUE(waitFor(*requester->receiver));
        return requester;
    }
    static std::optional<std::string> header(const station::HttpRequest& r, const char* name) { return r.header(name); }
};

TEST_F(InitLoginExchange, AGetOverHttpsWithTheDeviceHeadersAndAFiveSecondTimeOut) {
    auto requester = login();
    ASSERT_TRUE(requester->sent);
    EXPECT_EQ(requester->sent->timeoutInterval, 5);
    auto captured = at(1).capturedRequests("/api/system/init/1/1001");
    ASSERT_EQ(captured.size(), 1u);
    // This refers into captured, which is assigned anew after the second login; the checks that
    // use it must stay before that.
    const auto& r = captured.front();
    EXPECT_EQ(r.method, "GET");
    EXPECT_TRUE(r.secure);
    EXPECT_TRUE(r.body.empty());
    EXPECT_EQ(header(r, "app_type"), "1");
    EXPECT_EQ(header(r, "cpid"), "2001");
    EXPECT_EQ(header(r, "device_id"), NUV_SettingManager::shareInstance()->sUDID());
    // Nobody is signed in: no identifier and no token.
    EXPECT_FALSE(header(r, "phone_num"));
    EXPECT_FALSE(header(r, "sign_token"));
    // The first station does not list the user services and must not be asked at all.
    EXPECT_TRUE(at(0).capturedRequests("/api/system/init/1/1001").empty());

    auto signedIn = login("13900000000", "token-1");
    captured = at(1).capturedRequests("/api/system/init/1/1001");
    // The station goes on collecting, so the second login makes two requests and the last one is
    // the signed-in one.
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(header(captured.back(), "phone_num"), "13900000000");
    EXPECT_EQ(header(captured.back(), "sign_token"), "token-1");
}

TEST_F(InitLoginExchange, TheStationsAnswerParsesIntoEveryRecord) {
    auto requester = login();
    const auto& event = requester->receiver->only();
    ASSERT_EQ(event.kind, "finish");
    auto reply = event.data->dataAs<NUV_InitLoginRes>();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->bodyWasJsonObject);
    // The two values are compared as text, the form in which the record holds them.
    EXPECT_EQ(reply->user_lvl, "1");
    EXPECT_EQ(reply->nuv_auth_type, "0");

    // The running group, with its real ports and site codes.
    ASSERT_TRUE(reply->station);
    // Both stations of the group are described in the answer; the second is checked in full
    // because its ports are known from the running station.
    ASSERT_EQ(reply->station->size(), 2u);
    const auto& second = *reply->station->at(1);
    EXPECT_EQ(second.stationIp, "127.0.0.1");
    EXPECT_EQ(second.stationPort, std::to_string(at(1).port()));
    EXPECT_EQ(second.stationHttpsPort, std::to_string(at(1).httpsPort()));
    EXPECT_EQ(second.stationName, "乙");
    EXPECT_EQ(second.modulelist, (std::vector<std::string>{"204", "208"}));

    ASSERT_TRUE(reply->defaultStock);
    EXPECT_EQ(reply->defaultStock->size(), 5u);
    ASSERT_TRUE(reply->notice);
    EXPECT_EQ(reply->notice->back()->funcType, "1");
    EXPECT_TRUE(reply->notice->back()->imageUrl);
    // Notices end a week from now, in milliseconds since 1970 as the notice view reads them.
    const double validUntil = platform::text::doubleValue(reply->notice->back()->validTime.value_or("")) / 1000;
    // A week is 604800 seconds; the bounds of 518400 and 691200 leave a day on either side, so the
    // time spent on the exchange does not matter.
    EXPECT_GT(validUntil, platform::Clock::now().secondsSince1970 + 6 * 86400);
    EXPECT_LT(validUntil, platform::Clock::now().secondsSince1970 + 8 * 86400);
    // Only the offers for this app's soft type, release and beta.
    ASSERT_TRUE(reply->upgradeInfo);
    ASSERT_EQ(reply->upgradeInfo->size(), 2u);
    // The order counts as well: release first, then beta.
    EXPECT_EQ(reply->upgradeInfo->at(0)->type, "release");
    EXPECT_EQ(reply->upgradeInfo->at(1)->type, "beta");
    ASSERT_TRUE(reply->h5UpgradePatch);
    EXPECT_EQ(reply->h5UpgradePatch->front()->h5FileName, "trade_h5_1.2.9.zip");
    // The third form replaces the first; its expired advert is left out. Three of its five are the home page's.
    ASSERT_TRUE(reply->advtInfoArray);
    EXPECT_EQ(reply->advtInfoArray->size(), 5u);
    // At this stage a picture address is a path from the station's root, hence the leading slash;
    // no host has been put before it yet.
    for (const auto& advert : *reply->advtInfoArray) {
        ASSERT_TRUE(advert->picUrl);
        EXPECT_EQ(advert->picUrl->front(), '/');
        EXPECT_TRUE(advert->ordernum);
    }
    ASSERT_TRUE(reply->advtNewInfoArray);
    EXPECT_EQ(reply->deptinfosArray.size(), 2u);
    ASSERT_TRUE(reply->params);
    // The parameters are searched by name, so their order is free. Once a match with a
    // 32-character value is found the flag stays true.
    bool secret = false;
    for (const auto& p : *reply->params)
        secret |= p->param_name == "MsgCenter_apisecret" && p->param_value && p->param_value->size() == 32;
    EXPECT_TRUE(secret);
    ASSERT_TRUE(reply->topAdInfo);
    EXPECT_EQ(reply->topAdInfo->adInfoID, 7);
}

// The watch-list advert names a key of the function table, and the page it opens is the station's; the default
// watch-list is the sample market's first five A shares.
TEST_F(InitLoginExchange, TheWatchListAdvertOpensTheStationsPageAndTheDefaultStocksAreFiveAShares) {
    auto requester = login();
    auto reply = requester->receiver->only().data->dataAs<NUV_InitLoginRes>();
    // Checked together, as the lines below go through both pointers.
    ASSERT_TRUE(reply && reply->topAdInfo);
    EXPECT_EQ(reply->topAdInfo->functionCode, "UQ_WebView");
    ASSERT_TRUE(reply->topAdInfo->srcUrl);
    // Only the end is compared, because the front of the address depends on the station that is
    // running.
    EXPECT_TRUE(reply->topAdInfo->srcUrl->ends_with("/h5/zixuan-ad.html")) << *reply->topAdInfo->srcUrl;
    // The page is really fetched from the address in the advert, which shows that the link leads
    // somewhere and not just that it is well formed.
    auto page = platform::URLConnection::sendSynchronousRequest(platform::URLRequest(*reply->topAdInfo->srcUrl, 10));
    ASSERT_FALSE(page.error);
    ASSERT_TRUE(page.response);
    EXPECT_EQ(page.response->statusCode(), 200);
    EXPECT_EQ(page.response->allHeaderFields().get("Content-Type"), "text/html; charset=utf-8");
    // The status would also be 200 for some other page, so a text from the expected one is looked
    // for.
    EXPECT_NE(std::string(page.data.begin(), page.data.end()).find("自选广告"), std::string::npos);

    // The expected list is worked out from the sample market itself: securities of code type 1 in
    // market 1 or 2, in the market's order, stopping at five.
    const station::SampleMarket market(1);
    std::vector<std::string> aShares, sent;
    for (const auto& s : market.securities())
        if (s.codeType == 1 && (s.marketId == 1 || s.marketId == 2) && aShares.size() < 5)
            aShares.push_back(std::to_string(s.marketId) + ":" + s.code);
    ASSERT_TRUE(reply->defaultStock);
    // Both lists use "market:code", so a stock of market 2 reads "2:" and its code. A stock
    // missing both parts becomes ":" and matches nothing, and the comparison also fixes the order.
    for (const auto& stock : *reply->defaultStock)
        sent.push_back(stock->market_code.value_or("") + ":" + stock->stock_code.value_or(""));
    EXPECT_EQ(sent, aShares);
}

TEST_F(InitLoginExchange, AnAnswerKeptAndCachedPointsTheAppAtTheRunningStations) {
    auto requester = login();
    auto reply = requester->receiver->only().data->dataAs<NUV_InitLoginRes>();
    ASSERT_TRUE(reply);
    UQ_KeepInitResData::settingInitFileToDocument();
    // The answer's values go into the init file here; the read at the end of the test has to give
    // them back.
    UQ_KeepInitResData::settingInitFileToDocumentWith(reply->keyValues());
    // Fills the shared settings from the same answer; the checks that follow compare them with the
    // addresses of the running group.
    UQ_CasheInitDataHandle::uq_casheInitLoginRes(*reply);
    auto settings = NUV_SettingManager::shareInstance();
    EXPECT_EQ(settings->sSiteIP, group->siteIPList());
    EXPECT_EQ(settings->sHttpsPort, group->httpsPortList());
    EXPECT_EQ(settings->sSiteFunCode, group->siteFunCodeList());
    EXPECT_EQ(settings->nStationCount, 3);
    // The home page's three: two activity pages, with and without the page's bar, and a function key.
    ASSERT_EQ(settings->advtImageInfoArray.size(), 3u);
    std::vector<std::string> kinds, links;
    for (const auto& value : settings->advtImageInfoArray) {
        // The settings hold the adverts as plain values wrapping an object, so each is cast back
        // before its fields are read.
        auto home = std::dynamic_pointer_cast<NUV_AdvtInfoData>(value.object());
        ASSERT_TRUE(home);
        // The station's address ends in a slash already, so the path is added without its leading
        // one.
        EXPECT_EQ(home->picUrl, at(1).baseURL() + "api/image/home_adv_480x960.png");
        // A missing field is noted as an empty string, which keeps the two lists in step; the
        // function key at the end has no link and shows up as "".
        kinds.push_back(home->titleVisibility.value_or(""));
        links.push_back(home->advtLinked.value_or(""));
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"NUV_WebPageWithHead", "NUV_WebPageNoHead", "NUV_HangQingHome_HS"}));
    // The activity pages of the station serving the message service.
    EXPECT_EQ(links, (std::vector<std::string>{at(1).baseURL() + "activity/kaihu.html",
                                               at(1).baseURL() + "activity/level2.html", ""}));
    EXPECT_EQ(settings->pushNewsApiSecret.size(), 32u);

    // The next launch reads the same configuration back, secret included.
    auto kept = UQ_KeepInitResData::readInitFileInDocument();
    ASSERT_TRUE(kept->station);
    EXPECT_EQ(kept->station->size(), 2u);
    // The secret is looked for by its value in the settings, which ties the file read back to what
    // the cache pass stored.
    bool secret = false;
    for (const auto& p : *kept->params) secret |= p->param_value == settings->pushNewsApiSecret;
    EXPECT_TRUE(secret);
}

TEST_F(InitLoginExchange, EveryAdvertAndTheActivityPictureIsAPngOfTheStation) {
    auto requester = login();
    auto reply = requester->receiver->only().data->dataAs<NUV_InitLoginRes>();
    ASSERT_TRUE(reply && reply->advtInfoArray && reply->advtNewInfoArray && reply->notice);
    // The vector is a copy but its pointers are shared with the answer, so the addresses completed
    // by the cache pass are seen through it too.
    std::vector<std::shared_ptr<NUV_AdvtInfoData>> adverts = *reply->advtInfoArray;
    adverts.insert(adverts.end(), reply->advtNewInfoArray->begin(), reply->advtNewInfoArray->end());
    // Five from the first list and three from the second; a lost advert would otherwise just go
    // unchecked.
    ASSERT_EQ(adverts.size(), 8u);
    // As sent: below the station's root, of one of the two screen sizes.
    auto sizeIn = [](const std::string& address) -> std::optional<platform::Size> {
        // The expected size is taken from the file name: "home_adv_480x960.png" gives 480 by 960.
        // A name with neither size gives nullopt, which the callers treat as a failure.
        if (address.find("1242x2208") != std::string::npos) return platform::Size{1242, 2208};
        if (address.find("480x960") != std::string::npos) return platform::Size{480, 960};
        return std::nullopt;
    };
    for (const auto& advert : adverts) {
        ASSERT_TRUE(advert->picUrl);
        EXPECT_EQ(advert->picUrl->front(), '/');
        EXPECT_TRUE(sizeIn(*advert->picUrl)) << *advert->picUrl;
    }
    // The cache pass hangs them on the user-services station.
    UQ_CasheInitDataHandle::uq_casheInitLoginRes(*reply);
    std::vector<std::string> addresses;
    for (const auto& advert : adverts) {
        addresses.push_back(*advert->picUrl);
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the address begins with the station's.
        EXPECT_EQ(addresses.back().rfind(at(1).baseURL(), 0), 0u) << addresses.back();
    }
    ASSERT_EQ(reply->notice->back()->funcType, "1");
    ASSERT_TRUE(reply->notice->back()->imageUrl);
    // The picture of the last notice joins the list after the cache pass, so it goes through the
    // same fetch and size checks as the adverts.
    addresses.push_back(*reply->notice->back()->imageUrl);
    for (const auto& address : addresses) {
        SCOPED_TRACE(address);
        auto fetched = platform::URLConnection::sendSynchronousRequest(platform::URLRequest(address, 5));
        ASSERT_FALSE(fetched.error);
        ASSERT_TRUE(fetched.response);
        EXPECT_EQ(fetched.response->statusCode(), 200);
        // Guards the next line, which takes the first eight bytes without looking at the length.
        ASSERT_GE(fetched.data.size(), 8u);
        // The eight-byte signature with which a PNG file begins. It holds no zero byte, so the
        // literal is compared in full.
        EXPECT_EQ(std::string(fetched.data.begin(), fetched.data.begin() + 8), "\x89PNG\r\n\x1a\n");
        auto picture = platform::Image::fromData(fetched.data);
        ASSERT_TRUE(picture);
        auto size = sizeIn(address);
        ASSERT_TRUE(size);
        // The decoded picture must have the size its name promises, so a picture served under the
        // wrong name is noticed.
        EXPECT_EQ(picture->size().width, size->width);
        EXPECT_EQ(picture->size().height, size->height);
    }
}

TEST_F(InitLoginExchange, AnotherCertificateFailsTheCall) {
    // Made for the same host address as the stations, so the host is not what sets it apart; the
    // certificate itself is.
    auto other = station::TlsIdentity::generate({"127.0.0.1"});
    ASSERT_TRUE(other);
    // Replaces the accepted certificates before the login, leaving the stations' own one out.
    UQ_HTTPSCerTrustManager::shareInstance()->setCers({other->certificateDER});
    auto requester = login();
    EXPECT_EQ(requester->receiver->only().kind, "fail");
}

TEST_F(InitLoginExchange, BrokenAnswersAreToldFromEmptyOnes) {
    struct Case {
        const char* name;
        station::Fault fault;
        const char* kind; // what the connection manager makes of it
    };
    // A 200 with a body that is not a JSON object still finishes and is told apart by a flag in
    // the reply. An empty body is an error, and a 500 is a failure even though "{}" would parse.
    const Case cases[] = {
        {"not JSON", station::Fault::statusCode(200, "<html>busy</html>"), "finish"},
        {"a list", station::Fault::statusCode(200, "[1, 2]"), "finish"},
        {"empty body", station::Fault::statusCode(200, ""), "error"},
        {"HTTP 500", station::Fault::statusCode(500, "{}"), "fail"},
    };
    for (const auto& c : cases) {
        // On both stations, so that the walk to the next station meets the same answer.
        for (size_t i = 0; i < 2; ++i) {
            // The fault of the case before is removed first, so each case meets its own answer
            // alone.
            at(i).clearFaults();
            at(i).setFault("/api/system/init/*", c.fault);
        }
        auto requester = login();
        // A single event is expected even where a second station may be tried: the walk must not
        // report each attempt.
        ASSERT_EQ(requester->receiver->events.size(), 1u) << c.name;
        const auto& event = requester->receiver->events.front();
        EXPECT_EQ(event.kind, c.kind) << c.name;
        // The other outcomes carry no reply to look into, so their case ends here.
        if (std::string(c.kind) != "finish") continue;
        auto reply = event.data->dataAs<NUV_InitLoginRes>();
        ASSERT_TRUE(reply) << c.name;
        EXPECT_FALSE(reply->bodyWasJsonObject) << c.name;
        EXPECT_FALSE(reply->station) << c.name;
        EXPECT_TRUE(reply->deptinfosArray.empty()) << c.name;
    }
    // The counterpart to the list and the text above: an empty object has no records either, yet
    // it sets the flag. It is put on the same path as the last case's 500, without clearing, and
    // has to take its place.
    at(1).setFault("/api/system/init/*", station::Fault::statusCode(200, "{}"));
    auto requester = login();
    auto reply = requester->receiver->only().data->dataAs<NUV_InitLoginRes>();
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->bodyWasJsonObject);
}

} // namespace
