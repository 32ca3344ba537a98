/*
 * Checks how a skin key turns into a value: hex text into colours, collectors through the
 * resolver, dictionaries keyed by style, keyboard appearance and image folder paths. The fixture
 * writes a skin list and two profiles into the temporary main bundle and then starts the shared
 * skin support, so its tests begin in DAY, the list's default style. Tests that need the other
 * profile switch the shared support to NIGHT on the way. The hex test stands apart from the
 * fixture because it calls a static parser that needs no bundle.
 */
#include "SkinTestBundle.h"

#include "platform/core/AppHome.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinCollectorResolver.h"
#include "skin/UQ_SkinSourceHandle.h"
#include "skin/UQ_SkinUtilities.h"

#include <cmath>

using platform::Color;
using platform::Value;
using skintest::SkinTestBundle;

namespace {

// Presence is compared first: the ASSERT leaves this helper on a mismatch, so the dereferences
// below never meet an empty colour. It leaves only the helper, and the calling test goes on. Two
// empty colours pass. The tolerance takes up rounding in fractions such as 128 / 255.
void expectColor(const std::optional<Color>& actual, const std::optional<Color>& expected, const std::string& what) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (!expected) return;
    EXPECT_NEAR(actual->red, expected->red, 1e-9) << what;
    EXPECT_NEAR(actual->green, expected->green, 1e-9) << what;
    EXPECT_NEAR(actual->blue, expected->blue, 1e-9) << what;
    EXPECT_NEAR(actual->alpha, expected->alpha, 1e-9) << what;
}

} // namespace

TEST(SkinHexColor, ReadsSixOrEightDigitsWithOneOptionalHash) {
    struct Case {
        std::optional<std::string> text;
        std::optional<Color> color;
    };
    // Six digits give an alpha of 1, while with eight the last pair is the alpha, so FF000080 is
    // red at 0x80 = 128 of 255. The length without the hash must be 6 or 8: "#F00" has 3 and
    // "#FF00000" has 7, so both give nothing. In "FF00ZZ" the number read is 0xFF00, which laid
    // out as 0000FF00 puts FF in blue and 00 in alpha.
    const Case cases[] = {
        {"#FF0000", Color::rgba(1, 0, 0, 1)},
        {"FF000080", Color::rgba(1, 0, 0, 128 / 255.0)},
        {"#00ff7f", Color::rgba(0, 1, 127 / 255.0, 1)},
        {"#F00", std::nullopt},
        {"", std::nullopt},
        {"##FF0000", std::nullopt},
        {"#FF00000", std::nullopt},
        {std::nullopt, std::nullopt},
        {"ZZ0000", std::nullopt},
        {"FF00ZZ", Color::rgba(0, 0, 0xFF / 255.0, 0)}, // reading stops at the first non-digit: 0xFF00
    };
    for (const auto& c : cases)
        expectColor(UQ_SkinUtilities::uq_skinColorFromHexString(c.text), c.color, c.text.value_or("(nil)"));
}

class SkinResolution : public SkinTestBundle {
protected:
    // The base call comes first because it points the main bundle at the folder the plists go
    // into, and the skin support starts last so that the files are already there.
    void SetUp() override {
        SkinTestBundle::SetUp();
        writePlist("skinInfo.plist", Value::dictionary({{"DAY", "@(MAINBUNDLE)/day.plist"},
                                                        {"NIGHT", "@(MAINBUNDLE)/night.plist"},
                                                        {"DefaultSkinStyle", "DAY"}}));
        // "Title" stands under both "color" and "other" with different values, so a result shows
        // which section it came from: #102030 or #FFFFFF.
        writePlist("day.plist", Value::dictionary({{"color", Value::dictionary({{"Title", "#102030"}, {"Bad", "#12"}})},
                                                   {"image", Value::dictionary({{"Arrow", "arrow_day"}})},
                                                   {"other", Value::dictionary({{"Title", "#FFFFFF"}})}}));
        writePlist("night.plist", Value::dictionary({{"color", Value::dictionary({{"Title", "#E0E0E0"}})}}));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    }
};

