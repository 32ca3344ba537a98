/*
 * Checks the image helpers by looking at single pixels of what they return, and the hex colour
 * reader of the toolbox. Where NUV_Category, UQ_Color and NUV_PublicMethod offer the same
 * operation, each is held to the same expectations. The launch image test swaps the main bundle
 * for a temporary folder and adds files to it step by step. The screenshot test needs a key
 * window, so it builds one and also checks the answer without it.
 */
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIImage+NUV_Category.h"
#include "foundation/UIImage+UQ_Color.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "support/TempAppHome.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Image;
using platform::Size;

TEST(ImageOperations, OneColourImagesAreOnePointOfTheColour) {
    const Color orange = Color::rgba(1, 0.5, 0, 1);
    for (const auto& image : {NUV_Category::nuv_imageWithColor(orange), UQ_Color::uq_imageWithColor(orange),
                              NUV_PublicMethod::imageWithColor(orange)}) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (Size{1, 1}));
        EXPECT_EQ(image->scale(), 1);
        // Half of 255 is no whole number, so the green channel can only come close to 0.5.
        EXPECT_NEAR(image->pixel(0, 0).green, 0.5, 0.01);
        EXPECT_EQ(image->pixel(0, 0).red, 1);
    }
}

TEST(ImageOperations, ACircleImageHasTransparentCornersAndAnOpaqueMiddle) {
    const auto square = Image::withColor(Color::redColor(), {100, 100});
    // With an inset of 5 the circle is centred at 50 with radius 45, so it covers 5 to 95 on the
    // middle lines. Pixel (2, 50) falls in the inset and (15, 15) is about 49 from the centre,
    // both outside; (7, 50) is about 43 away and inside.
    for (const auto& circle : {NUV_Category::nuv_circleImage(square, 5), NUV_PublicMethod::circleImage(square, 5)}) {
        ASSERT_TRUE(circle);
        EXPECT_EQ(circle->size(), (Size{100, 100}));
        for (auto [x, y] : {std::pair{0, 0}, {99, 0}, {0, 99}, {99, 99}, {15, 15}, {2, 50}, {50, 97}})
            EXPECT_EQ(circle->pixel(x, y).alpha, 0) << x << "," << y;
        for (auto [x, y] : {std::pair{50, 50}, {7, 50}, {50, 7}, {92, 50}})
            EXPECT_EQ(circle->pixel(x, y), Color::redColor()) << x << "," << y;
    }
    // Without an inset the circle touches the edges: the middle row is filled almost from the
    // first pixel, while the corner stays clear.
    const auto touching = NUV_Category::nuv_circleImage(square, 0);
    EXPECT_EQ(touching->pixel(1, 50), Color::redColor());
    EXPECT_EQ(touching->pixel(1, 1).alpha, 0);
    EXPECT_EQ(NUV_Category::nuv_circleImage(nullptr, 5), nullptr);
}

TEST(ImageOperations, ResizingSqueezesToTheSizeAtScaleOne) {
    // The source has scale 2 but the results have scale 1, so points and pixels coincide and (49,
    // 99) is the last pixel. The proportions are not kept: a square becomes 50 by 100.
    const auto square = Image::withColor(Color::blueColor(), {100, 100}, 2);
    auto squeezed = NUV_Category::nuv_compressImage(square, {50, 100});
    ASSERT_TRUE(squeezed);
    EXPECT_EQ(squeezed->size(), (Size{50, 100}));
    EXPECT_EQ(squeezed->scale(), 1);
    EXPECT_EQ(squeezed->pixel(49, 99), Color::blueColor());
    EXPECT_EQ(NUV_Category::nuv_TransformtoSize(square, {10, 20})->size(), (Size{10, 20}));
    // Called without a size, compressImage uses 320 by 480.
    EXPECT_EQ(NUV_PublicMethod::compressImage(square)->size(), (Size{320, 480}));
}

