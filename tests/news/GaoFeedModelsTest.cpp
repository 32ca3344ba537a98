/*
 * Checks the feed's data models on their own, with no screen or network. Raw summaries go through
 * filterContentXml(), reply texts through toModel(), and request parameters the other way through
 * toDictionary(). Together they fix which feed keys fill which fields, what is cleaned on the way
 * in, and what is left out or defaulted when a value is absent.
 */
#include "news/data/TavGAONewsDetailModel.h"
#include "news/data/TavGAONewsDetailRequestParam.h"
#include "news/data/TavGAONewsListModel.h"
#include "news/data/TavGAOTimeRequestParam.h"
#include "platform/core/Json.h"

#include <gtest/gtest.h>

using platform::Value;

TEST(GaoFeedModels, SummariesAreCleanedAsTheFeedsScreensShowThem) {
    struct Case {
        std::string in, out;
    };
    // Entities are decoded once only, so "a&amp;lt;b" gives "a&lt;b" and not "a<b". Blanks at both
    // ends are trimmed, which is why a table with one cell leaves just "1". A "<" that opens no
    // tag stays.
    for (const auto& c : std::vector<Case>{
             {"<p>A&amp;B</p>", "A&B"},
             {"one\ntwo", "one \ntwo"},
             {"one<br>two", "one \ntwo"},
             {"a&amp;lt;b", "a&lt;b"},
             {"<b>word</b>", "word"},
             {"x<span\nclass=\"c\">y</span>z", "xyz"},
             {"&ldquo;q&rdquo;&middot;&apos;&quot;&nbsp;end", "\u201Cq\u201D\u00B7\u2019\" end"},
             {"<table><tr><td>1</td></tr></table>", "1"},
             {"<tr><td>1</td><td>2</td></tr>x", "1      2    \r\nx"},
             {"a\\nb", "a\r\nb"},
             {"a<b", "a<b"},
             {"  <p>  </p>  ", ""},
             {"", ""},
         }) {
        EXPECT_EQ(TavGAONewsListItemModel::filterContentXml(c.in), c.out) << c.in;
    }
    EXPECT_EQ(TavGAONewsListItemModel::filterContentXml(std::nullopt), "");
}

TEST(GaoFeedModels, ALongSummaryOfNestedTagsIsCleanedWithoutTrouble) {
    // Whole blocks are appended until the text passes 2 MiB, so no tag is cut off at the end and
    // no "<" may remain.
    std::string summary;
    while (summary.size() < 2 * 1024 * 1024) summary += "<div><p><span>text</span>\n<b\nclass=x>more</b></p></div>";
    std::string cleaned = TavGAONewsListItemModel::filterContentXml(summary);
    EXPECT_EQ(cleaned.find('<'), std::string::npos);
    // The line feed between tags becomes " \n", while the one inside the <b> tag goes away with
    // the tag.
    EXPECT_TRUE(cleaned.starts_with("text \nmore"));
}

TEST(GaoFeedModels, ListAndDetailRepliesMapToTheirModels) {
    // The numeric ID becomes a string, the summary is cleaned, and funType is filled in although
    // the reply doesn't carry it.
    auto list = platform::json::toModel<TavGAONewsListModel>(Value(std::string(
        R"({"op_code":"0000","op_info":{"rows":[{"ID":7,"ZY":"<p>A&amp;B</p>","XXLB":221766,"R":1,"BT":"t"}]}})")));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->opCode, "0000");
    ASSERT_EQ(list->newsList.size(), 1u);
    const auto& item = *list->newsList[0];
    EXPECT_EQ(item.newsID, "7");
    EXPECT_EQ(item.abstract(), "A&B");
    EXPECT_EQ(item.type, 221766u);
    EXPECT_EQ(item.index, 1u);
    EXPECT_EQ(item.funType, "tavGAO_01");

    // A reply without rows is still a valid, empty list, whereas text that isn't JSON gives no
    // model at all.
    auto noRows = platform::json::toModel<TavGAONewsListModel>(Value(std::string(R"({"op_info":{}})")));
    ASSERT_TRUE(noRows);
    EXPECT_TRUE(noRows->newsList.empty());
    EXPECT_FALSE(platform::json::toModel<TavGAONewsListModel>(Value(std::string("<html>"))));

    auto detail = platform::json::toModel<TavGAONewsDetailResponseResult>(Value(std::string(
        R"({"op_code":"0000","op_info":{"ID":"7","WB":"<p>b</p>","ZY":"<p>raw</p>","tradingcodes":"600000.SH,O'Neil.US"}})")));
    ASSERT_TRUE(detail && detail->detailModel);
    EXPECT_EQ(detail->detailModel->content, "<p>b</p>");
    EXPECT_EQ(detail->detailModel->abstract, "<p>raw</p>"); // the detail keeps its summary as sent
    EXPECT_EQ(detail->detailModel->relatedStocks, "600000.SH,O'Neil.US");
}

TEST(GaoFeedModels, ParametersAreSentUnderTheFeedsKeys) {
    EXPECT_EQ(platform::json::toDictionary(*TavGAOTimeRequestParam::create()),
              Value::dictionary({{"page", 1}, {"rows", 30}, {"audittype", "12"}, {"sort", "FSRQ"}, {"order", "desc"}}));
    auto detail = TavGAONewsDetailRequestParam::create();
    // An unset id is left out of the dictionary rather than sent empty.
    EXPECT_EQ(platform::json::toDictionary(*detail), Value::dictionary({{"funType", "tavGAO_01"}}));
    detail->newsID = "7";
    EXPECT_EQ(platform::json::toDictionary(*detail), Value::dictionary({{"id", "7"}, {"funType", "tavGAO_01"}}));
}
