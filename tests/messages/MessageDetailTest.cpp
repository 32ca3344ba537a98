// The message detail: the time line, the body read as a document in the content colour and the router's pushed
// message. Bodies come from servers and pushes: a hostile one runs and fetches nothing.
#include "messages/centre/UQ_MeMessageDetailViewController.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "shell/ShellScreens.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "skin/NUV_Skin.h"
#include "support/StationFixture.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Value;

namespace {

class MessageDetailTest : public testsupport::StationFixture {
protected:
    // This replaces the fixture's own SetUp and starts no station; the one test that needs a
    // station starts it itself. The resources come first because contentColour() dereferences the
    // colour it gets from the skin.
    void SetUp() override { shelltest::useAppResources(); }
    static platform::Color contentColour() { return *NUV_Skin::color("Me_MessageDetail_contentColor"); }
    static std::shared_ptr<UQ_MeMessageDetailViewController> filled(const std::string& body,
                                                                    std::optional<std::string> time = std::nullopt) {
        auto detail = UQ_MeMessageDetailViewController::create();
        detail->setTitleStr("公告");
        detail->setTimeStr(std::move(time));
        detail->setContentStr(body);
        // The three strings are set before setSourceContent(), and the tests read the labels and
        // the text view straight after it, without a window or a navigation push.
        detail->setSourceContent();
        return detail;
    }
    static const platform::TextAttributes& attributesOf(const AttributedString& text, const std::string& word) {
        const auto position = text.string().find(word);
        // ASSERT macros cannot be used in a function that returns a value, so a missing word is
        // only reported here and the look-up goes on.
        EXPECT_NE(position, std::string::npos) << word;
        // find() counts bytes while attributesAt() counts in the units of text::length(), so the
        // part before the word is measured again. In "平安银行" the word "银行" starts at byte 6 but at
        // position 2.
        return text.attributesAt(platform::text::length(text.string().substr(0, position)));
    }
};

TEST_F(MessageDetailTest, TheTimeLineShowsNineteenCharactersWithSlashes) {
    const struct {
        std::optional<std::string> time;
        const char* shown;
    } cases[] = {
        {"2018-06-12 10:00:00", "发布时间: 2018/06/12 10:00:00"},
        {"2018-06-12 10:00:00.0", "发布时间: 2018/06/12 10:00:00"},
        {"2018-06-12", "发布时间: 2018/06/12"},
        {std::nullopt, "发布时间: "},
    };
    // A time of 21 characters loses its ".0", one of 10 is shorter than the limit and stays whole,
    // and a missing one leaves the label's prefix alone. The static function and the label have to
    // agree on each.
    for (const auto& c : cases) {
        EXPECT_EQ(UQ_MeMessageDetailViewController::publicationTimeText(c.time), c.shown);
        EXPECT_EQ(filled("x", c.time)->timeLa()->text(), c.shown);
    }
}

TEST_F(MessageDetailTest, TheBodyKeepsItsParagraphsBoldAndLinksInTheContentColourAt16Pixels) {
    auto detail = filled("<p>平安银行关于召开<b>临时股东大会</b>的通知。</p><p>详见<a href=\"http://127.0.0.1/a.html\">"
                         "公告全文</a>。<br>附件<span style=\"font-size: 12px\">小字</span></p>",
                         "2018-06-12 10:00:00");
    // rfind with position 0 can match only at the very start. The body handed back has the 16
    // pixel wrapper in front, which is where text without a size of its own gets its 16.
    EXPECT_EQ(detail->contentStr().rfind("<body style=\"font-size: 16px;\">", 0), 0u);
    const AttributedString text = detail->contentTex()->attributedText();
    // The end of a paragraph reads as "\n" and a <br> as "\r\n". The comparison stops before the
    // last word, so whatever the document adds at its end does not matter.
    EXPECT_EQ(text.string().substr(0, text.string().find("小字")),
              "平安银行关于召开临时股东大会的通知。\n详见公告全文。\r\n附件");
    // Each run is checked, so the link and the small text take the content colour as well and not
    // a colour of their own.
    for (const auto& run : text.runs()) EXPECT_EQ(run.attributes.foregroundColor, contentColour());
    ASSERT_TRUE(attributesOf(text, "临时").font);
    EXPECT_TRUE(attributesOf(text, "临时").font->isBold());
    EXPECT_FALSE(attributesOf(text, "平安").font->isBold());
    EXPECT_EQ(attributesOf(text, "平安").font->pointSize(), 16);
    EXPECT_EQ(attributesOf(text, "公告全文").font->pointSize(), 16);
    EXPECT_EQ(attributesOf(text, "公告全文").extra.at("href").asString(), "http://127.0.0.1/a.html");
    // A size given on an inner element wins over the wrapper's 16.
    EXPECT_EQ(attributesOf(text, "小字").font->pointSize(), 12);
    EXPECT_EQ(detail->titleLa()->text(), "公告");
    EXPECT_EQ(detail->sourceLa()->text(), "来源: 澄岳证券");
}

TEST_F(MessageDetailTest, AHostileBodyRunsAndFetchesNothingAndShowsItsText) {
    startStations({testsupport::serving({203, 204, 205, 208})});
    // The image and the frame both point at the test's own station, so a fetch of either would
    // stand in its captured requests.
    const std::string image = at(0).baseURL() + "api/image/x.png";
    const std::string body = "<script>document.title='run'</script><style>p{color:red}</style>"
                             "<img src=\"" +
                             image + "\" onload=\"alert(1)\"><iframe src=\"" + image +
                             "\"></iframe><p onclick=\"x()\">正文</p>" + std::string(1 << 20, 'a');
    auto detail = filled(body);
    const std::string text = detail->contentTex()->attributedText().string();
    EXPECT_EQ(text.find("document.title"), std::string::npos);
    EXPECT_EQ(text.find("color:red"), std::string::npos);
    EXPECT_NE(text.find("正文"), std::string::npos);
    // The run of plain letters is 1 << 20 = 1048576 bytes long, and a body of that size still has
    // to be shown uncut.
    EXPECT_GE(text.size(), size_t(1) << 20);
    // A fetch would arrive a little after the body is read, so time has to pass before the
    // station's record is looked at. An immediate check would pass with a request still on its
    // way.
    advanceAndWaitForReplies(1);
    EXPECT_TRUE(at(0).capturedRequests("/api/image/*").empty());
}

TEST_F(MessageDetailTest, ThePushedMessageOpensWithItsTitleBodyAndTime) {
    clock().setLocal(2018, 6, 12, 11, 0, 0);
    const Value payload = Value::dictionary(
        {{"aps", Value::dictionary(
                     {{"alert", Value::dictionary({{"title", "停牌公告"}, {"body", "<p>明日<b>停牌</b></p>"}})}})},
         {"extras", Value::dictionary({{"type", "2"}, {"time", "1528772400"}})}});
    auto screen = std::dynamic_pointer_cast<UQ_MeMessageDetailViewController>(
        UQ_MainReciveDataVC::uq_createPushDetailVC(payload));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->titleLa()->text(), "停牌公告");
    // 1528772400 seconds is 03:00 UTC on 12 June 2018, so the 11:00 expected here is the time of a
    // UTC+8 zone. The seconds arrive as text in the payload's extras.
    EXPECT_EQ(screen->timeLa()->text(), "发布时间: 2018/06/12 11:00:00");
    // Four Chinese characters of three bytes each make the 12 bytes compared; a line end after the
    // paragraph is left out of it.
    EXPECT_EQ(screen->contentTex()->attributedText().string().substr(0, 12), "明日停牌");
    EXPECT_TRUE(screen->hidesBottomBarWhenPushed());
}

} // namespace
