/*
 * Checks the image decoders, the lookup of pictures by name and the SVG renderer against inputs
 * built in the code. The helpers at the top make PNG, GIF and JPEG bytes by hand or through Image,
 * so a test can choose the exact size, colour and damage of what it decodes. Tests that need files
 * write them into a temporary folder and set the Device screen scale first, because the lookup
 * picks its file by that shared scale. The mutation tests at the end feed altered samples through
 * the same entry points and accept either a refusal or a sound result.
 */
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/SvgDocument.h"
#include "support/Mutations.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <regex>
#include <string>

using namespace platform;

namespace {

// Compares channel by channel. The default tolerance is two steps of an 8-bit channel, so 0.5,
// which has no exact 8-bit value and lands on 127 or 128 of 255, still passes.
void expectColor(const Color& actual, const Color& expected, double tolerance = 2.0 / 255) {
    EXPECT_NEAR(actual.red, expected.red, tolerance) << actual.description();
    EXPECT_NEAR(actual.green, expected.green, tolerance) << actual.description();
    EXPECT_NEAR(actual.blue, expected.blue, tolerance) << actual.description();
    EXPECT_NEAR(actual.alpha, expected.alpha, tolerance) << actual.description();
}

// No scale is passed, so w and h are the file's pixel size: 20 by 20 here becomes 10 by 10 points
// once the file is read as @2x.
Data png(const Color& color, int w, int h) { return *Image::withColor(color, {double(w), double(h)})->pngData(); }

// ASSERT_TRUE returns from this helper only. After a failed write the calling test is marked as
// failed but goes on running.
void write(const std::string& path, const Data& bytes) { ASSERT_TRUE(files::writeAtomically(path, bytes).ok()); }

// A two-frame animated GIF of one pixel: red for 0.1 s, then blue for 0.1 s.
Data twoFrameGif() {
    // Width and height take two bytes each, low byte first, so 1, 0 is one pixel. The colour table
    // that follows must hold exactly two RGB entries, since its length is given by the flag byte
    // 0x80.
    Data d = {'G',  'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, // screen 1 × 1, two-colour table
              0xFF, 0,   0,   0,   0,   0xFF};                       // red, blue
    // Appends one whole frame. The two frames differ only in the byte that carries the colour
    // index.
    auto frame = [&](uint8_t firstCodeByte) {
        // The codes are three bits wide and packed from the low bit up. 0x44 holds 4 (clear), then
        // 0 (the index), and its top two bits join the low bit of 0x01 to make 5 (end). 0x4C
        // differs only in the middle code, which becomes 1.
        Data f = {0x21, 0xF9, 4,
                  0,    10,   0,
                  0,    0, // 10/100 s
                  0x2C, 0,    0,
                  0,    0,    1,
                  0,    1,    0,
                  0, // image 1 × 1 at 0, 0
                  2,    2,    firstCodeByte,
                  0x01, 0}; // LZW: clear, colour index, end
        d.insert(d.end(), f.begin(), f.end());
    };
    frame(0x44); // index 0
    frame(0x4C); // index 1
    // The trailer byte ends the GIF, so it must come after the last frame.
    d.push_back(0x3B);
    return d;
}

// A GIF of one-pixel frames on a screen of the given size (the decoder paints each frame on the whole screen).
Data gifOnScreen(int width, int height, int frames) {
    // The size is split low byte first: 8000 is 0x1F40 and is stored as 0x40, 0x1F. Two bytes hold
    // at most 65535.
    Data d = {'G',
              'I',
              'F',
              '8',
              '9',
              'a',
              uint8_t(width),
              uint8_t(width >> 8),
              uint8_t(height),
              uint8_t(height >> 8),
              0x80,
              0,
              0,
              0xFF,
              0,
              0,
              0,
              0,
              0xFF};
    for (int i = 0; i < frames; ++i) {
        // Each frame adds 23 bytes whatever the screen size, so even the 1001-frame file stays
        // near 23 KB while it declares a large picture.
        Data f = {0x21, 0xF9, 4, 0, 10, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0};
        d.insert(d.end(), f.begin(), f.end());
    }
    d.push_back(0x3B);
    return d;
}

// A small JPEG whose frame header declares another size.
Data jpegDeclaring(int width, int height) {
    // The picture really is 8 by 8. Only the declared size is changed below, so the file stays
    // tiny.
    Data jpeg = *Image::withColor(Color::rgba(0, 0.4, 0.8), {8, 8})->jpegData(0.9);
    // The scan starts after the two-byte start marker, and its bound keeps the furthest write, at
    // i + 8, inside the data.
    for (size_t i = 2; i + 9 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
            // After the marker come two length bytes and one precision byte, so the height is at i
            // + 5 and the width at i + 7. Both are high byte first, unlike in the GIF: 30000 is
            // 0x7530, stored as 0x75, 0x30.
            jpeg[i + 5] = uint8_t(height >> 8), jpeg[i + 6] = uint8_t(height);
            jpeg[i + 7] = uint8_t(width >> 8), jpeg[i + 8] = uint8_t(width);
            break;
        }
    }
    return jpeg;
}

