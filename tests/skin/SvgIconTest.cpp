/*
 * Checks that SVG icons are drawn with two replaceable colours. SetUp writes three icons into the
 * temporary bundle; the tests load them by name, path or URL, sample one pixel in each half and
 * compare the colours as hex text. The replacement works on the document's style text before it is
 * drawn, and recoloredDocument shows that step alone. An icon that cannot be loaded or drawn gives
 * a null image.
 */
#include "SkinTestBundle.h"

#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/network/LoadLimits.h"
#include "skin/NUV_CustomSVGImage.h"
#include "station/Station.h"
#include "support/RawPeer.h"

using platform::Color;
using skintest::SkinTestBundle;

namespace {

// The two classes split the icon at x = 24, each filling its half with one flat colour, so a
// single pixel stands for the whole half. Both rules set a fill, including the one named
// strokeColor.
const char* const kIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="32" viewBox="0 0 48 32">
<style>
.strokeColor{fill:#A0A2A8;}
.fillColor{fill:#999999;}
</style>
<rect class="fillColor" x="0" y="0" width="24" height="32"/>
<rect class="strokeColor" x="24" y="0" width="24" height="32"/>
</svg>
)";

// The colour is an attribute and there are no class rules, so recolouring finds nothing to
// replace.
const char* const kPlainIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">
<rect width="10" height="10" fill="#123456"/></svg>)";

// Leaves the alpha out and writes capitals, so expected values must be six capital digits.
std::string hexOf(const Color& c) {
    return platform::text::format("%02X%02X%02X", c.redByte(), c.greenByte(), c.blueByte());
}

// The colours of the icon's left (fill) and right (stroke) halves.
std::pair<std::string, std::string> halves(const std::shared_ptr<platform::Image>& image) {
    // A null image becomes a pair that matches no colour, so a failed load shows as a mismatch and
    // not as a crash.
    if (!image) return {"none", "none"};
    const int y = image->pixelHeight() / 2;
    // A quarter and three quarters across stay clear of the seam at any scale: in 48 pixels they
    // are 12 and 36, with the seam at 24.
    return {hexOf(image->pixel(image->pixelWidth() / 4, y)), hexOf(image->pixel(image->pixelWidth() * 3 / 4, y))};
}

} // namespace

class SvgIcon : public SkinTestBundle {
protected:
    void SetUp() override {
        SkinTestBundle::SetUp();
        writeText("home_jiantou.svg", kIcon);
        writeText("plain.svg", kPlainIcon);
        writeText("broken.svg", "<svg");
    }
};

TEST_F(SvgIcon, RecolouredRulesRenderInTheGivenColours) {
    using P = std::pair<std::string, std::string>;
    // The stroke colour comes before the fill colour in the arguments. Giving only the second
    // changes the left half and leaves the right one as the file has it. The ".svg" ending and the
    // hash may be left out.
    EXPECT_EQ(halves(NUV_CustomSVGImage::imageName("home_jiantou", std::nullopt, "FF3D00", {48, 32})),
              P("FF3D00", "A0A2A8"));
    EXPECT_EQ(halves(NUV_CustomSVGImage::imageName("home_jiantou.svg", "#00FF00", std::nullopt, {48, 32})),
              P("999999", "00FF00"));
    EXPECT_EQ(halves(NUV_CustomSVGImage::nuv_imageNamed("home_jiantou", {48, 32})), P("999999", "A0A2A8"));
    EXPECT_EQ(
        halves(NUV_CustomSVGImage::imageWithContentsOfFile(pathOf("home_jiantou.svg"), "112233", "445566", {48, 32})),
        P("445566", "112233"));
    auto plain = NUV_CustomSVGImage::imageName("plain", "FF0000", "FF0000", {10, 10});
    ASSERT_TRUE(plain);
    EXPECT_EQ(hexOf(plain->pixel(5, 5)), "123456");
}

