/*
 * Checks helpers that move, transform and decorate views and layers, and that arrange the image
 * and title of a button. They act on the object passed in, so each test reads the frame,
 * transform, border or insets back from it. Several of them calculate from the sizes at the time
 * of the call: the corner mask and the button insets do not follow later changes and have to be
 * set again.
 */
#include "foundation/CALayer+UQ_Extend.h"
#include "foundation/CALayer+UQ_Layout.h"
#include "foundation/CALayer+UQ_Transform.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIButton+UQ_AdjustImagePosition.h"
#include "foundation/UIButton+UQ_EdgeInsets.h"
#include "foundation/UIView+UQ_AddVisuals.h"
#include "foundation/UIView+UQ_Layout.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/View.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <string>

using namespace platform::ui;
using platform::Color;
using platform::EdgeInsets;
using platform::Rect;

TEST(FrameAccessors, EachSetterChangesOnlyItsPartOfTheFrame) {
    struct Case {
        const char* what;
        std::function<void(View&)> set;
        Rect expected;
    };
    // All cases start from the frame {10, 20, 100, 50}, whose right edge is 110 and bottom 70.
    // Setting right to 200 moves x to 200 - 100 = 100, and setting the vertical centre to 100
    // moves y to 100 - 25 = 75.
    const Case cases[] = {
        {"left", [](View& v) { UQ_Layout::setLeft(v, 5); }, {5, 20, 100, 50}},
        {"top", [](View& v) { UQ_Layout::setTop(v, 5); }, {10, 5, 100, 50}},
        {"right keeps the width", [](View& v) { UQ_Layout::setRight(v, 200); }, {100, 20, 100, 50}},
        {"bottom keeps the height", [](View& v) { UQ_Layout::setBottom(v, 50); }, {10, 0, 100, 50}},
        {"width keeps the left edge", [](View& v) { UQ_Layout::setWidth(v, 30); }, {10, 20, 30, 50}},
        {"height", [](View& v) { UQ_Layout::setHeight(v, 8); }, {10, 20, 100, 8}},
        {"centre x", [](View& v) { UQ_Layout::setCenterX(v, 100); }, {50, 20, 100, 50}},
        {"centre y", [](View& v) { UQ_Layout::setCenterY(v, 100); }, {10, 75, 100, 50}},
        {"origin",
         [](View& v) {
             UQ_Layout::setOrigin(v, {1, 2});
         },
         {1, 2, 100, 50}},
        {"size",
         [](View& v) {
             UQ_Layout::setSize(v, {3, 4});
         },
         {10, 20, 3, 4}},
    };
    for (const auto& c : cases) {
        // A new view for each case, so one setter's change does not carry over into the next.
        auto view = View::create(Rect{10, 20, 100, 50});
        EXPECT_EQ(UQ_Layout::right(*view), 110);
        EXPECT_EQ(UQ_Layout::bottom(*view), 70);
        c.set(*view);
        EXPECT_EQ(view->frame(), c.expected) << c.what;
    }
}

TEST(FrameAccessors, ALayerCentreComesFromItsFrame) {
    auto layer = Layer::create();
    layer->setFrame({0, 0, 100, 40});
    EXPECT_EQ(UQ_Layout::center(*layer), (platform::Point{50, 20}));
    // The layer is 100 wide, so a centre of 100 puts its left edge at 100 - 50 = 50.
    UQ_Layout::setCenterX(*layer, 100);
    EXPECT_EQ(UQ_Layout::left(*layer), 50);
    UQ_Layout::setCenter(*layer, {0, 0});
    EXPECT_EQ(layer->frame(), (Rect{-50, -20, 100, 40}));
    // Changing the size keeps the origin, not the centre.
    UQ_Layout::setFrameSize(*layer, {10, 10});
    EXPECT_EQ(UQ_Layout::frameSize(*layer), (platform::Size{10, 10}));
    EXPECT_EQ(UQ_Layout::origin(*layer), (platform::Point{-50, -20}));
}