TEST(ImageOperations, TheLaunchImageNameFollowsTheScreen) {
    // Turning the screen keeps the name for 375 by 812 and 414 by 896, but 736 by 414 gets the
    // plain name instead of its portrait one.
    const std::pair<Size, const char*> cases[] = {
        {{320, 568}, "LaunchImage-568h@2x.png"},
        {{375, 667}, "LaunchImage-800-667h@2x.png"},
        {{375, 812}, "LaunchImage-1100-Portrait-2436h.png"},
        {{812, 375}, "LaunchImage-1100-Portrait-2436h.png"},
        {{414, 896}, "LaunchImage-1100-Portrait-2436h.png"},
        {{896, 414}, "LaunchImage-1100-Portrait-2436h.png"},
        {{414, 736}, "LaunchImage-800-Portrait-736h@3x.png"},
        {{736, 414}, "LaunchImage@2x.png"},
    };
    for (const auto& [size, name] : cases)
        EXPECT_EQ(NUV_Category::launchImageName(size), name) << size.width << "x" << size.height;
}

TEST(ImageOperations, TheLaunchImageFallsBackToTheDefaultImage) {
    testsupport::TempFolder bundle;
    platform::Bundle::setMainBundlePath(bundle.path());
    // With neither file in the bundle the result is null, so callers have to check it.
    EXPECT_EQ(NUV_Category::nuv_getAppLaunchImage(), nullptr);
    auto png = Image::withColor(Color::greenColor(), {2, 2})->pngData();
    ASSERT_TRUE(platform::files::writeAtomically(bundle.path() + "/Default-568h@2x.png", *png).ok());
    auto fallback = NUV_Category::nuv_getAppLaunchImage();
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->pixel(0, 0), Color::greenColor());
    auto own = Image::withColor(Color::redColor(), {2, 2})->pngData();
    ASSERT_TRUE(platform::files::writeAtomically(bundle.path() + "/LaunchImage-800-667h@2x.png", *own).ok());
    // Images looked up by name are cached; without clearing, an earlier answer could hide the file
    // just added.
    platform::Image::clearNamedCache();
    EXPECT_EQ(NUV_Category::nuv_getAppLaunchImage()->pixel(0, 0), Color::redColor());
}

TEST(ImageOperations, TheScreenshotIsTheKeyWindowAtTheScreenScale) {
    // There is no key window yet, so this check has to come before the window is made.
    EXPECT_EQ(NUV_PublicMethod::screenshot(), nullptr);
    auto window = platform::ui::Window::create();
    window->setBackgroundColor(Color::whiteColor());
    window->setRootViewController(platform::ui::ViewController::create());
    auto box = platform::ui::View::create(platform::Rect{10, 20, 30, 40});
    box->setBackgroundColor(Color::redColor());
    window->rootViewController()->view()->addSubview(box);
    window->rootViewController()->view()->setBackgroundColor(Color::whiteColor());
    // The screenshot takes the key window, so the window must become key before the call.
    window->makeKeyAndVisible();
    auto shot = NUV_Category::nuv_screenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), (Size{375, 667}));
    EXPECT_EQ(shot->scale(), 2);
    // The box covers x 10 to 40 and y 20 to 60 in points, and pixel positions are twice that. The
    // three samples lie inside it, to its left and below it.
    EXPECT_EQ(shot->pixel(2 * 25, 2 * 40), Color::redColor());
    EXPECT_EQ(shot->pixel(2 * 5, 2 * 40), Color::whiteColor());
    EXPECT_EQ(shot->pixel(2 * 25, 2 * 65), Color::whiteColor());
    EXPECT_EQ(NUV_PublicMethod::screenshot()->argb32(), shot->argb32());
}

TEST(Colours, HexTextWithAlphaAndChannels) {
    const Color orange = Color::rgba(1, 0x88 / 255.0, 0, 0.5);
    EXPECT_EQ(NUV_PublicMethod::colorWithHexString("#ff8800", 0.5), orange);
    EXPECT_EQ(NUV_PublicMethod::colorWithHexString("0x#FF8800", 0.5), orange);
    EXPECT_EQ(NUV_PublicMethod::colorWithHexString(" FF8800\n", 0.5), orange);
    // After the prefix and blanks are removed exactly six digits must remain; three or eight give
    // the clear colour, not an error.
    EXPECT_EQ(NUV_PublicMethod::colorWithHexString("#FFF", 1), Color::clearColor());
    EXPECT_EQ(NUV_PublicMethod::colorWithHexString("FF880011", 1), Color::clearColor());
    EXPECT_EQ(NUV_PublicMethod::colorWithRed(255, 0, 51), Color::rgba(1, 0, 0.2, 1));
}
