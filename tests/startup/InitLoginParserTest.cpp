/*
 * Feeds hand-written JSON bodies to NUV_InitLoginRes and checks the typed record that comes out.
 * Each body goes through parse(), which unpacks it into a fresh reply, so no case sees another's
 * parsed values. What the tests share is their surroundings: the bundle path and a test clock,
 * since advert dates are judged against today. One test walks a table of bodies, one feeds JSON
 * values of the wrong kind, and one calls the advert date check directly. Throughout, unset, empty
 * and "(null)" are three different results.
 */
#include "net/NUV_StationData.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_NoticeData.h"
#include "startup/NUV_StationConfigData.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_VersionNumData.h"
#include "startup/NUV_h5Data.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <functional>

namespace {

using Reply = NUV_InitLoginRes;

class InitLoginParser : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources")); // soft type "1"
        // The date tables below are written around this day: 2026-03-01 is yesterday and
        // 2026-03-03 tomorrow. Moving the clock changes which V3 adverts survive.
        clock.setLocal(2026, 3, 2, 10, 30, 0);
    }
    static std::shared_ptr<Reply> parse(const std::string& json) {
        auto reply = Reply::create();
        reply->unpackBodyWithNSData(platform::Data(json.begin(), json.end()), 0);
        return reply;
    }
    platform::TestClock clock;
};

// An advert of the second and third forms, valid between the two days.
std::string advert(const char* position, const char* start, const char* end, const char* order = "1") {
    // The arguments are spliced in without escaping, so a quote or backslash in one of them would
    // break the JSON.
    return std::string(R"({"advtTitle":"t","advtPosition":")") + position + R"(","picUrl":"/p.png","starttime":")" +
           start + R"(","endtime":")" + end + R"(","ordernum":")" + order + R"("})";
}

