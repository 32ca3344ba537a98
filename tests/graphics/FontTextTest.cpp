/*
 * Checks font lookup, attributed strings and text layout. A looked-up Font goes into
 * TextAttributes, these into an AttributedString, and a TextMeasurer turns the string and its
 * layout options into positioned lines and a total size. The fixed measurer gives figures that can
 * be worked out by hand, the pango one is held to relations and tolerances, and a parameterized
 * suite puts both through the same rules. The font registry and the current measurer are reached
 * through static calls, so a test that changes them can affect later ones in the same process.
 */
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/FixedTextMeasurer.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontRegistry.h"
#include "platform/graphics/TextMeasurer.h"

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

// The name has to be registered, because the optional is dereferenced unchecked.
Font font(double size) { return *Font::named("PingFangSC-Regular", size); }

TextAttributes withFont(const Font& f) {
    TextAttributes a;
    a.font = f;
    return a;
}

TEST(FontRegistryTest, KnownNamesGiveFontsAndUnknownNamesNothing) {
    for (const char* name : {"PingFangSC-Regular", "PingFangSC-Medium", "PingFangSC-Semibold", "PingFangSC-Light",
                             "HelveticaNeue-Light", "Helvetica", "HiraginoSansGB-W3"}) {
        SCOPED_TRACE(name);
        auto f = Font::named(name, 15);
        // Stops here on a failed lookup, since the next lines dereference the optional.
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->name(), name);
        EXPECT_EQ(f->pointSize(), 15);
        EXPECT_FALSE(f->face().families.empty());
    }
    // Names match whole and by case: "pingfangsc-regular" finds nothing although
    // "PingFangSC-Regular" does. "DejaVu Sans" isn't a font name either, even though a
    // registration further down draws with it.
    for (const char* name : {"", "Medium-Regular", "pingfangsc-regular", "PingFang", "Arial", "DejaVu Sans"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Font::named(name, 15).has_value());
    }
    EXPECT_EQ(Font::named("PingFangSC-Medium", 14)->familyName(), "PingFang SC");
    // A family name gives its regular face.
    EXPECT_EQ(Font::named("Helvetica Neue", 12)->name(), "HelveticaNeue");
}

TEST(FontRegistryTest, FamilyAndTraitsPickTheClosestMember) {
    EXPECT_EQ(Font::fromFamily("Helvetica", false, false, 17)->name(), "Helvetica");
    EXPECT_EQ(Font::fromFamily("Helvetica", true, false, 17)->name(), "Helvetica-Bold");
    EXPECT_EQ(Font::fromFamily("Helvetica", true, true, 12.5)->name(), "Helvetica-BoldOblique");
    EXPECT_EQ(Font::fromFamily("Helvetica", false, true, 12)->name(), "Helvetica-Oblique");
    // A family lacking the exact face still gives a font: bold lands on Semibold here, and the
    // italic request below falls back to the regular face.
    EXPECT_EQ(Font::fromFamily("PingFang SC", true, false, 12)->name(), "PingFangSC-Semibold");
    EXPECT_EQ(Font::fromFamily("PingFang SC", false, true, 12)->name(), "PingFangSC-Regular"); // no italic face
    EXPECT_FALSE(Font::fromFamily("Comic Sans", false, false, 12).has_value());
}

TEST(FontRegistryTest, SystemFontsSizesAndRegistration) {
    Font system = Font::systemFont(Font::systemFontSize());
    EXPECT_EQ(system.pointSize(), 17);
    EXPECT_FALSE(system.isBold());
    EXPECT_TRUE(Font::boldSystemFont(12).isBold());
    EXPECT_EQ(Font::named(system.name(), 9)->pointSize(), 9);
    Font bigger = font(10).withSize(20);
    EXPECT_EQ(bigger.name(), "PingFangSC-Regular");
    EXPECT_EQ(bigger.pointSize(), 20);

    // The name must be new to the registry at this point, so no earlier test in the process may
    // register it.
    EXPECT_FALSE(FontRegistry::isRegistered("SkinDigits-Bold"));
    FontRegistry::registerFont({"SkinDigits-Bold", "Skin Digits", true, false, {"DejaVu Sans", 700, false}});
    ASSERT_TRUE(Font::named("SkinDigits-Bold", 10).has_value());
    EXPECT_EQ(FontRegistry::fontNames("Skin Digits"), std::vector<std::string>{"SkinDigits-Bold"});
}