TEST(ImageTest, PixelsEncodingAndDecoding) {
    // The size is in points: 3 by 2 at scale 2 gives 6 by 4 pixels, so the last valid pixel is (5,
    // 3).
    auto orange = Image::withColor(Color::rgba(1, 0.5, 0, 0.5), {3, 2}, 2);
    ASSERT_TRUE(orange);
    EXPECT_EQ(orange->size(), (Size{3, 2}));
    EXPECT_EQ(orange->pixelWidth(), 6);
    EXPECT_EQ(orange->pixelHeight(), 4);
    expectColor(orange->pixel(5, 3), Color::rgba(1, 0.5, 0, 0.5));
    // Column 6 is one past the right edge. Reading outside the picture gives the clear colour.
    EXPECT_EQ(orange->pixel(6, 0), Color::clearColor());

    auto data = orange->pngData();
    ASSERT_TRUE(data);
    // The scale is passed again for the 6 by 4 pixels to come back as 3 by 2 points. PNG is
    // lossless, so the pixels must match exactly, half-transparent ones included.
    auto back = Image::fromData(*data, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->argb32(), orange->argb32());
    EXPECT_EQ(back->size(), (Size{3, 2}));

    auto jpeg = Image::withColor(Color::rgba(0, 0.4, 0.8), {16, 16})->jpegData(0.9);
    ASSERT_TRUE(jpeg);
    auto decoded = Image::fromData(*jpeg);
    ASSERT_TRUE(decoded);
    // JPEG is lossy, hence the wider tolerance of six steps.
    expectColor(decoded->pixel(8, 8), Color::rgba(0, 0.4, 0.8), 6.0 / 255);

    // No bytes at all, the start of a format that is refused, and a correct PNG signature followed
    // by rubbish.
    for (Data bad : {Data{}, Data{'B', 'M', 0, 0}, Data{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 1, 2, 3}}) {
        EXPECT_FALSE(Image::fromData(bad));
    }
    // Four pixels are asked for but only three values are given.
    EXPECT_FALSE(Image::fromPixels(2, 2, {0, 0, 0}));
}

TEST(ImageTest, GifKeepsItsFrames) {
    auto gif = Image::fromData(twoFrameGif());
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->frames().size(), 2u);
    EXPECT_DOUBLE_EQ(gif->duration(), 0.2);
    expectColor(gif->frames()[0]->pixel(0, 0), Color::redColor());
    expectColor(gif->frames()[1]->pixel(0, 0), Color::blueColor());
    expectColor(gif->pixel(0, 0), Color::redColor()); // the image itself shows the first frame
}

