#include "platform/graphics/CairoContext.h"
#include "platform/graphics/Image.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(BitmapImage, TakingTheImageHandsOverThePixelsAndSpendsTheContext) {
    for (bool opaque : {false, true}) {
        SCOPED_TRACE(opaque);
        auto context = CairoContext::bitmap({30, 20}, 2, opaque);
        ASSERT_TRUE(context);
        context->setFillColor(Color::redColor());
        context->fillRect(Rect(0, 0, 10, 10));
        auto copy = context->makeImage();
        auto taken = context->takeImage();
        ASSERT_TRUE(copy);
        ASSERT_TRUE(taken);
        EXPECT_EQ(taken->argb32(), copy->argb32());
        EXPECT_EQ(taken->pixelWidth(), 60);
        EXPECT_EQ(taken->scale(), 2);
        EXPECT_EQ(taken->pixel(5, 5), Color::redColor());
        // Outside the square: transparent, or black on an opaque bitmap.
        EXPECT_EQ(taken->pixel(40, 30), opaque ? Color::blackColor() : Color::clearColor());

        // Spent: later painting changes nothing that was handed over, and there is no second image.
        context->fillRect(Rect(0, 0, 30, 20));
        EXPECT_EQ(taken->pixel(40, 30), opaque ? Color::blackColor() : Color::clearColor());
        EXPECT_FALSE(context->takeImage());
        EXPECT_FALSE(context->makeImage());
    }
}