TEST(AttributedStringTest, RunsSplitMergeAndCountUtf16) {
    TextAttributes red;
    red.foregroundColor = Color::redColor();
    AttributedString s("涨跌 +1.5%");
    EXPECT_EQ(s.length(), 8u);
    // A range is a location and a length in UTF-16 units. {3, 5} covers units 3 to 7, "+1.5%", and
    // leaves the first three as a run of their own.
    s.addAttributes(red, {3, 5});
    ASSERT_EQ(s.runs().size(), 2u);
    EXPECT_EQ(s.runs()[1].range, (text::Range{3, 5}));

    TextAttributes big = withFont(font(20));
    // {0, 4} overlaps the red run in unit 3 only, so the runs become {0, 3} with the font, {3, 1}
    // with both and {4, 4} red. addAttributes adds to what a run already has, which is why the
    // middle one keeps its colour.
    s.addAttributes(big, {0, 4});
    ASSERT_EQ(s.runs().size(), 3u);
    text::Range r;
    const TextAttributes& mid = s.attributesAt(3, &r);
    EXPECT_EQ(r, (text::Range{3, 1}));
    EXPECT_EQ(mid.foregroundColor, Color::redColor());
    EXPECT_EQ(mid.font, font(20));

    // Setting plain attributes over everything merges the runs back into one.
    s.setAttributes({}, {0, 100});
    // setAttributes replaces instead of adding, so both the colour and the font are gone. Its
    // range of 100 units may reach past the 8 that exist.
    ASSERT_EQ(s.runs().size(), 1u);
    EXPECT_TRUE(s.runs()[0].attributes.empty());

    AttributedString emoji("a😀b");
    EXPECT_EQ(emoji.length(), 4u); // the emoji is a surrogate pair
    TextAttributes link;
    link.extra["href"] = Value("tel://12345");
    link.underlineStyle = UnderlineSingle;
    emoji.append("c", link);
    // The units are a at 0, the emoji at 1 and 2, b at 3, and so the appended c at 4.
    EXPECT_EQ(emoji.attributesAt(4).extra.at("href").asString(), "tel://12345");
    // Five units are asked for from 3 but only two remain, which gives "bc". Positions in the
    // substring start again at 0, so c is now at 1.
    AttributedString tail = emoji.substring({3, 5});
    EXPECT_EQ(tail.string(), "bc");
    EXPECT_EQ(tail.attributesAt(1).underlineStyle, UnderlineSingle);
}

TEST(AttributedStringTest, AppendingMergesEqualNeighboursAtTheJoin) {
    TextAttributes red, blue;
    red.foregroundColor = Color::redColor();
    blue.foregroundColor = Color::blueColor();
    AttributedString s("a", red);
    s.append("b", red);
    // Appending nothing must not leave an empty blue run between the red and the blue one.
    s.append("", blue);
    s.append("c", blue);
    AttributedString more("d", blue);
    more.append("e", red);
    // The join compares the last run here with the first of the other string: c and d are both
    // blue and become {2, 2}, while the red e stays apart from the red "ab".
    s.append(more);
    EXPECT_EQ(s.string(), "abcde");
    EXPECT_EQ(s.runs(), (std::vector<AttributedString::Run>{{{0, 2}, red}, {{2, 2}, blue}, {{4, 1}, red}}));
}

class FixedMeasurerTest : public testing::Test {
protected:
    FixedTextMeasurer m;

    TextLayout lay(const std::string& text, double width, double height = TextLayoutOptions::kUnlimited,
                   TextLayoutOptions options = {}, TextAttributes attributes = withFont(font(10))) {
        // Overwrites whatever maxSize the passed options had, so callers set limits through the
        // arguments and use options for the rest.
        options.maxSize = {width, height};
        return m.layout(AttributedString(text, attributes), options);
    }
};