// One collector is kept across the style switch. It holds the key, not a colour, so the same
// object answers #102030 under DAY and #E0E0E0 after the switch.
TEST_F(SkinResolution, CollectorsResolveKeysInTheLoadedProfile) {
    auto title = UQ_SkinCollector::skinCollectorWithCollectorKey("Title", UQ_SkinResolverTypeColor);
    expectColor(title->uq_color(), Color::rgba(0x10 / 255.0, 0x20 / 255.0, 0x30 / 255.0), "day");
    // A style argument does not choose the profile: keys are looked up in the one that is loaded.
    expectColor(title->uq_colorForSkinStyle("NIGHT"), title->uq_color(), "style argument");
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("NIGHT");
    expectColor(title->uq_color(), Color::rgba(0xE0 / 255.0, 0xE0 / 255.0, 0xE0 / 255.0), "night");

    // A key the profile lacks and an empty key both give an empty colour.
    EXPECT_FALSE(UQ_SkinCollector::skinCollectorWithCollectorKey("Missing", 2)->uq_color());
    EXPECT_FALSE(UQ_SkinCollector::skinCollectorWithCollectorKey("", 2)->uq_color());
}

// uq_color and uq_image each overwrite resolverType with their own kind, whatever the collector
// was made with and whether or not anything is found. The checks therefore depend on their order:
// Image becomes Color after the first read and Image again after the second, although that one
// finds no image.
TEST_F(SkinResolution, ResolvingAsAColourOrAnImageMarksTheCollector) {
    auto collector = UQ_SkinCollector::skinCollectorWithCollectorKey("Title", UQ_SkinResolverTypeImage);
    EXPECT_TRUE(collector->uq_color());
    EXPECT_EQ(collector->resolverType, UQ_SkinResolverTypeColor);
    EXPECT_FALSE(collector->uq_image());
    EXPECT_EQ(collector->resolverType, UQ_SkinResolverTypeImage);

    // Type 0 searches "other" first, and makes a colour of what it finds.
    auto any = UQ_SkinCollector::skinCollectorWithCollectorKey("Title");
    EXPECT_EQ(*any->uq_originalValue().value(), Value("#FFFFFF"));
    // The colour is copied into an optional so that a missing one is reported by the comparison
    // and not dereferenced.
    expectColor(any->uq_skin().color() ? std::optional<Color>(*any->uq_skin().color()) : std::nullopt,
                Color::rgba(1, 1, 1, 1), "type 0");
    // An image name that makes no colour and no image resolves to nothing under type 0; type 3 without a
    // resolver block gives nothing.
    EXPECT_TRUE(UQ_SkinCollector::skinCollectorWithCollectorKey("Arrow")->uq_skin().isNil());
    EXPECT_TRUE(UQ_SkinCollector::skinCollectorWithCollectorKey("Title", UQ_SkinResolverTypeCustom)->uq_skin().isNil());
}

// The value passes through two steps: the resolver block gets the raw value, then the render block
// gets both the raw value and the resolver's result. Here "#FFFFFF" becomes "resolved #FFFFFF" and
// then "resolved #FFFFFF from #FFFFFF". The raw text is the one under "other", not the one under
// "color".
TEST_F(SkinResolution, ResolverAndRenderBlocksTurnTheValue) {
    auto collector = UQ_SkinCollector::skinCollectorWithCollectorKey("Title", UQ_SkinResolverTypeCustom);
    collector->resolverBlock = [](const UQ_SkinCollector&, const UQ_SkinValue& raw) {
        return UQ_SkinValue("resolved " + *raw.string());
    };
    collector->renderBlock = [](const UQ_SkinCollector&, const UQ_SkinValue& raw, const UQ_SkinValue& value) {
        return UQ_SkinValue(*value.string() + " from " + *raw.string());
    };
    EXPECT_EQ(*collector->uq_skin().string(), "resolved #FFFFFF from #FFFFFF");

    // With no value for the key the render block is not called at all, so a block need not handle
    // a missing value.
    auto missing = UQ_SkinCollector::skinCollectorWithCollectorKey("Missing", UQ_SkinResolverTypeColor);
    bool rendered = false;
    missing->renderBlock = [&](const UQ_SkinCollector&, const UQ_SkinValue&, const UQ_SkinValue& v) {
        rendered = true;
        return v;
    };
    EXPECT_TRUE(missing->uq_skin().isNil());
    EXPECT_FALSE(rendered);
}