TEST_F(InitLoginParser, TheDocumentedFormsAndTheirEdgeCases) {
    struct Case {
        const char* name;
        std::string body;
        // An ASSERT that fails inside a check returns from that lambda only, so the loop still
        // runs the remaining rows.
        std::function<void(const Reply&)> check;
    };
    const Case cases[] = {
        {"advtInfo and advtnewInfo: each list from its own key",
         R"({"advtInfo":[{"advtPosition":"home_adv","starttime":"2026-01-01"}],"advtnewInfo":[)" +
             advert("trade_adv", "2026-01-01", "2026-12-31") + "]}",
         [](const Reply& r) {
             ASSERT_TRUE(r.advtInfoArray && r.advtNewInfoArray);
             EXPECT_EQ(r.advtInfoArray->front()->advtPosition, "home_adv");
             EXPECT_FALSE(r.advtInfoArray->front()->starttime); // the first form has no dates
             EXPECT_EQ(r.advtNewInfoArray->front()->advtPosition, "trade_adv");
             EXPECT_EQ(r.advtNewInfoArray->front()->starttime, "2026-01-01");
         }},
        {"advtnewInfo alone: both lists, the first without dates",
         "{\"advtnewInfo\":[" + advert("home_adv", "2026-01-01", "2026-12-31") + "]}",
         [](const Reply& r) {
             ASSERT_TRUE(r.advtInfoArray && r.advtNewInfoArray);
             // The same entry feeds both lists here. The end date was sent, yet the first form
             // leaves it unset.
             EXPECT_FALSE(r.advtInfoArray->front()->endtime);
             EXPECT_EQ(r.advtNewInfoArray->front()->endtime, "2026-12-31");
         }},
        {"V3: yesterday to today stays, one ended yesterday goes",
         R"({"advtInfo":[{"advtPosition":"x"}],"advtInfoV3":[)" + advert("home_adv", "2026-03-01", "2026-03-02", "4") +
             "," + advert("home_adv", "2026-02-01", "2026-03-01") + "]}",
         [](const Reply& r) {
             ASSERT_TRUE(r.advtInfoArray);
             // V3 replaces the advtInfo list instead of adding to it: "x" and the surviving advert
             // together would make two.
             ASSERT_EQ(r.advtInfoArray->size(), 1u);
             EXPECT_EQ(r.advtInfoArray->front()->ordernum, "4");
         }},
        {"V3 with only expired adverts: an empty list, not the first form",
         R"({"advtInfo":[{"advtPosition":"x"}],"advtInfoV3":[)" + advert("home_adv", "2026-02-01", "2026-03-01") + "]}",
         [](const Reply& r) {
             // The list has to be set although nothing is left in it. Falling back to advtInfo
             // would bring "x" back.
             ASSERT_TRUE(r.advtInfoArray);
             EXPECT_TRUE(r.advtInfoArray->empty());
         }},
        {"V3: today to today is valid, from tomorrow is not, a date that does not parse is not",
         "{\"advtInfoV3\":[" + advert("a", "2026-03-02", "2026-03-02") + "," + advert("b", "2026-03-03", "2026-03-09") +
             "," + advert("c", "2026/03/01", "2026-03-09") + "]}",
         [](const Reply& r) {
             ASSERT_TRUE(r.advtInfoArray);
             // Advert "c" would have begun yesterday, so only the slashes in its start date keep
             // it out.
             ASSERT_EQ(r.advtInfoArray->size(), 1u);
             EXPECT_EQ(r.advtInfoArray->front()->advtPosition, "a");
         }},
        {"versionNum: later entries overwrite what they hold",
         R"({"versionNum":[{"betaVersionNo":"2.0","onlineVersionNo":"1.0"},{"onlineVersionNo":1.5}]})",
         [](const Reply& r) {
             ASSERT_TRUE(r.versionNum);
             // All entries write into one record. The second has no betaVersionNo, so "2.0" stays,
             // while its numeric 1.5 replaces "1.0" and is kept as text.
             EXPECT_EQ(r.versionNum->betaVersionNo, "2.0");
             EXPECT_EQ(r.versionNum->onlineVersionNo, "1.5");
         }},
        {"versionNum: a null prints as (null); one object reads as a list of one",
         R"({"versionNum":{"betaVersionNo":null}})",
         [](const Reply& r) {
             ASSERT_TRUE(r.versionNum);
             // A key sent as null gives the text "(null)", while a key that was not sent stays
             // unset. Testing whether the field is set therefore does not rule out a null.
             EXPECT_EQ(r.versionNum->betaVersionNo, "(null)");
             EXPECT_FALSE(r.versionNum->onlineVersionNo);
         }},
        {"upgradeInfo: only this soft type, a numeric ctCode matches its text, a null never",
         R"({"upgradeInfo":[{"ctCode":"2","version":"a"},{"ctCode":1,"version":"b"},{"ctCode":null},{"ctCode":"1","version":"c"}]})",
         [](const Reply& r) {
             ASSERT_TRUE(r.upgradeInfo);
             // The bundle's soft type is "1". Of the four entries, "2" and null drop out, leaving
             // the number 1 and the text "1" in their sent order.
             ASSERT_EQ(r.upgradeInfo->size(), 2u);
             EXPECT_EQ(r.upgradeInfo->at(0)->version, "b");
             EXPECT_EQ(r.upgradeInfo->at(0)->ctCode, "1");
             EXPECT_EQ(r.upgradeInfo->at(1)->version, "c");
         }},
        {"notice: a null between two objects is skipped",
         R"({"notice":[{"title":"a"},null,{"title":"b","funcType":"1"}]})",
         [](const Reply& r) {
             ASSERT_TRUE(r.notice);
             ASSERT_EQ(r.notice->size(), 2u);
             EXPECT_EQ(r.notice->at(1)->funcType, "1");
         }},
        {"stationConfig: only what was sent", R"({"stationConfig":[{"stationCount":"2"}]})",
         [](const Reply& r) {
             ASSERT_TRUE(r.stationConfig);
             EXPECT_EQ(r.stationConfig->front()->stationCount, "2");
             EXPECT_FALSE(r.stationConfig->front()->stationLoadRange);
             EXPECT_FALSE(r.stationConfig->front()->speedLoadRate);
         }},
        {"advtType: text, number or absent", R"({"advtInfo":[{"advtType":"2"},{"advtType":2},{},{"advtType":"x"}]})",
         [](const Reply& r) {
             ASSERT_TRUE(r.advtInfoArray);
             // An unreadable type does not drop its advert. Absent and "x" both read as 0, so 0
             // cannot tell the two apart.
             ASSERT_EQ(r.advtInfoArray->size(), 4u);
             EXPECT_EQ(r.advtInfoArray->at(0)->advtType, 2);
             EXPECT_EQ(r.advtInfoArray->at(1)->advtType, 2);
             EXPECT_EQ(r.advtInfoArray->at(2)->advtType, 0);
             EXPECT_EQ(r.advtInfoArray->at(3)->advtType, 0);
         }},
        {"topAdInfo: an empty object gives an empty record", R"({"topAdInfo":{}})",
         [](const Reply& r) {
             // An empty object is enough to create the record; null or an array in its place
             // leaves it unset, as the next test checks.
             ASSERT_TRUE(r.topAdInfo);
             EXPECT_FALSE(r.topAdInfo->title);
             EXPECT_EQ(r.topAdInfo->adInfoID, 0);
         }},
        {"an empty station list stays unset; absent branches are an empty list", R"({"station":[]})",
         [](const Reply& r) {
             // Unlike the advert list emptied by its dates, an empty station list is not set at
             // all. Code that reads stations has to test for that first.
             EXPECT_FALSE(r.station);
             EXPECT_TRUE(r.deptinfosArray.empty());
             EXPECT_TRUE(r.bodyWasJsonObject);
         }},
        {"h5UpgradePatch: text forms, a missing size prints as (null)",
         R"({"h5UpgradePatch":[{"versionNum":"1.2","fileName":"t.zip","publishStatus":1,"upgradeCategory":2,"pushCategory":"p"}]})",
         [](const Reply& r) {
             ASSERT_TRUE(r.h5UpgradePatch);
             const auto& h5 = *r.h5UpgradePatch->front();
             // A missing size becomes "(null)" here, whereas a missing onlineVersionNo in
             // versionNum stays unset. The rule differs by record.
             EXPECT_EQ(h5.h5FileSize, "(null)");
             EXPECT_EQ(h5.h5PulishStatus, "1");
             EXPECT_EQ(h5.h5UpgradeCategory, "2");
             EXPECT_EQ(h5.h5FileName, "t.zip");
             EXPECT_EQ(h5.h5PushCategory, "p");
         }},
        {"stations with their module codes",
         R"({"station":[{"stationIp":"h","stationPort":80,"modulelist":["202",204]},{"stationIp":"g"}]})",
         [](const Reply& r) {
             ASSERT_TRUE(r.station);
             ASSERT_EQ(r.station->size(), 2u);
             EXPECT_EQ(r.station->at(0)->stationPort, "80");
             // Codes sent as text and as numbers end up as text in one list. A station without the
             // key has an unset list, not an empty one.
             EXPECT_EQ(r.station->at(0)->modulelist, (std::vector<std::string>{"202", "204"}));
             EXPECT_FALSE(r.station->at(1)->modulelist);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The temporary reply lives until the check returns, so a check must not keep the
        // reference it is given.
        c.check(*parse(c.body));
    }
}

TEST_F(InitLoginParser, ValuesOfTheWrongKindCountAsAbsent) {
    // The first four bodies are no JSON object at all. The last two are objects whose members have
    // the wrong kind, the first of them joined from two adjacent literals.
    const std::string bodies[] = {
        "[1, 2, 3]",
        "\"text\"",
        "not json at all",
        "",
        R"({"station":"x","notice":{"title":"a"},"params":[1,"a",null],"topAdInfo":null,"deptinfos":"x",)"
        R"("versionNum":"1.0","advtInfoV3":7,"defaultStock":[[1]],"upgradeInfo":[{"ctCode":["1"]}]})",
        R"({"topAdInfo":[1],"stationConfig":[{"stationCount":{"a":1}}],"advtInfo":[{"advtType":[2],"picUrl":{}}]})",
    };
    for (const auto& body : bodies) {
        SCOPED_TRACE(body);
        auto r = parse(body);
        // The expected flag is read off the first character. This holds because the bodies here
        // that begin with a brace are well formed; a broken object would need its own expectation.
        EXPECT_EQ(r->bodyWasJsonObject, !body.empty() && body.front() == '{');
        EXPECT_FALSE(r->station);
        // One bare object is not taken as a list of notices, although versionNum accepts that
        // form.
        EXPECT_FALSE(r->notice);
        // None of the three elements is an object, and a list with nothing usable in it stays
        // unset.
        EXPECT_FALSE(r->params);
        EXPECT_FALSE(r->topAdInfo);
        EXPECT_FALSE(r->versionNum);
        EXPECT_FALSE(r->defaultStock);
        EXPECT_FALSE(r->upgradeInfo);
        EXPECT_TRUE(r->deptinfosArray.empty());
    }
    auto mixed = parse(R"({"stationConfig":[{"stationCount":{"a":1}}],"advtInfo":[{"advtType":[2],"picUrl":{}}]})");
    ASSERT_TRUE(mixed->stationConfig && mixed->advtInfoArray);
    // Only the field of the wrong kind is lost; the entry around it is still kept.
    EXPECT_FALSE(mixed->stationConfig->front()->stationCount);
    EXPECT_EQ(mixed->advtInfoArray->front()->advtType, 0);
    EXPECT_FALSE(mixed->advtInfoArray->front()->picUrl);
}

TEST_F(InitLoginParser, AdvertDaysFollowTheCalendarYearAroundNewYear) {
    // 2024-12-30 belongs to week 1 of 2025: read with the week-based year, this advert would have ended a year ago.
    clock.setLocal(2024, 12, 30, 9, 0, 0);
    EXPECT_TRUE(Reply::isAdValidWithStartTime("2024-12-01", "2024-12-31"));
    // This advert is still two days ahead, so it has not begun.
    EXPECT_FALSE(Reply::isAdValidWithStartTime("2025-01-01", "2025-01-31"));
    clock.setLocal(2026, 1, 1, 0, 0, 1);
    // One second into the new year, an advert ending on 1 January still counts for its whole last
    // day, and the one below that ended on 31 December is over.
    EXPECT_TRUE(Reply::isAdValidWithStartTime("2025-12-31", "2026-01-01"));
    EXPECT_FALSE(Reply::isAdValidWithStartTime("2025-12-01", "2025-12-31"));
    // A missing start makes the advert invalid; it is not read as open-ended.
    EXPECT_FALSE(Reply::isAdValidWithStartTime(std::nullopt, "2026-12-31"));
    EXPECT_FALSE(Reply::isAdValidWithStartTime("2026-02-30", "2026-12-31"));
}

} // namespace