// Each case breaks a limit in its own way. 8000 x 6000 is 48 million pixels in one frame. Five
// frames of 4000 x 4000 are 16 million each but 80 million together. The 1001 frames hold only
// 1001 pixels, so there the number of frames must be what refuses them.
TEST(ImageTest, PicturesOverTheDecodingBudgetAreRefusedBeforeTheirPixels) {
    struct Case {
        const char* what;
        Data data;
    } refused[] = {
        {"a still of 8000 x 6000", gifOnScreen(8000, 6000, 1)},
        {"a JPEG declaring 30000 x 30000", jpegDeclaring(30000, 30000)},
        {"1001 frames", gifOnScreen(1, 1, 1001)},
        {"frames together over the budget", gifOnScreen(4000, 4000, 5)},
    };
    for (const auto& c : refused) {
        auto decoded = Image::decode(c.data);
        // Stops here if decoding succeeded, because the next line reads the error.
        ASSERT_FALSE(decoded.ok()) << c.what;
        EXPECT_NE(decoded.error().message.find("too large"), std::string::npos) << c.what;
        EXPECT_FALSE(Image::fromData(c.data)) << c.what;
    }
    // The limits must not catch ordinary pictures: 2 million pixels in one frame, and 50 frames
    // with 500,000 pixels together, both decode.
    auto still = Image::fromData(gifOnScreen(2000, 1000, 1));
    ASSERT_TRUE(still);
    EXPECT_EQ(still->pixelWidth(), 2000);
    auto animated = Image::fromData(gifOnScreen(100, 100, 50));
    ASSERT_TRUE(animated);
    EXPECT_EQ(animated->frames().size(), 50u);
}

TEST(ImageTest, NamedLookupPrefersTheScreenScale) {
    testsupport::TempFolder folder;
    const std::string& dir = folder.path();
    // The variants differ in colour, so one pixel tells which file was picked.
    write(dir + "/icon.png", png(Color::redColor(), 10, 10));
    write(dir + "/icon@2x.png", png(Color::greenColor(), 20, 20));
    write(dir + "/icon@3x.png", png(Color::blueColor(), 30, 30));
    write(dir + "/only1x.png", png(Color::redColor(), 4, 4));
    write(dir + "/photo.jpg", *Image::withColor(Color::whiteColor(), {8, 8})->jpegData(1));
    // Names that start with a dot: the pressed face of the "." key and the "." key itself.
    write(dir + "/._pressed@2x.png", png(Color::greenColor(), 20, 20));
    write(dir + "/.@2x.png", png(Color::blueColor(), 20, 20));

    struct Case {
        double screenScale;
        const char* name;
        double scale;
        Color color;
    } cases[] = {
        {2, "icon", 2, Color::greenColor()},
        {3, "icon", 3, Color::blueColor()},
        {1, "icon", 1, Color::redColor()},
        {2, "icon.png", 2, Color::greenColor()},
        {2, "icon@3x.png", 3, Color::blueColor()},
        {2, "only1x", 1, Color::redColor()},
        {3, "photo", 1, Color::whiteColor()},
        {2, "._pressed", 2, Color::greenColor()},
        {2, "._pressed.png", 2, Color::greenColor()},
        {2, ".", 2, Color::blueColor()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " on " + std::to_string(c.screenScale));
        ScreenProfile screen;
        screen.scale = c.screenScale;
        Device::setScreen(screen);
        auto image = Image::named(c.name, dir);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->scale(), c.scale);
        expectColor(image->pixel(0, 0), c.color, 3.0 / 255);
        // 10, 20 and 30 pixels divided by scales 1, 2 and 3 all give 10 points, so layout doesn't
        // depend on the variant picked.
        if (std::string(c.name) == "icon") {
            EXPECT_EQ(image->size(), (Size{10, 10}));
        }
    }
    EXPECT_EQ(Image::named("icon", dir), Image::named("icon", dir)); // cached
    EXPECT_FALSE(Image::named("missing", dir));
    EXPECT_FALSE(Image::named("", dir));
    // Loading by path also takes the scale from the @2x in the name: 20 pixels become 10 points.
    EXPECT_EQ(Image::fromFile(dir + "/icon@2x.png")->size(), (Size{10, 10}));
    EXPECT_FALSE(Image::fromFile(dir + "/missing.png"));
}

