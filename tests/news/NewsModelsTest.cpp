/*
 * Checks that news models are built correctly from JSON and written back to it: list items, the
 * article detail, topics and calendar items. The tests parse a literal, turn it into a model with
 * toModel and compare the fields. The later ones also send the model back through toDictionary, so
 * a key that is read but not written shows up as a difference.
 */
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsListTZRLModel.h"
#include "news/data/NUV_NewsTopic.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

using platform::Value;
using platform::json::toDictionary;
using platform::json::toModel;

namespace {
// Meant for well-formed literals: the parse result is unwrapped without a check.
Value parsed(const std::string& json) { return platform::json::parse(json).value(); }
} // namespace

TEST(NewsModels, ListItemsReadTheirKeys) {
    struct Case {
        const char* json;
        std::optional<std::string> sTime, code, title;
        bool read;
    };
    // The JSON key "time" fills sTime, while a key spelled "sTime" is ignored, hence the second
    // row's missing value. Numbers turn into text (600000 becomes "600000"), and isReaded accepts
    // both true and "1".
    for (const auto& c : std::vector<Case>{
             {R"({"time":"2026-03-02 10:30","code":"600000_1","title":"t"})", "2026-03-02 10:30", "600000_1", "t",
              false},
             {R"({"sTime":"2026-03-02 10:30"})", std::nullopt, std::nullopt, std::nullopt, false},
             {R"({"code":600000,"title":12,"isReaded":true})", std::nullopt, "600000", "12", true},
             {R"({"isReaded":"1"})", std::nullopt, std::nullopt, std::nullopt, true},
         }) {
        auto m = toModel<NUV_BaseNewsListModel>(parsed(c.json));
        ASSERT_TRUE(m) << c.json;
        EXPECT_EQ(m->sTime, c.sTime) << c.json;
        EXPECT_EQ(m->code, c.code) << c.json;
        EXPECT_EQ(m->title, c.title) << c.json;
        EXPECT_EQ(m->isReaded, c.read) << c.json;
        EXPECT_FALSE(m->isUnfold);
    }
    // These literals are handed over as text Values, not parsed first. toModel does accept JSON
    // text, as the end of the next test shows, so they fail because the text holds no complete
    // object.
    for (const char* notAnObject : {"[]", "\"x\"", "12", "{broken"})
        EXPECT_FALSE(toModel<NUV_BaseNewsListModel>(Value(notAnObject))) << notAnObject;
}

TEST(NewsModels, AListItemRoundTripsItsTextsAndReadFlag) {
    Value in = parsed(R"({"funType":"N1","newsId":"0001","source":"s","title":"t","time":"10:00","digest":"d",)"
                      R"("imgsrc1":"a","imgsrc2":"b","imgsrc3":"c","code":"600000_1","name":"n","topic":"T1",)"
                      R"("descrip":"x","newsType":"2","layout":"3","important":"1","msgtype":"1"})");
    auto m = toModel<NUV_BaseNewsListModel>(in);
    m->isReaded = true;
    Value out = toDictionary(*m);
    EXPECT_FALSE(out.contains("sTime"));
    EXPECT_EQ(out["time"], Value("10:00"));
    EXPECT_EQ(out["isReaded"], Value(true));
    EXPECT_EQ(out["isUnfold"], Value(false));
    // The input has neither flag, but toDictionary writes both, so they must go before the two
    // dictionaries can be equal.
    out.erase("isReaded");
    out.erase("isUnfold");
    EXPECT_EQ(out, in);
    EXPECT_TRUE(toModel<NUV_BaseNewsListModel>(platform::json::write(toDictionary(*m)).value())->isReaded);
}

TEST(NewsModels, DetailKeepsImagesLinksAndPlainArrays) {
    auto m = toModel<NUV_NewsDetailModel>(parsed(
        R"({"newsId":"9","shareUrl":"/s","pdfUrl":"","functionType":"N1","news":{"body":"<!--IMG#0-->",)"
        R"("images":[{"src":"a b","imageType":[1]},{"src":"b"},{"src":"c"}],"links":[{"code":"1","type":"stock"}],)"
        R"("contsCode":[{"code":"600000_1","linkType":"toStockDetail"}],"videos":[{"videoUrl":"v"}],)"
        R"("gif":[{"g":1}],"audio":["a"]}})"));
    ASSERT_TRUE(m);
    ASSERT_TRUE(m->news);
    ASSERT_EQ(m->news->images.size(), 3u);
    EXPECT_EQ(m->news->images[0]->src, "a b");
    // imageType, gif and audio stay plain Values and are compared as whole JSON arrays, unlike the
    // images and links, which become models.
    EXPECT_EQ(m->news->images[0]->imageType, parsed("[1]"));
    EXPECT_EQ(m->news->links.at(0)->type, "stock");
    EXPECT_EQ(m->news->contsCode.at(0)->linkType, "toStockDetail");
    EXPECT_EQ(m->news->videos.at(0)->videoUrl, "v");
    EXPECT_EQ(m->news->gif, parsed(R"([{"g":1}])"));
    EXPECT_EQ(m->news->audio, parsed(R"(["a"])"));
    EXPECT_EQ(m->pdfUrl, "");
    EXPECT_EQ(m->functionType, "N1");
    // Compares the first pass with the second, while the field checks above tie the model to the
    // input.
    auto again = toModel<NUV_NewsDetailModel>(toDictionary(*m));
    EXPECT_EQ(toDictionary(*again), toDictionary(*m));
}

TEST(NewsModels, TopicAndCalendarItems) {
    auto topic = toModel<NUV_NewsTopic>(parsed(
        R"({"news":{"header":[{"banner":"b","guidance":"g"}],)"
        R"("sections":[{"section":"s1","list":[{"newsId":"1","funType":"N1","topic":"T"}]},{"section":"s2"}]}})"));
    ASSERT_TRUE(topic && topic->news);
    EXPECT_EQ(topic->news->header.at(0)->guidance, "g");
    ASSERT_EQ(topic->news->sections.size(), 2u);
    EXPECT_EQ(topic->news->sections[0]->list.at(0)->topic, "T");
    // A section without a "list" key gets an empty array.
    EXPECT_TRUE(topic->news->sections[1]->list.empty());

    // The keys "id" and "stock" land in newsId and stocks, and go back out under their JSON names.
    auto day = toModel<NUV_NewsListTZRLModel>(parsed(R"({"id":"5","stock":"600000-1","date":"d","field":"f"})"));
    EXPECT_EQ(day->newsId, "5");
    EXPECT_EQ(day->stocks, "600000-1");
    EXPECT_EQ(toDictionary(*day), parsed(R"({"id":"5","stock":"600000-1","date":"d","field":"f"})"));
}