TEST_F(FixedMeasurerTest, DocumentedNumbers) {
    FontMetrics fm = m.metrics(font(10));
    EXPECT_DOUBLE_EQ(fm.ascender, 9);
    EXPECT_DOUBLE_EQ(fm.descender, -3);
    EXPECT_DOUBLE_EQ(fm.lineHeight, 12);
    EXPECT_DOUBLE_EQ(fm.leading, 0);
    EXPECT_DOUBLE_EQ(fm.capHeight, 7);
    EXPECT_DOUBLE_EQ(fm.xHeight, 5);
    // Five narrow characters give 5 × 5 = 25, two wide ones 2 × 10 = 20. With line ends the width
    // is that of the widest line and the height the number of lines times 12.
    EXPECT_EQ(m.singleLineSize("Hello", font(10)), (Size{25, 12}));
    EXPECT_EQ(m.singleLineSize("你好", font(10)), (Size{20, 12}));
    EXPECT_EQ(m.singleLineSize("e\u0301", font(10)), (Size{5, 12})); // the combining accent takes no room
    EXPECT_EQ(m.singleLineSize("", font(10)), (Size{0, 0}));
    EXPECT_EQ(m.singleLineSize("a\nbb", font(10)), (Size{10, 24}));
    EXPECT_EQ(m.singleLineSize("ab\n", font(10)), (Size{10, 24})); // a final line end adds an empty line
    TextAttributes kerned = withFont(font(10));
    kerned.kern = 1;
    // Kerning is added after each character, the last one included: 3 × (5 + 1) = 18.
    EXPECT_EQ(m.layout(AttributedString("abc", kerned), {}).size, (Size{18, 12}));
    // Without a font the text measures in Helvetica 12.
    Size plain = m.layout(AttributedString("ab"), {}).size;
    // At size 12 a narrow character is 6 wide and a line is 1.2 × 12 = 14.4 high.
    EXPECT_DOUBLE_EQ(plain.width, 12);
    EXPECT_DOUBLE_EQ(plain.height, 14.4);
}

TEST_F(FixedMeasurerTest, WrapsByWordsOrCharacters) {
    // A line's length counts the spaces at its end but its width does not: "aaa bbb" in 20 points
    // has a first line of 4 units that is 15 wide. Text that fills the width exactly still fits,
    // as the six characters in 30 points show. In "中文ab字" the a alone would fit within 25, but
    // "ab" stays together and moves down.
    struct Case {
        const char* text;
        double width;
        LineBreakMode mode;
        Size size;
        std::vector<std::pair<size_t, size_t>> lines; // location, length
    } cases[] = {
        {"aaa bbb", 20, LineBreakMode::WordWrap, {15, 24}, {{0, 4}, {4, 3}}},
        {"aaa bbb", 100, LineBreakMode::WordWrap, {35, 12}, {{0, 7}}},
        {"abcdef", 12, LineBreakMode::WordWrap, {10, 36}, {{0, 2}, {2, 2}, {4, 2}}}, // a long word breaks
        {"aaa bbb", 20, LineBreakMode::CharWrap, {15, 24}, {{0, 4}, {4, 3}}},
        {"ab cdefgh", 30, LineBreakMode::CharWrap, {30, 24}, {{0, 6}, {6, 3}}},
        {"中文ab字", 25, LineBreakMode::WordWrap, {20, 24}, {{0, 2}, {2, 3}}},  // breaks beside wide characters
        {"aaa   bbb", 20, LineBreakMode::WordWrap, {15, 24}, {{0, 6}, {6, 3}}}, // spaces hang at the wrap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" / ") + std::to_string(c.width));
        TextLayoutOptions o;
        o.lineBreakMode = c.mode;
        TextLayout l = lay(c.text, c.width, TextLayoutOptions::kUnlimited, o);
        EXPECT_EQ(l.size, c.size);
        // Must stop on a mismatch, as the loop indexes both lists by the expected count.
        ASSERT_EQ(l.lines.size(), c.lines.size());
        for (size_t i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(l.lines[i].location, c.lines[i].first);
            EXPECT_EQ(l.lines[i].length, c.lines[i].second);
            EXPECT_DOUBLE_EQ(l.lines[i].y, 12.0 * double(i));
            EXPECT_DOUBLE_EQ(l.lines[i].baseline, 12.0 * double(i) + 9);
        }
        EXPECT_TRUE(l.allTextShown);
    }
}