// A later launch, or the same launch once its named pictures are cleared (a skin switch), sees a picture file as it
// is now: unchanged, replaced by a new file, or written over in place with other bytes.
TEST(ImageTest, NamedPicturesFollowTheirFilesAcrossLaunches) {
    testsupport::TempFolder folder;
    const std::string path = folder.path() + "/swatch.png";
    ScreenProfile screen;
    screen.scale = 1;
    Device::setScreen(screen);
    write(path, png(Color::redColor(), 6, 6));
    struct Step {
        const char* what;
        std::function<void()> change;
        Color color;
        double width;
    };
    // The steps build on each other: each finds the file as the step before left it, so their
    // order matters.
    const Step steps[] = {
        {"the first launch", [] {}, Color::redColor(), 6},
        {"unchanged", [] {}, Color::redColor(), 6},
        {"replaced by a new file", [&] { write(path, png(Color::greenColor(), 6, 6)); }, Color::greenColor(), 6},
        {"written over in place",
         [&] {
             // "r+b" opens the existing file without replacing it, unlike write() in the step
             // before. The picture is 9 wide instead of 6, so old pixels and an old size would
             // both show.
             const Data bytes = png(Color::blueColor(), 9, 9);
             FILE* file = std::fopen(path.c_str(), "r+b");
             ASSERT_TRUE(file);
             EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
             std::fclose(file);
         },
         Color::blueColor(), 9},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Each step is looked up twice: once inside a new TempAppHome, which is destroyed at the
        // end of that pass, and once after only the named pictures are cleared.
        for (const bool newLaunch : {true, false}) {
            std::optional<testsupport::TempAppHome> launch;
            if (newLaunch)
                launch.emplace();
            else
                Image::clearNamedCache();
            auto image = Image::named("swatch", folder.path());
            ASSERT_TRUE(image);
            EXPECT_EQ(image->size().width, step.width);
            expectColor(image->pixel(0, 0), step.color, 3.0 / 255);
        }
    }
}

TEST(ImageTest, StretchableCapsAndVariants) {
    auto img = Image::withColor(Color::redColor(), {20, 10}, 2);
    auto s = img->stretchable(5, 4);
    EXPECT_TRUE(s->isResizable());
    // The order is top, left, bottom, right. One point is left to stretch each way: right is 20 -
    // 5 - 1 = 14 and bottom is 10 - 4 - 1 = 5.
    EXPECT_EQ(s->capInsets(), (EdgeInsets{4, 5, 5, 14}));
    EXPECT_EQ(s->resizingMode(), Image::ResizingMode::Stretch);
    EXPECT_EQ(img->stretchable(0, 0)->capInsets(), EdgeInsets{}); // the whole image stretches
    // The variants are new images; the source keeps its own settings.
    EXPECT_FALSE(img->isResizable());
    auto t = img->withRenderingMode(Image::RenderingMode::AlwaysTemplate);
    EXPECT_EQ(t->renderingMode(), Image::RenderingMode::AlwaysTemplate);
    EXPECT_EQ(t->argb32(), img->argb32());
    EXPECT_EQ(img->className(), "UIImage");
}

const char* kIcon = R"(<svg xmlns="http://www.w3.org/2000/svg" width="48" height="32" viewBox="0 0 48 32">
<style>.fillColor{fill:#999999;}</style>
<rect class="fillColor" x="0" y="0" width="48" height="32"/></svg>)";