// Here, unlike with collectors made from a key, the style argument does choose the entry. "day"
// serves DAY and "Night" serves "NIGHT"; hex text is parsed, and a ready colour keeps its alpha of
// 0.5.
TEST_F(SkinResolution, DictionaryCollectorsMatchStyleNamesWithoutCase) {
    auto collector =
        UQ_SkinCollector::skinCollectorWithColorDict({{"day", "#FF0000"}, {"Night", Color::rgba(0, 0, 1, 0.5)}});
    expectColor(collector->uq_color(), Color::rgba(1, 0, 0, 1), "day");
    expectColor(collector->uq_colorForSkinStyle("NIGHT"), Color::rgba(0, 0, 1, 0.5), "a colour stays as it is");
    // An unknown or absent style gives nothing; there is no fallback to the entry of the current
    // style.
    EXPECT_FALSE(collector->uq_colorForSkinStyle("SEPIA"));
    EXPECT_FALSE(collector->uq_colorForSkinStyle(std::nullopt));

    // This call takes no style, so the entry is picked by the current one, DAY.
    auto colors = UQ_SkinStyleDictionary{{"DAY", "#00FF00"}};
    expectColor(UQ_SkinSourceHandle::defaultSourceHandle()->findColorWithDict(colors), Color::rgba(0, 1, 0, 1), "dict");
}

// The resolver is called on a value directly, without key or profile. The colours can be compared
// exactly because 0x00 / 255 and 0xFF / 255 are exactly 0 and 1.
TEST_F(SkinResolution, ResolverValueByType) {
    const UQ_SkinValue hex("#0000FF");
    EXPECT_EQ(*UQ_SkinCollectorResolver::resolverValue(hex, UQ_SkinResolverTypeAny).color(), Color::rgba(0, 0, 1, 1));
    EXPECT_EQ(*UQ_SkinCollectorResolver::resolverValue(hex, UQ_SkinResolverTypeColor).color(), Color::rgba(0, 0, 1, 1));
    EXPECT_TRUE(UQ_SkinCollectorResolver::resolverValue(hex, UQ_SkinResolverTypeCustom).isNil());
    EXPECT_TRUE(UQ_SkinCollectorResolver::resolverValue(hex, 7).isNil());
    // A number is not read as hex text, so 12 makes no colour.
    EXPECT_FALSE(UQ_SkinCollectorResolver::resolverColor(UQ_SkinValue(Value(12))));
}

// The result is 0 in two cases: when the current style has no entry, as under DAY, and when its
// entry is no number, as with "dark". The key "night" matches NIGHT whatever its case.
TEST_F(SkinResolution, KeyboardAppearanceFollowsTheStyle) {
    const platform::ValueDictionary appearances{{"night", 1}};
    EXPECT_EQ(UQ_SkinUtilities::uq_skinKeyboardAppearanceFromCheck(appearances), 0);
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("NIGHT");
    EXPECT_EQ(UQ_SkinUtilities::uq_skinKeyboardAppearanceFromCheck(appearances), 1);
    EXPECT_EQ(UQ_SkinUtilities::uq_skinKeyboardAppearanceFromCheck({{"NIGHT", "dark"}}), 0);
}

// pathInfoOfProcess splits an absolute path into a location and the part below it, and
// processPathInfo joins them again, so each case must come back unchanged. The folder "images" in
// the bundle becomes "/images" with kInMainBundle. "nothing" would also lie in the bundle but does
// not exist, so it keeps its full path and counts as elsewhere.
TEST_F(SkinResolution, ImageFolderLocations) {
    // Writing the file also creates the "images" folder, which the first case needs to exist.
    writeText("images/a.png", "x");
    const std::string home = platform::AppHome::root();
    ASSERT_TRUE(platform::files::createDirectories(home + "/Documents/skin").ok());
    struct Case {
        std::string path;
        std::string relative;
        int64_t location;
    };
    const Case cases[] = {{pathOf("images"), "/images", UQ_SkinUtilities::kInMainBundle},
                          {home + "/Documents/skin", "/Documents/skin", UQ_SkinUtilities::kInHome},
                          {"/tmp", "/tmp", UQ_SkinUtilities::kElsewhere},
                          {pathOf("nothing"), pathOf("nothing"), UQ_SkinUtilities::kElsewhere}};
    for (const auto& c : cases) {
        auto record = UQ_SkinUtilities::pathInfoOfProcess(c.path);
        EXPECT_EQ(UQ_SkinUtilities::_uq_path(record), c.relative) << c.path;
        EXPECT_EQ(UQ_SkinUtilities::_uq_location(record), c.location) << c.path;
        EXPECT_EQ(UQ_SkinUtilities::processPathInfo(record), c.path);
    }
}
