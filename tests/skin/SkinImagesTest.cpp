/*
 * Follows an image key from the profile to the file it stands for, and checks which file wins by
 * scale, folder and name. Tests write PNG files in one plain colour per file, start the engine on
 * a skin that names them, and read the first pixel of the result to see which file was used. An
 * image folder in the bundle, one in the app's home and no folder at all follow different rules
 * and are tested apart. The screen's scale and the cache of named images are shared state, so the
 * scale is set before a lookup and the cache is cleared around each test.
 */
#include "SkinTestBundle.h"

#include "platform/core/AppHome.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/graphics/Image.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinCollectorResolver.h"
#include "skin/UQ_SkinImageHelper.h"
#include "skin/UQ_SkinSourceHandle.h"
#include "skin/UQ_SkinUtilities.h"

using platform::Color;
using platform::Image;
using platform::Value;
using skintest::SkinTestBundle;

namespace {

// Replaces the whole screen profile; apart from the scale it has default values.
void setScale(double scale) {
    platform::ScreenProfile screen;
    screen.scale = scale;
    platform::Device::setScreen(screen);
}

// Images whose first pixel tells which file they came from.
const Color kPlain = Color::rgba(1, 0, 0), kTwo = Color::rgba(0, 1, 0), kThree = Color::rgba(0, 0, 1);

} // namespace

class SkinImages : public SkinTestBundle {
protected:
    void SetUp() override {
        SkinTestBundle::SetUp();
        // Tests reuse names such as "arrow", so an image cached by an earlier test could be
        // returned for a file with another colour.
        Image::clearNamedCache();
    }
    void TearDown() override { Image::clearNamedCache(); }
    // The size is in points, so 8 by 4 at scale 2 becomes a PNG of 16 by 8 pixels.
    void writePng(const std::string& name, const Color& color, double scale = 1, platform::Size size = {8, 4}) {
        auto png = Image::withColor(color, size, scale)->pngData();
        ASSERT_TRUE(png);
        // Built from a range, the string keeps the zero bytes that PNG data contains.
        writeText(name, std::string(png->begin(), png->end()));
    }
    // DAY keeps its images in a folder of the bundle given by imageBasePath.
    void writeSkinWithImageFolder(const std::string& imageBasePath) {
        writePlist("skinInfo.plist", Value::dictionary({{"DAY", "@(MAINBUNDLE)/day.plist"}}));
        writePlist("day.plist",
                   Value::dictionary(
                       {{"imageBasePath", imageBasePath},
                        {"color", Value::dictionary({{"Red", "#FF0000"}})},
                        {"image",
                         Value::dictionary({{"Arrow", "arrow"}, {"Photo", "photo.jpg"}, {"Exact", "arrow@3x.png"}})}}));
        // Comes last, because starting the engine loads the profile that has just been written.
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    }
    // A missing image gives a default colour, so the test fails in its comparison instead of
    // reading through a null pointer.
    static Color firstPixel(const std::shared_ptr<Image>& image) { return image ? image->pixel(0, 0) : Color(); }
};

TEST_F(SkinImages, ScaleSuffixes) {
    struct Case {
        std::string text;
        double scale;
        // The results expected from the name variant and the path variant, which differ only when
        // the text has an extension.
        std::string name, path;
    };
    const Case cases[] = {
        {"arrow", 2, "arrow@2x", "arrow@2x"},
        {"arrow.png", 3, "arrow.png@3x", "arrow@3x.png"},
        {"dir/a.b.png", 2, "dir/a.b.png@2x", "dir/a.b@2x.png"},
        {"arrow", 1, "arrow", "arrow"},
        {"arrow", 1.0000001, "arrow", "arrow"},
        {"arrow", 1.5, "arrow@1.5x", "arrow@1.5x"},
        {"", 2, "", ""},
        {"folder/", 2, "folder/", "folder/"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UQ_SkinImageHelper::stringByAppendingNameScale(c.text, c.scale), c.name) << c.text << c.scale;
        EXPECT_EQ(UQ_SkinImageHelper::stringByAppendingPathScale(c.text, c.scale), c.path) << c.text << c.scale;
    }
}