// The two dots in the pattern stand for the braces of the style rule. The class attribute on the
// rect also says fillColor, but no fill follows it, so it is left alone.
TEST(SvgTest, RecolouredIconRendersInTheNewColour) {
    // The skin recolours an icon by rewriting its style rule before parsing.
    std::string recoloured = std::regex_replace(kIcon, std::regex("fillColor.fill:#[0-9a-fA-F]{6};."),
                                                "fillColor{fill:#FF3D00}", std::regex_constants::format_first_only);
    // A pattern that matches nothing returns the text unchanged, so this catches a failed rewrite
    // before any colour is compared.
    ASSERT_NE(recoloured, kIcon);
    auto doc = SvgDocument::parse(recoloured);
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->intrinsicSize(), (Size{48, 32}));
    // The smaller of 24/48 and 24/32 is 0.5, which gives 24 by 16 points. At scale 2 that is 48 by
    // 32 pixels, with (24, 16) in the middle.
    auto image = doc->render({24, 24}, 2);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{24, 16})); // fitted inside, aspect kept
    expectColor(image->pixel(24, 16), Color::rgba(1, 0x3D / 255.0, 0));

    auto original = SvgDocument::parse(std::string(kIcon))->render({48, 32});
    expectColor(original->pixel(10, 10), Color::white(0x99 / 255.0));
}

TEST(SvgTest, BrokenDocumentsGiveNothingAndNothingOutsideIsRead) {
    for (const char* bad :
         {"", "<svg", "not svg at all", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "<html><body/></html>"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SvgDocument::parse(std::string(bad)));
    }
    // A view box alone gives the size.
    auto boxed = SvgDocument::parse(std::string(
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20"><rect width="10" height="20"/></svg>)"));
    ASSERT_TRUE(boxed);
    // The smaller of 30/10 and 30/20 is 1.5, so 10 by 20 grows to 15 by 30.
    EXPECT_EQ(boxed->fittingSize({30, 30}), (Size{15, 30}));
    // A target with no width gives no image, even for a valid document.
    EXPECT_FALSE(boxed->render({0, 10}));

    testsupport::TempFolder folder;
    std::string red = folder.path() + "/red.png";
    // The file exists and is solid red, so if the renderer followed the link, the middle pixel
    // would be opaque.
    write(red, png(Color::redColor(), 10, 10));
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
        width="10" height="10"><image xlink:href="file://)" +
                      red + R"(" width="10" height="10"/></svg>)";
    auto doc = SvgDocument::parse(svg);
    ASSERT_TRUE(doc);
    auto image = doc->render({10, 10});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixel(5, 5).alpha, 0); // the file was not loaded
}

TEST(DecoderMutationTest, ImagesDecodeOrAreRefusedForEveryMutation) {
    const std::vector<Data> samples = {
        png(Color::rgba(1, 0.5, 0, 0.5), 5, 3),
        *Image::withColor(Color::rgba(0, 0.4, 0.8), {9, 7})->jpegData(0.8),
        twoFrameGif(),
    };
    // A refusal is a valid outcome. Whatever is accepted must have a width and at most 40 million
    // pixels.
    testsupport::forEachMutation(samples, 3000, 18, [](const Data& input) {
        auto image = Image::fromData(input);
        if (!image) return;
        EXPECT_GT(image->pixelWidth(), 0);
        // Widened before multiplying: 50000 by 50000 is 2.5 billion, too large for a 32-bit int.
        EXPECT_LE(int64_t(image->pixelWidth()) * image->pixelHeight(), 40'000'000);
    });
}

TEST(DecoderMutationTest, SvgDocumentsParseOrAreRefusedForEveryMutation) {
    const std::string sample = R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
                               R"(<g fill="#E23C39"><path d="M4 4h16v16H4z"/><circle cx="12" cy="12" r="5" )"
                               R"(stroke="#fff" stroke-width="2"/></g></svg>)";
    testsupport::forEachMutation({Data(sample.begin(), sample.end())}, 2000, 18, [](const Data& input) {
        // The result is dropped on purpose: the test asks only that parsing and drawing come to an
        // end without crashing.
        if (auto svg = SvgDocument::parse(input)) (void)svg->render({24, 24});
    });
}

} // namespace
