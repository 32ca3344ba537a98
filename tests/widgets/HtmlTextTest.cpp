#include "widgets/CHHTMLParser.h"
#include "widgets/NSAttributedString+CHHTML.h"

#include "platform/core/Text.h"
#include "platform/graphics/Font.h"

#include "support/Mutations.h"

#include <gtest/gtest.h>

using platform::AttributedString;
using platform::Color;
using platform::Font;
using platform::TextAttributes;

namespace {

AttributedString html(const std::string& text) {
    auto result = CHHTML::attributedStringWithHTML(text);
    EXPECT_TRUE(result) << text;
    return result ? *result : AttributedString{};
}

// The attributes of the first character of the word.
TextAttributes at(const AttributedString& text, const std::string& word) {
    const auto position = text.string().find(word);
    EXPECT_NE(position, std::string::npos) << word << " in " << text.string();
    return text.attributesAt(position == std::string::npos ? 0 : position); // ASCII before the word in these cases
}

} // namespace

TEST(HtmlText, BoldIsHelveticaBoldAtTheSystemSize) {
    const auto text = html("<b>bold</b> plain");
    EXPECT_EQ(text.string(), "bold plain");
    const auto bold = at(text, "bold");
    ASSERT_TRUE(bold.font);
    EXPECT_TRUE(bold.font->isBold());
    EXPECT_EQ(bold.font->pointSize(), Font::systemFontSize());
    EXPECT_EQ(bold.font->familyName(), Font::fromFamily("Helvetica", true, false, 17)->familyName());
    EXPECT_FALSE(at(text, "plain").font && at(text, "plain").font->isBold());
}