TEST(TransformAccessors, KeyPathsAndThePerspectiveTerm) {
    auto layer = Layer::create();
    EXPECT_EQ(UQ_Transform::transformDepth(*layer), 0.0);
    // The depth is the m34 element of the matrix, where -1/500 gives a perspective seen from a
    // distance of 500.
    UQ_Transform::setTransformDepth(*layer, -1.0 / 500);
    platform::Transform3D expected;
    expected.m34 = -1.0 / 500;
    EXPECT_EQ(layer->transform(), expected);

    // The setters are applied to the same layer one after another on purpose: each may change only
    // its own part, and the last check finds the perspective still in place.
    UQ_Transform::setTransformScale(*layer, 2);
    EXPECT_DOUBLE_EQ(UQ_Transform::transformScaleX(*layer), 2);
    EXPECT_DOUBLE_EQ(UQ_Transform::transformScaleY(*layer), 2);
    UQ_Transform::setTransformTranslationX(*layer, 7);
    EXPECT_DOUBLE_EQ(UQ_Transform::transformTranslationX(*layer), 7);
    // The plain rotation turns about the z axis, so the angle is read back from there.
    UQ_Transform::setTransformRotation(*layer, 0.5);
    EXPECT_NEAR(UQ_Transform::transformRotationZ(*layer), 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(UQ_Transform::transformDepth(*layer), -1.0 / 500) << "other parts keep the perspective";
}

TEST(Decoration, CornersKeepTheBorderWithoutAColour) {
    auto view = View::create(Rect{0, 0, 40, 40});
    view->layer()->setBorderWidth(2);
    view->layer()->setBorderColor(Color::redColor());
    // Without a colour the width of 3 is ignored too, so the border keeps its width of 2 and its
    // red; only the corner changes.
    UQ_AddVisuals::uq_setCornerRadius(*view, 6, std::nullopt, 3);
    EXPECT_TRUE(view->layer()->masksToBounds());
    EXPECT_EQ(view->layer()->cornerRadius(), 6);
    EXPECT_EQ(view->layer()->borderWidth(), 2);
    EXPECT_EQ(view->layer()->borderColor(), Color::redColor());

    // The toolbox's helper is the same rule with a 0.5-point border.
    NUV_PublicMethod::setCornerRadius(4, Color::blueColor(), view);
    EXPECT_EQ(view->layer()->cornerRadius(), 4);
    EXPECT_EQ(view->layer()->borderWidth(), 0.5);
    EXPECT_EQ(view->layer()->borderColor(), Color::blueColor());
}

TEST(Decoration, ChosenCornersBecomeAMaskOfTheBoundsAtTheTime) {
    auto view = View::create(Rect{0, 0, 80, 30});
    UQ_AddVisuals::uq_setRadius(*view, 8, platform::RectCornerTopLeft | platform::RectCornerTopRight);
    // The chosen corners are cut by a shape layer set as the mask, since a corner radius alone
    // would round all four.
    auto mask = std::dynamic_pointer_cast<ShapeLayer>(view->layer()->mask());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->frame(), (Rect{0, 0, 80, 30}));
    EXPECT_TRUE(mask->path());
    // The mask stays at 80 by 30 after the view grows, so uq_setRadius has to be called again
    // whenever the size changes.
    view->setFrame({0, 0, 200, 30});
    EXPECT_EQ(mask->frame(), (Rect{0, 0, 80, 30}));
}