TEST_F(FixedMeasurerTest, SpacingIndentsAndAlignment) {
    TextAttributes a = withFont(font(10));
    ParagraphStyle ps;
    ps.lineSpacing = 4;
    ps.paragraphSpacing = 6;
    ps.firstLineHeadIndent = 10;
    ps.headIndent = 2;
    ps.alignment = TextAlignment::Right;
    a.paragraphStyle = ps;
    // "aaaa bb" in 30 points: the first line has 20 points (indent 10), the next 28.
    TextLayout l = lay("aaaa bb\ncc", 30, TextLayoutOptions::kUnlimited, {}, a);
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(l.lines[1].y, 16);          // 12 + line spacing 4
    EXPECT_DOUBLE_EQ(l.lines[2].y, 16 + 12 + 6); // + paragraph spacing 6
    // The last line starts at 34 and adds its 12; no line or paragraph spacing follows it.
    EXPECT_DOUBLE_EQ(l.size.height, 46);
    EXPECT_DOUBLE_EQ(l.size.width, 30); // the widest line with its indent: 10 + 20
    EXPECT_DOUBLE_EQ(l.lines[0].x, 10);
    EXPECT_DOUBLE_EQ(l.lines[1].x, 20); // right-aligned: 30 − 10
    // "cc" opens a new paragraph and gets the first-line indent of 10, but being 10 wide it still
    // starts at 20 to end at the right edge.
    EXPECT_DOUBLE_EQ(l.lines[2].x, 20);

    // Three lines with spacing 4 are 8 points taller than without.
    Size plain = m.boundingSize("aa bb cc", font(10), {12, 1000});
    TextAttributes spaced = withFont(font(10));
    ParagraphStyle s4;
    s4.lineSpacing = 4;
    spaced.paragraphStyle = s4;
    TextLayoutOptions o;
    o.maxSize = {12, 1000};
    // Each two-letter word is 10 wide, so a width of 12 holds one per line. Spacing goes into the
    // two gaps between the three lines, hence 2 × 4.
    EXPECT_DOUBLE_EQ(m.boundingSize(AttributedString("aa bb cc", spaced), o).height, plain.height + 8);
}

TEST_F(FixedMeasurerTest, LimitsAndTruncation) {
    // Height 30 holds two 12-point lines; the third is left out.
    TextLayout l = lay("aa bb cc", 12, 30);
    EXPECT_EQ(l.lines.size(), 2u);
    EXPECT_EQ(l.size, (Size{10, 24}));
    EXPECT_FALSE(l.allTextShown);

    TextLayoutOptions o;
    o.truncatesLastVisibleLine = true;
    l = lay("aaa bbb ccc ddd", 20, 24, o);
    ASSERT_EQ(l.lines.size(), 2u);
    EXPECT_TRUE(l.lines[1].truncated);
    EXPECT_DOUBLE_EQ(l.lines[1].width, 20); // "bbb…": the rest of the text cut after 15 points, then "…"
    EXPECT_EQ(l.lines[1].location, 4u);

    // Starting afresh drops truncatesLastVisibleLine. Here the line limit alone is tested, so the
    // one line keeps its plain 15 points and gets no "…".
    o = {};
    o.maximumNumberOfLines = 1;
    l = lay("aaa bbb", 20, TextLayoutOptions::kUnlimited, o);
    EXPECT_EQ(l.lines.size(), 1u);
    EXPECT_EQ(l.size, (Size{15, 12}));

    // Truncating modes keep a paragraph on one line.
    for (auto [mode, width] :
         {std::pair{LineBreakMode::TruncateTail, 20.0}, std::pair{LineBreakMode::TruncateHead, 20.0},
          std::pair{LineBreakMode::TruncateMiddle, 20.0}, std::pair{LineBreakMode::Clip, 22.0}}) {
        SCOPED_TRACE(int(mode));
        o = {};
        o.lineBreakMode = mode;
        // The text needs 40 points and 22 hold four whole characters. The ellipsis modes therefore
        // end at 20, while Clip lets the fifth be cut and reports the full 22.
        l = lay("abcdefgh", 22, TextLayoutOptions::kUnlimited, o);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_TRUE(l.lines[0].truncated);
        EXPECT_DOUBLE_EQ(l.lines[0].width, width); // three characters and "…", or clipped at the edge
    }
    EXPECT_TRUE(lay("", 10).lines.empty());
    EXPECT_EQ(lay("", 10).size, (Size{0, 0}));
}