TEST_F(SkinImages, ImagesOfAFolderInTheBundleTakeTheBestScaleFirst) {
    writePng("images/arrow.png", kPlain);
    writePng("images/arrow@2x.png", kTwo, 2);
    writePng("images/arrow@3x.png", kThree, 3);
    writePng("images/photo.jpg", kPlain); // PNG bytes under a jpg name: the type comes from the name
    writeSkinWithImageFolder("@(MAINBUNDLE)/images");
    // One collector serves for the whole test: it resolves its key at each call, so it follows the
    // changes of scale and of files below.
    auto arrow = UQ_SkinCollector::skinCollectorWithCollectorKey("Arrow", UQ_SkinResolverTypeImage);

    const std::pair<double, Color> cases[] = {{1, kPlain}, {2, kTwo}, {3, kThree}};
    for (const auto& [scale, color] : cases) {
        setScale(scale);
        auto image = arrow->uq_image();
        ASSERT_TRUE(image) << scale;
        EXPECT_EQ(image->pixel(0, 0), color) << scale;
        // Still 8 by 4 points for each scale, as the larger files hold more pixels for the same
        // size.
        EXPECT_EQ(image->size(), (platform::Size{8, 4})) << scale;
    }
    // With the exact scale gone, scale 2 takes the 3x file although the plain one exists: scaling
    // down is preferred to scaling up. It also shows that the 2x image loaded earlier is not
    // reused.
    ASSERT_TRUE(platform::files::removeItem(pathOf("images/arrow@2x.png")).ok());
    setScale(2);
    EXPECT_EQ(firstPixel(arrow->uq_image()), kThree);
    EXPECT_TRUE(UQ_SkinSourceHandle::defaultSourceHandle()->findImageWithKey("Photo"));
    EXPECT_FALSE(UQ_SkinSourceHandle::defaultSourceHandle()->findImageWithKey("Missing"));
    // Type 0 resolves a name that makes no colour to the image.
    EXPECT_TRUE(UQ_SkinCollector::skinCollectorWithCollectorKey("Arrow")->uq_skin().image());
}

TEST_F(SkinImages, ImagesOfAFolderInTheHomeAreTakenByTheirExactName) {
    const std::string folder = platform::AppHome::root() + "/Documents/skin";
    ASSERT_TRUE(platform::files::createDirectories(folder).ok());
    auto png = Image::withColor(kThree, {8, 4}, 3)->pngData();
    ASSERT_TRUE(platform::files::writeAtomically(folder + "/arrow@3x.png", *png).ok());
    writeSkinWithImageFolder("@(SANDBOX)/Documents/skin");
    auto handle = UQ_SkinSourceHandle::defaultSourceHandle();
    EXPECT_FALSE(handle->findImageWithKey("Arrow")); // no scale search, no default extension
    auto exact = handle->findImageWithKey("Exact");
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->scale(), 3);
}

TEST_F(SkinImages, AFolderThatDoesNotExistGivesNoImages) {
    // Put at the top of the bundle, where a lookup by plain name could find it. The profile's
    // folder is missing, and the lookup must not fall back to this file.
    writePng("arrow.png", kPlain);
    writeSkinWithImageFolder("@(MAINBUNDLE)/nowhere");
    EXPECT_FALSE(UQ_SkinSourceHandle::defaultSourceHandle()->findImageWithKey("Arrow"));
}

TEST_F(SkinImages, WithoutAnImageFolderNamesAreAppImagesAndImagesStayAsTheyAre) {
    // The profile says just "arrow", so both the scale suffix and the extension have to be
    // supplied by the lookup.
    writePng("arrow@2x.png", kTwo, 2);
    writePlist("skinInfo.plist", Value::dictionary({{"DAY", "@(MAINBUNDLE)/day.plist"}}));
    writePlist("day.plist", Value::dictionary({{"image", Value::dictionary({{"Arrow", "arrow"}})}}));
    UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
    EXPECT_EQ(firstPixel(UQ_SkinSourceHandle::defaultSourceHandle()->findImageWithKey("Arrow")), kTwo);

    auto image = Image::withColor(kThree, {2, 2});
    // An image passes through as the same object, not as a copy, and so does one wrapped as an
    // object value below.
    EXPECT_EQ(UQ_SkinUtilities::uq_skinImageFromObj(image), image);
    EXPECT_EQ(UQ_SkinUtilities::uq_skinImageFromObj(UQ_SkinValue(Value(std::shared_ptr<platform::Object>(image)))),
              image);
    // Raw bytes are decoded as an image, while a number or a name without a file gives none.
    auto png = image->pngData();
    EXPECT_EQ(firstPixel(UQ_SkinUtilities::uq_skinImageFromObj(UQ_SkinValue(Value(*png)))), kThree);
    EXPECT_FALSE(UQ_SkinUtilities::uq_skinImageFromObj(UQ_SkinValue(Value(3))));
    EXPECT_FALSE(UQ_SkinUtilities::uq_skinImageFromObj(UQ_SkinValue("no_such_image")));

    // The keys are in lower case and the styles in upper case, so matching has to ignore case. The
    // values mix a ready image with a name that is resolved when asked for.
    auto dictionary = UQ_SkinStyleDictionary{{"day", image}, {"night", "arrow"}};
    EXPECT_EQ(UQ_SkinCollector::skinCollectorWithImageDict(dictionary)->uq_image(), image);
    EXPECT_EQ(firstPixel(UQ_SkinCollector::skinCollectorWithImageDict(dictionary)->uq_imageForSkinStyle("NIGHT")),
              kTwo);
}

TEST_F(SkinImages, OnePointImageOfAColour) {
    auto image = UQ_SkinUtilities::uq_skinImageFromColor(Color::rgba(0, 0, 1, 1));
    ASSERT_TRUE(image);
    // At scale 1 one point is one pixel, the least that can be stretched to fill an area.
    EXPECT_EQ(image->size(), (platform::Size{1, 1}));
    EXPECT_EQ(image->scale(), 1);
    EXPECT_EQ(image->pixel(0, 0), Color::rgba(0, 0, 1, 1));
}
