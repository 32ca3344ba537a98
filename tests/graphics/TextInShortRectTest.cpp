#include "platform/graphics/AttributedString.h"
#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Rows of the image (in pixels) that hold ink.
std::pair<int, int> inkRows(const Image& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x)
            if (image.pixel(x, y).alpha > 0.3) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    return {first, last};
}

std::shared_ptr<Image> draw(const Rect& rect, bool clips) {
    auto context = CairoContext::bitmap({200, 60}, 1);
    TextAttributes a;
    a.font = Font::systemFont(20);
    TextLayoutOptions options;
    options.clipsToRect = clips;
    context->drawText(AttributedString("Hg 价格", a), rect, options);
    return context->makeImage();
}

} // namespace

TEST(TextInShortRect, TheFirstLineShowsCentredAndCutAtTheRectUnlessClippingIsOff) {
    // A rectangle 10 high for a 20-point line: the line is drawn over the rectangle's middle, and cut at its edges.
    auto clipped = draw(Rect(0, 25, 200, 10), true);
    auto [top, bottom] = inkRows(*clipped);
    ASSERT_GE(top, 0);
    EXPECT_GE(top, 25);
    EXPECT_LE(bottom, 34);

    auto free = draw(Rect(0, 25, 200, 10), false);
    auto [freeTop, freeBottom] = inkRows(*free);
    EXPECT_LT(freeTop, 25);
    EXPECT_GT(freeBottom, 34);
    // Centred: as much of the line above the rectangle as below it, within a few pixels of glyph shape.
    EXPECT_NEAR(25 - freeTop, freeBottom - 34, 6);
}

TEST(TextInShortRect, TextThatFitsIsDrawnFromTheTopAsBefore) {
    auto image = draw(Rect(0, 10, 200, 40), true);
    auto [top, bottom] = inkRows(*image);
    EXPECT_GE(top, 10);
    EXPECT_LT(bottom, 40);
}