TEST(TextMeasurerInstall, ScopedMeasurerDrivesFontMetrics) {
    auto fixed = std::make_shared<FixedTextMeasurer>();
    {
        ScopedTextMeasurer scope(fixed);
        EXPECT_EQ(&TextMeasurer::current(), fixed.get());
        // Font asks the current measurer for its metrics, so at size 20 the fixed proportions give
        // 1.2 × 20, 0.9 × 20 and −0.3 × 20.
        EXPECT_DOUBLE_EQ(font(20).lineHeight(), 24);
        EXPECT_DOUBLE_EQ(font(20).ascender(), 18);
        EXPECT_DOUBLE_EQ(font(20).descender(), -6);
    }
    EXPECT_NE(&TextMeasurer::current(), fixed.get());
    // Unlike the scoped form, install lasts until the next install. Without the nullptr below,
    // later tests that use the current measurer would get this one.
    TextMeasurer::install(fixed);
    EXPECT_EQ(TextMeasurer::currentShared(), fixed);
    TextMeasurer::install(nullptr); // the next use installs the pango measurer again
    EXPECT_NE(TextMeasurer::currentShared(), fixed);
}

TEST(PangoMeasurerTest, ChineseTextUsesTheCjkFace) {
    auto pango = TextMeasurer::makePango();
    Font f = font(20);
    Size chinese = pango->singleLineSize("中文字体", f);
    Size latin = pango->singleLineSize("abcd", f);
    EXPECT_GT(chinese.width, 0);
    EXPECT_GT(chinese.height, 0);
    EXPECT_GT(chinese.width, latin.width);
    // The CJK face draws ideographs one em wide; a missing face would give boxes or nothing.
    EXPECT_NEAR(chinese.width, 80, 1);
    FontMetrics m = pango->metrics(f);
    EXPECT_GT(m.ascender, 0);
    EXPECT_LT(m.descender, 0);
    // Metrics and layout have to agree on the height of a line.
    EXPECT_NEAR(m.lineHeight, chinese.height, 0.5);
    EXPECT_GT(m.capHeight, 0);
    EXPECT_LT(m.xHeight, m.capHeight);
    // Helvetica is drawn by another face than PingFang: the same text measures differently.
    EXPECT_NE(pango->singleLineSize("Market", *Font::named("Helvetica", 20)).width,
              pango->singleLineSize("Market", f).width);
}

// Rules every measurer keeps, whatever its fonts.
class MeasurerRules : public testing::TestWithParam<bool> {
protected:
    // The parameter picks the measurer: true for pango, false for the fixed one. The explicit
    // shared_ptr<TextMeasurer> lets both arms of the conditional have one type.
    std::shared_ptr<TextMeasurer> m =
        GetParam() ? TextMeasurer::makePango() : std::shared_ptr<TextMeasurer>(std::make_shared<FixedTextMeasurer>());
};

TEST_P(MeasurerRules, WrappingLimitsAndLineEnds) {
    Font f = font(15);
    std::string text = "沪深港通 market data 实时行情 quotes 涨跌幅排行";
    Size one = m->singleLineSize(text, f);
    Size wrapped = m->boundingSize(text, f, {120, 10000});
    // The small slack allows for rounding in the measured widths.
    EXPECT_LE(wrapped.width, 120 + 1e-6);
    EXPECT_GT(wrapped.height, one.height * 2);

    TextLayoutOptions o;
    o.maxSize = {120, 10000};
    AttributedString s(text, withFont(f));
    TextLayout all = m->layout(s, o);
    // More than two lines are needed here, or the limit of two further down would leave nothing
    // out.
    ASSERT_GT(all.lines.size(), 2u);
    size_t covered = 0;
    for (const TextLine& line : all.lines) {
        // Each line must start where the one before ended, so spaces hanging at a wrap have to be
        // counted in some line's length. Together the lengths then give the string's length in
        // UTF-16 units.
        EXPECT_EQ(line.location, covered); // lines cover the text in order
        covered += line.length;
    }
    EXPECT_EQ(covered, s.length());

    o.maximumNumberOfLines = 2;
    o.truncatesLastVisibleLine = true;
    TextLayout two = m->layout(s, o);
    ASSERT_EQ(two.lines.size(), 2u);
    EXPECT_TRUE(two.lines[1].truncated);
    EXPECT_FALSE(two.allTextShown);
    EXPECT_LE(two.lines[1].width, 120 + 1e-6);

    EXPECT_EQ(m->boundingSize("", f, {100, 100}), (Size{0, 0}));
    EXPECT_NEAR(m->singleLineSize("ab\n", f).height, 2 * m->singleLineSize("ab", f).height, 0.01);
}

// The lambda puts Pango or Fixed into the test names in place of an index.
INSTANTIATE_TEST_SUITE_P(Measurers, MeasurerRules, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Pango" : "Fixed"; });

} // namespace