TEST(Decoration, SublayersShadowAndSnapshots) {
    auto layer = Layer::create();
    // Called first on a layer without sublayers, which must work as well.
    UQ_Extend::uq_removeAllSublayers(*layer);
    // Three sublayers, so a loop that skips some while removing them would leave one behind.
    for (int i = 0; i < 3; ++i) layer->addSublayer(Layer::create());
    UQ_Extend::uq_removeAllSublayers(*layer);
    EXPECT_TRUE(layer->sublayers().empty());

    UQ_Extend::uq_setLayerShadow(*layer, Color::redColor(), {0, 2}, 4);
    EXPECT_EQ(layer->shadowColor(), Color::redColor());
    EXPECT_EQ(layer->shadowOpacity(), 1.0);
    EXPECT_EQ(layer->shadowRadius(), 4);
    EXPECT_TRUE(layer->shouldRasterize());
    EXPECT_EQ(layer->rasterizationScale(), 2);

    layer->setBounds({0, 0, 30, 20});
    layer->setBackgroundColor(Color::greenColor());
    auto image = UQ_Extend::uq_snapshotImage(*layer);
    ASSERT_TRUE(image);
    // The snapshot is drawn at scale 2: 30 by 20 points become 60 by 40 pixels, and (30, 20) is
    // the middle.
    EXPECT_EQ(image->pixelWidth(), 60);
    EXPECT_EQ(image->pixel(30, 20), Color::greenColor());

    auto pdf = UQ_Extend::uq_snapshotPDF(*layer);
    ASSERT_TRUE(pdf);
    const std::string text(pdf->begin(), pdf->end());
    EXPECT_TRUE(text.starts_with("%PDF"));
    // The PDF page is measured in points, so it stays 30 by 20.
    EXPECT_NE(text.find("/MediaBox [ 0 0 30 20 ]"), std::string::npos) << text.substr(0, 600);
    size_t pages = 0;
    // "/Type /Pages", the node that lists the pages, begins with the same text; comparing 12
    // characters leaves it out of the count.
    for (size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
    EXPECT_EQ(pages, 1u);
}

TEST(ButtonImagePlacement, InsetsByPositionMeasuredNow) {
    auto button = Button::create(Rect{0, 0, 100, 40});
    button->setImage(platform::Image::withColor(Color::redColor(), {10, 10}), ControlStateNormal);
    button->setTitle("Buy", ControlStateNormal);
    // Lays the button out first, so that no pending layout replaces the frames set by hand below.
    button->layoutIfNeeded();
    button->titleLabel()->setFrame({0, 0, 40, 20});
    button->imageView()->setFrame({0, 0, 10, 10});
    const EdgeInsets unchanged{1, 2, 3, 4};
    button->setImageEdgeInsets(unchanged);
    button->setTitleEdgeInsets(unchanged);
    // Only positions 0 to 3 have a meaning here; with 5 the insets must stay as they were.
    UQ_AdjustImagePosition::uq_imagePosition(*button, 5, 4);
    EXPECT_EQ(button->imageEdgeInsets(), unchanged);
    EXPECT_EQ(button->titleEdgeInsets(), unchanged);

    // Insets are listed as top, left, bottom, right. Position 0 moves image and title apart by
    // half the spacing, 4 / 2 = 2. Position 1 swaps them: the image moves by the label's frame
    // width, 40 + 2 = 42, and the title by 10 + 2 = 12. Positions 2 and 3 use the measured text
    // instead: 18 + 4 = 22 for the image and 10 + 4 = 14 for the title, with opposite signs.
    struct Case {
        int64_t position;
        EdgeInsets image;
        EdgeInsets title;
    };
    // The title "Buy" is 3 × 7.5 = 22.5 wide and 18 high in the fixed 15-point metrics.
    const Case cases[] = {
        {0, {0, -2, 0, 2}, {0, 2, 0, -2}},
        {1, {0, 42, 0, -42}, {0, -12, 0, 12}},
        {2, {-22, 0, 0, -22.5}, {0, -10, -14, 0}},
        {3, {22, 0, 0, -22.5}, {0, -10, 14, 0}},
    };
    for (const auto& c : cases) {
        // The frames are set again in each round, because the calculation reads them and new
        // insets may have led to another layout.
        button->titleLabel()->setFrame({0, 0, 40, 20});
        button->imageView()->setFrame({0, 0, 10, 10});
        UQ_AdjustImagePosition::uq_imagePosition(*button, c.position, 4);
        EXPECT_EQ(button->imageEdgeInsets(), c.image) << c.position;
        EXPECT_EQ(button->titleEdgeInsets(), c.title) << c.position;
    }

    // The padding is split in two as well: 6 moves the image by 3.
    UQ_EdgeInsets::layoutHorizontallyWithPadding(*button, 6);
    EXPECT_EQ(button->imageEdgeInsets(), (EdgeInsets{0, -3, 0, 3}));
    // Turning the button by half a turn swaps the sides of image and title; the label gets its own
    // half turn, so the text ends up upright again.
    UQ_EdgeInsets::reverseChildViewHorizontalPosition(*button);
    const auto halfTurn = platform::AffineTransform::rotation(std::numbers::pi);
    EXPECT_EQ(button->transform(), halfTurn);
    EXPECT_EQ(button->titleLabel()->transform(), halfTurn);
}