TEST_F(SvgIcon, OnlyPlainHexColoursReachTheStyleSheet) {
    // Only the first matching rule is rewritten, and its closing semicolon goes with it. The empty
    // stroke colour changes nothing.
    EXPECT_EQ(
        NUV_CustomSVGImage::recoloredDocument(".fillColor{fill:#999999;} .fillColor{fill:#999999;}", "", "#abcdef"),
        ".fillColor{fill:#abcdef} .fillColor{fill:#999999;}");
    // Whatever is not exactly six hex digits, with or without a hash, leaves the document as it
    // was. The first text would close the rule and begin another; eight digits are refused too,
    // although the skin's colour parser takes them.
    for (const char* bad : {"FF3D00;} rect{fill:#000000", "red", "#FF3D0", "#FF3D00FF", "url(http://x/y)", ""})
        EXPECT_EQ(NUV_CustomSVGImage::recoloredDocument(".fillColor{fill:#999999;}", bad, bad),
                  ".fillColor{fill:#999999;}")
            << bad;
}

TEST_F(SvgIcon, FitsTheSizeAndGivesNothingForMissingOrBrokenIcons) {
    auto image = NUV_CustomSVGImage::imageName("home_jiantou", std::nullopt, std::nullopt, {24, 24});
    ASSERT_TRUE(image);
    // The icon keeps its proportions: the smaller of 24 / 48 and 24 / 32 is 0.5, so 48 by 32
    // becomes 24 by 16. The size is in points, and the screen's scale is kept apart from it.
    EXPECT_EQ(image->size(), (platform::Size{24, 16}));
    EXPECT_EQ(image->scale(), platform::Device::screen().scale);
    EXPECT_FALSE(NUV_CustomSVGImage::nuv_imageNamed("missing", {24, 24}));
    EXPECT_FALSE(NUV_CustomSVGImage::nuv_imageNamed("broken", {24, 24}));
    EXPECT_FALSE(NUV_CustomSVGImage::imageWithContentsOfFile(pathOf("none.svg"), "FF0000", std::nullopt, {24, 24}));
}

TEST_F(SvgIcon, LoadsIconsFromFileAndHttpUrls) {
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(halves(NUV_CustomSVGImage::imageWithContentsOfURL("file://" + pathOf("home_jiantou.svg"), std::nullopt,
                                                                "FF3D00", {48, 32})),
              P("FF3D00", "A0A2A8"));

    // Serves the bundle folder over local HTTP under /icons. The base URL is joined to "icons/"
    // directly, so it brings its own closing slash.
    station::Station server;
    server.serveFiles("/icons", bundlePath());
    ASSERT_TRUE(server.start().ok());
    EXPECT_EQ(halves(NUV_CustomSVGImage::imageWithContentsOfURL(server.baseURL() + "icons/home_jiantou.svg", "00FF00",
                                                                std::nullopt, {48, 32})),
              P("999999", "00FF00"));
    EXPECT_FALSE(NUV_CustomSVGImage::imageWithContentsOfURL(server.baseURL() + "icons/missing.svg", std::nullopt,
                                                            std::nullopt, {48, 32}));
    EXPECT_FALSE(
        NUV_CustomSVGImage::imageWithContentsOfURL("ftp://127.0.0.1/icon.svg", std::nullopt, std::nullopt, {48, 32}));
    EXPECT_FALSE(NUV_CustomSVGImage::imageWithContentsOfURL("not a url", std::nullopt, std::nullopt, {48, 32}));
}

TEST_F(SvgIcon, AnIconWithoutEndStopsAtTheImageBoundAndGivesNothing) {
    // The peer keeps sending a body that has no end, so the load can finish only by stopping at
    // the image limit. Bytes already sitting in buffers count as sent, hence the slack in the
    // check below.
    testsupport::EndlessBodyPeer peer("image/svg+xml", platform::LoadLimits::kImage);
    EXPECT_FALSE(
        NUV_CustomSVGImage::imageWithContentsOfURL(peer.url("/icon.svg"), std::nullopt, std::nullopt, {48, 32}));
    EXPECT_LT(peer.sent(), platform::LoadLimits::kImage + testsupport::EndlessBodyPeer::kBufferSlack);
}