TEST(HtmlText, ElementAttributesTable) {
    struct Case {
        const char* markup;
        const char* word;
        std::function<void(const TextAttributes&)> check;
    };
    const std::vector<Case> cases = {
        {"<u style=\"double\">w</u>", "w", [](auto& a) { EXPECT_EQ(a.underlineStyle, 9); }},
        {"<u style=\"none\">w</u>", "w", [](auto& a) { EXPECT_EQ(a.underlineStyle, 0); }},
        {"<u style=\"thick\">w</u>", "w", [](auto& a) { EXPECT_EQ(a.underlineStyle, 2); }},
        {"<u style=\"wavy\">w</u>", "w", [](auto& a) { EXPECT_EQ(a.underlineStyle, 1); }},
        {"<a href=\"12345\">w</a>", "w",
         [](auto& a) {
             EXPECT_EQ(a.foregroundColor, Color::blueColor());
             EXPECT_EQ(a.underlineStyle, 1);
             EXPECT_EQ(a.extra.at("href").asString(), "tel://12345");
         }},
        {"<a href=\"+8610\">w</a>", "w", [](auto& a) { EXPECT_EQ(a.extra.at("href").asString(), "tel://+8610"); }},
        {"<a href=\"example.com\">w</a>", "w",
         [](auto& a) { EXPECT_EQ(a.extra.at("href").asString(), "http://example.com"); }},
        {"<a href=\"https://x.y/z\">w</a>", "w",
         [](auto& a) { EXPECT_EQ(a.extra.at("href").asString(), "https://x.y/z"); }},
        {"<span href=\"12345\">w</span>", "w", [](auto& a) { EXPECT_FALSE(a.extra.contains("href")); }},
        {"<span color=\"rgb(255,0,0)\">w</span>", "w",
         [](auto& a) { EXPECT_EQ(a.foregroundColor, Color::rgba(1, 0, 0)); }},
        {"<span color=\"rgba(0,0,255,0.5)\">w</span>", "w",
         [](auto& a) { EXPECT_EQ(a.foregroundColor, Color::rgba(0, 0, 1, 0.5)); }},
        {"<span color=\"#fff\">w</span>", "w", [](auto& a) { EXPECT_FALSE(a.foregroundColor); }},
        {"<s color=\"#00ff00\" width=\"-2\">w</s>", "w",
         [](auto& a) {
             EXPECT_EQ(a.strokeColor, Color::rgba(0, 1, 0));
             EXPECT_EQ(a.strokeWidth, -2);
             EXPECT_FALSE(a.foregroundColor);
         }},
        {"<s>w</s>", "w", [](auto& a) { EXPECT_EQ(a.strokeWidth, 3.0); }},
        {"<span size=\"20\"><span>w</span></span>", "w", [](auto& a) { EXPECT_EQ(a.font->pointSize(), 20); }},
        {"<span width=\"5\"><span>w</span></span>", "w", [](auto& a) { EXPECT_FALSE(a.extra.contains("width")); }},
        {"<span width=\"5\">w</span>", "w", [](auto& a) { EXPECT_EQ(a.extra.at("width").asReal(), 5); }},
        {"<span data-x=\"k\">w</span>", "w", [](auto& a) { EXPECT_EQ(a.extra.at("data-x").asString(), "k"); }},
        {"<I>w</I>", "w", [](auto& a) { EXPECT_EQ(a.extra.at("kFontStaits").asInteger(), 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markup);
        const auto text = html(c.markup);
        c.check(at(text, c.word));
    }
}

TEST(HtmlText, OnlyBrBreaksLines) {
    EXPECT_EQ(html("one<br>two").string(), "one\r\ntwo");
    EXPECT_EQ(html("<p>one</p><p>two</p>").string(), "onetwo");
    // The break's own style ends with it.
    const auto text = html("<b>a<br>b</b>c");
    EXPECT_EQ(text.string(), "a\r\nbc");
    EXPECT_TRUE(at(text, "b").font->isBold());
    EXPECT_FALSE(at(text, "c").font->isBold());
}

TEST(HtmlText, FontKeysAndOneCachedFontPerKey) {
    EXPECT_EQ(CHHTMLParser::fontKey("Helvetica", 0, 17), "Helvetica--17");
    EXPECT_EQ(CHHTMLParser::fontKey("Helvetica", CHHTMLParser::kBoldTrait, 12.5f), "HelveticaB-12.5");
    EXPECT_EQ(CHHTMLParser::fontKey("Helvetica", 3, 9), "HelveticaBI9");
    const auto text = html("<b>x</b><b>y</b>");
    EXPECT_EQ(at(text, "x").font, at(text, "y").font);
}

TEST(HtmlText, BrokenInputIsRecoveredWithoutCrashing) {
    // The recovering parser closes what is left open.
    EXPECT_EQ(html("<b>open <i>nested").string(), "open nested");
    EXPECT_TRUE(at(html("<b>open <i>nested"), "nested").font->isItalic());
    // An invalid UTF-8 run never reaches the text as such.
    const auto mixed = CHHTML::attributedStringWithHTML("ok<b>\xff\xfe</b>end");
    if (mixed) {
        EXPECT_NE(mixed->string().find("ok"), std::string::npos);
        EXPECT_NE(mixed->string().find("end"), std::string::npos);
        EXPECT_EQ(mixed->string().find("\xff"), std::string::npos);
    }
    // A script's text is carried as text, never run.
    EXPECT_NO_FATAL_FAILURE(
        CHHTML::attributedStringWithHTML("<script>alert(1)</script><img src=\"http://127.0.0.1:1/x\">"));
}

// Markup that would build a document node (processing instructions, a doctype, declarations, comments, CDATA) has
// no document to go into: it is dropped and the text around it reads on.
TEST(HtmlText, DocumentLevelMarkupIsDroppedAndTheTextReadsOn) {
    for (const char* form : {"<?x y?>", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<?php echo 1; ?>",
                             "<!DOCTYPE html>", "<!-- c -->"}) {
        SCOPED_TRACE(form);
        const auto text = html(std::string(form) + "a<b>b<?x y?></b>c");
        EXPECT_EQ(text.string(), "abc");
        EXPECT_TRUE(at(text, "b").font->isBold());
    }
    // Misplaced or unknown forms: the reader recovers or gives nothing; none of them ends the process.
    for (const char* form : {"<!DOCTYPE x [<!ENTITY e \"v\">]>", "<![CDATA[x]]>", "<!ENTITY e \"v\">",
                             "<!ELEMENT a ANY>", "<?", "<?x", "<!DOCTYPE"}) {
        SCOPED_TRACE(form);
        const auto text = CHHTML::attributedStringWithHTML(std::string("a") + form + "<b>b</b>");
        if (text) {
            EXPECT_EQ(text->string().substr(0, 1), "a");
        }
    }
}

TEST(HtmlText, NestingPastTheDepthBoundEndsTheReading) {
    const auto levels = [](size_t count, const std::string& close) {
        std::string markup;
        for (size_t i = 0; i < count; ++i) markup += "<span>" + std::to_string(i) + " ";
        for (size_t i = 0; i < count; ++i) markup += close;
        return markup + "tail";
    };
    const auto words = [](size_t count) {
        std::string text;
        for (size_t i = 0; i < count; ++i) text += std::to_string(i) + " ";
        return text;
    };
    EXPECT_EQ(html(levels(200, "</span>")).string(), words(200) + "tail");
    // html and body are implied and count: the text before the span that crossed the bound, nothing after it.
    EXPECT_EQ(html(levels(CHHTMLParser::kMaxDepth + 50, "</span>")).string(), words(CHHTMLParser::kMaxDepth - 2));
    const auto cut = html(levels(100000, "")).string();
    EXPECT_TRUE(cut == words(CHHTMLParser::kMaxDepth - 2)) << cut.size() << " bytes";
}

TEST(HtmlText, AStyleCarriesBoundedAttributesInDocumentOrder) {
    const auto carriedBytes = [](const TextAttributes& attributes) {
        size_t bytes = 0;
        for (const auto& [name, value] : attributes.extra)
            bytes += name.size() + (value.isString() ? value.asString().size() : sizeof(double));
        return bytes;
    };
    // Each level adds a 1 KiB attribute of its own and inherits those above it.
    const std::string value(1024, 'v');
    std::string nested;
    for (int i = 0; i < 40; ++i) nested += "<span a" + std::to_string(i) + "=\"" + value + "\">";
    const auto deep = html(nested + "x").attributesAt(0);
    EXPECT_LE(carriedBytes(deep), CHHTMLParser::kMaxStyleBytes);
    EXPECT_TRUE(deep.extra.contains("a0"));
    EXPECT_FALSE(deep.extra.contains("a39"));

    std::string many = "<span";
    for (int i = 0; i < 200; ++i) many += " k" + std::to_string(i) + "=\"1\"";
    many += " color=\"#ff0000\">";
    const auto wide = html(many + "x</span>").attributesAt(0);
    EXPECT_EQ(wide.extra.size(), CHHTMLParser::kMaxStyleAttributes);
    EXPECT_TRUE(wide.extra.contains("k0"));
    EXPECT_FALSE(wide.extra.contains("k199"));
    // Effects that are not carried attributes still apply.
    EXPECT_EQ(wide.foregroundColor, Color::rgba(1, 0, 0));
    EXPECT_TRUE(at(html(many + "<b>bold</b></span>"), "bold").font->isBold());
}

// Seeded mutations of server markup, the hostile forms among the samples: the reader gives nothing or valid text
// whose runs cover it in order, neighbours differing.
TEST(HtmlText, MutatedServerMarkupGivesConsistentTextOrNothing) {
    std::string deep, wide, siblings;
    for (size_t i = 0; i < CHHTMLParser::kMaxDepth + 20; ++i) deep += i % 2 ? "<b>" : "<i>d";
    for (int i = 0; i < 10; ++i) wide += "<span a" + std::to_string(i) + "=\"" + std::string(900, 'v') + "\">w";
    for (int i = 0; i < 30; ++i) siblings += "<span a=\"" + std::to_string(i) + "\">x</span>";
    const std::vector<std::string> markup = {
        "<body style=\"font-size: 14px;\"><b>升级提示</b><br><span color=\"#ff0000\" size=\"15\">新版本</span> "
        "<a href=\"https://example.com/x?y=1\">详情</a><u style=\"double\">u</u><s width=\"-2\">s</s></body>",
        "<?xml version=\"1.0\"?><!DOCTYPE html [<!ENTITY e \"v\">]><!-- c --><![CDATA[d]]><?php echo 1; ?>&amp;&lt;"
        "&#x4e2d;<p>p<div>d</p></div><script>alert(1)</script><img src=\"http://127.0.0.1:1/x\">",
        deep,
        wide,
        siblings,
    };
    std::vector<platform::Data> samples;
    for (const auto& m : markup) samples.emplace_back(m.begin(), m.end());
    int index = 0;
    testsupport::forEachMutation(samples, 600, 65, [&](const platform::Data& input) {
        SCOPED_TRACE(index++);
        const auto text = CHHTML::attributedStringWithHTML(std::string(input.begin(), input.end()));
        if (!text) return;
        ASSERT_TRUE(platform::text::isValidUtf8(text->string()));
        size_t next = 0;
        const TextAttributes* previous = nullptr;
        for (const auto& run : text->runs()) {
            ASSERT_EQ(run.range.location, next);
            ASSERT_GT(run.range.length, 0u);
            if (previous) {
                ASSERT_FALSE(*previous == run.attributes);
            }
            next += run.range.length;
            previous = &run.attributes;
        }
        ASSERT_EQ(next, text->length());
    });
}
