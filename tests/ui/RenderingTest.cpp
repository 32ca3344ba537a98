/*
 * Checks what views and layers look like by rendering them to images and reading single pixels or
 * counting matching ones, and checks labels, buttons and image views through their sizes, frames
 * and current values. Small helpers turn points into pixels and compare colours with a tolerance.
 * Tests that look for real glyphs install a Pango measurer for their own scope, while the label
 * and button sizes are worked out from fixed metrics. Where a view draws its own content, a run
 * loop turn comes before the snapshot so that the display pass has run.
 */
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/DisplayList.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/RecordingContext.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerDelegate.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;
using namespace platform::ui;

namespace {

// Compares all four components, so clear and opaque black differ by their alpha. The tolerance of
// 0.05 is about 12 steps of an 8-bit channel, enough to absorb rounding.
bool near(const Color& a, const Color& b, double tolerance = 0.05) {
    return std::fabs(a.red - b.red) <= tolerance && std::fabs(a.green - b.green) <= tolerance &&
           std::fabs(a.blue - b.blue) <= tolerance && std::fabs(a.alpha - b.alpha) <= tolerance;
}

// The colour at a point (in points) of an image rendered at `scale`.
Color at(const Image& image, double x, double y, double scale = 2) {
    // The cast cuts off the fraction, giving the pixel that contains the point: 20.5 at scale 2 is
    // pixel 41. The scale must be the one the image was rendered at.
    return image.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

// Counts over a half-open range, so the pixels on the right and bottom edges are left out: Rect(0,
// 45, 200, 10) at scale 2 covers columns 0 to 399 and rows 90 to 109.
int countPixels(const Image& image, const Rect& r, const std::function<bool(const Color&)>& match, double scale = 2) {
    int n = 0;
    for (int y = int(r.minY() * scale); y < int(r.maxY() * scale); ++y)
        for (int x = int(r.minX() * scale); x < int(r.maxX() * scale); ++x)
            if (match(image.pixel(x, y))) ++n;
    return n;
}

// Fills only a 20-point square inside its bounds and leaves the rest transparent, so a test can
// tell drawn content from the view's area.
class DrawingView : public View {
    APP_OBJECT(DrawingView, View)

public:
    // Counts the calls to drawRect, which shows whether a snapshot drew again or used the content
    // already there.
    int draws = 0;
    void drawRect(const Rect&) override {
        ++draws;
        auto* c = GraphicsContext::current();
        c->setFillColor(Color::redColor());
        c->fillRect(Rect(10, 10, 20, 20));
    }

protected:
    DrawingView() = default;
};

} // namespace

TEST(Snapshots, ASmallScreenWithChineseTextARoundedBorderedButtonAndAnImage) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    auto window = Window::create(Rect(0, 0, 200, 200));
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();

    auto label = Label::create(Rect(10, 10, 180, 30));
    auto font = Font::named("PingFangSC-Regular", 20);
    // The font comes back as something that may be empty and is dereferenced below, so the test
    // stops here if it is missing.
    ASSERT_TRUE(font);
    label->setFont(*font);
    label->setText("你好世界");
    label->setTextColor(Color::redColor());
    window->addSubview(label);

    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(Rect(20, 60, 160, 44));
    button->setBackgroundColor(Color::blueColor());
    button->layer()->setCornerRadius(10);
    button->layer()->setMasksToBounds(true);
    button->layer()->setBorderWidth(2);
    button->layer()->setBorderColor(Color::greenColor());
    button->setTitle("OK", ControlStateNormal);
    window->addSubview(button);

    // A 30-point image in a 60-point view: the sample at (75, 175) below lies beyond the image's
    // own size and is yellow only if it was stretched.
    auto image = ImageView::create(Image::withColor(Color::yellowColor(), {30, 30}));
    image->setFrame(Rect(20, 120, 60, 60));
    window->addSubview(image);

    auto png = snapshot(*window);
    ASSERT_TRUE(png);
    // A PNG signature is 8 bytes long, so a real image has to be longer; this also makes reading
    // index 1 valid.
    ASSERT_GT(png->size(), 8u);
    EXPECT_EQ((*png)[1], 'P'); // "\x89PNG"
    auto shot = Image::fromData(*png);
    ASSERT_TRUE(shot);
    // 200 points at 2 pixels per point.
    EXPECT_EQ(shot->pixelWidth(), 400);

    EXPECT_TRUE(near(at(*shot, 5, 195), Color::whiteColor()));
    // The Chinese text leaves red glyph pixels in the label, and none outside it.
    auto red = [](const Color& c) { return c.red > 0.8 && c.green < 0.3 && c.blue < 0.3; };
    EXPECT_GT(countPixels(*shot, Rect(10, 10, 180, 30), red), 100);
    // The strip from y 45 to 55 lies between the label's bottom at 40 and the button's top at 60.
    EXPECT_EQ(countPixels(*shot, Rect(0, 45, 200, 10), red), 0);
    // The button: blue inside, a green border, white outside the rounded corner, a white title in the middle.
    EXPECT_TRUE(near(at(*shot, 30, 82), Color::blueColor()));
    // Half a point inside the button's left edge at x = 20, so within the border of 2.
    EXPECT_TRUE(near(at(*shot, 20.5, 82), Color::greenColor()));
    // The corner's arc has its centre at (30, 70) and radius 10; this point is 9.5 away on both
    // axes, about 13.4 in all, so it falls outside the arc.
    EXPECT_TRUE(near(at(*shot, 20.5, 60.5), Color::whiteColor()));
    auto white = [](const Color& c) { return c.red > 0.9 && c.green > 0.9 && c.blue > 0.9; };
    // No title colour was set, so the button's default, white, is what is counted in the middle.
    EXPECT_GT(countPixels(*shot, Rect(80, 70, 40, 24), white), 20);
    // The image, stretched over its view.
    EXPECT_TRUE(near(at(*shot, 25, 125), Color::yellowColor()));
    EXPECT_TRUE(near(at(*shot, 75, 175), Color::yellowColor()));
    // Just past the image view's right edge at 80.
    EXPECT_TRUE(near(at(*shot, 85, 150), Color::whiteColor()));
}

TEST(Snapshots, DrawnContentComesFromTheDisplayPassAndIsClippedLikeTheLayers) {
    auto window = Window::create(Rect(0, 0, 100, 100));
    window->makeKeyAndVisible();
    auto parent = View::create(Rect(0, 0, 50, 50));
    parent->setClipsToBounds(true);
    window->addSubview(parent);
    auto drawing = DrawingView::create(Rect(30, 30, 40, 40)); // sticks out of the parent
    parent->addSubview(drawing);
    // One turn of the main run loop runs the display pass; the drawn content checked below comes
    // from it.
    RunLoop::main().runOnce(0);
    EXPECT_EQ(drawing->draws, 1);
    ASSERT_TRUE(drawing->layer()->drawnContent());

    // Two snapshots in a row, so that a redraw in either would raise the count above 1.
    auto shot = snapshotImage(*window, 1);
    auto shot2 = snapshotImage(*window, 1);
    EXPECT_EQ(drawing->draws, 1); // rendering shows what was drawn; it does not draw again
    ASSERT_TRUE(shot);
    // The view starts at (30, 30) and its square at (10, 10) within it, so the square covers 40 to
    // 60 in the window. The parent ends at 50, which leaves 40 to 50 visible.
    EXPECT_TRUE(near(shot->pixel(45, 45), Color::redColor()));
    EXPECT_TRUE(near(shot->pixel(55, 45), Color::clearColor())); // clipped by the parent
    EXPECT_TRUE(near(shot->pixel(35, 35), Color::clearColor())); // outside the drawn square

    // A hidden view and a transparent one show nothing; opacity fades the colour.
    drawing->setAlpha(0.5);
    auto faded = snapshotImage(*window, 1);
    // The window has no background, so the half-faded red keeps its alpha of about 0.5 in the
    // image instead of blending into a page colour.
    EXPECT_NEAR(faded->pixel(45, 45).alpha, 0.5, 0.02);
    drawing->setHidden(true);
    EXPECT_TRUE(near(snapshotImage(*window, 1)->pixel(45, 45), Color::clearColor()));
}

TEST(Snapshots, AViewScaledToNothingHidesItselfOnly) {
    auto window = Window::create(Rect(0, 0, 100, 100));
    window->makeKeyAndVisible();
    auto squashed = View::create(Rect(0, 0, 50, 50));
    squashed->setBackgroundColor(Color::redColor());
    // A scale of zero has no inverse, so a renderer cannot undo it by the opposite transform; the
    // view added next checks that its effect ends with this layer.
    squashed->setTransform(AffineTransform::scale(0, 0));
    window->addSubview(squashed);
    auto after = View::create(Rect(50, 50, 50, 50));
    after->setBackgroundColor(Color::blueColor());
    window->addSubview(after);

    auto shot = snapshotImage(*window, 1);
    ASSERT_TRUE(shot);
    EXPECT_TRUE(near(shot->pixel(25, 25), Color::clearColor()));
    // What is drawn after it still shows.
    EXPECT_TRUE(near(shot->pixel(75, 75), Color::blueColor()));
}

TEST(Snapshots, ShapeMasksAndSublayersDrawnByADelegate) {
    // Fills from the layer's own origin, and more than the 50-point layer it is used for, so that
    // layer is green all over.
    struct Painter : LayerDelegate {
        void drawLayer(Layer&, GraphicsContext& c) override {
            c.setFillColor(Color::greenColor());
            c.fillRect(Rect(0, 0, 100, 100));
        }
    };
    auto view = View::create(Rect(0, 0, 100, 100));
    view->setBackgroundColor(Color::blueColor());
    // Only the top corners rounded, radius 30.
    auto mask = ShapeLayer::layer();
    mask->setPath(Path::roundedRect(Rect(0, 0, 100, 100), 30, RectCornerTopLeft | RectCornerTopRight));
    view->layer()->setMask(mask);
    // Held by a local pointer until the snapshot is taken, so the painter lives long enough
    // whatever the layer itself keeps.
    auto painter = std::make_shared<Painter>();
    auto chart = Layer::layer();
    chart->setFrame(Rect(50, 50, 50, 50));
    chart->setDelegate(painter);
    // Marks the layer as needing its content. No run loop turn follows, so the green has to appear
    // through the snapshot alone.
    chart->setNeedsDisplay();
    view->layer()->addSublayer(chart);

    auto shot = snapshotImage(*view, 1);
    ASSERT_TRUE(shot);
    // About 39 points from the arc's centre at (30, 30), beyond the radius of 30.
    EXPECT_TRUE(near(shot->pixel(2, 2), Color::clearColor()));   // cut by the mask's corner
    EXPECT_TRUE(near(shot->pixel(2, 97), Color::blueColor()));   // square bottom corner
    EXPECT_TRUE(near(shot->pixel(75, 75), Color::greenColor())); // the delegate's drawing
    // Left of the sublayer, which starts at x = 50, so the view's own background shows.
    EXPECT_TRUE(near(shot->pixel(25, 75), Color::blueColor()));
}

// Compares a picture without a shadow with one that has it. The square covers x 30.25 to 50.25 and
// y 30 to 50 in the window, the arrow x 50.25 to 60.25 and y 10 to 20; an offset of (4, 4) moves
// both shapes for the shadow.
TEST(Snapshots, ALayerWithAShadowAndNoBackgroundCastsTheShadowOfWhatItDraws) {
    auto window = Window::create(Rect(0, 0, 100, 100));
    window->setBackgroundColor(Color::whiteColor());
    window->makeKeyAndVisible();
    // Off the pixel grid, as a menu placed by its text's width is: what it draws keeps its pixels.
    auto menu = DrawingView::create(Rect(20.25, 20, 60, 60)); // red at (10, 10, 20, 20)
    window->addSubview(menu);
    auto arrow = Layer::layer();
    arrow->setFrame(Rect(30, -10, 10, 10)); // above the bounds
    arrow->setBackgroundColor(Color::blueColor());
    menu->layer()->addSublayer(arrow);
    RunLoop::main().runOnce(0);
    // Taken before the shadow is set: it proves that the darkened places were white, and it is the
    // reference for the pixels that must not change.
    auto plain = snapshotImage(*window, 2);

    menu->layer()->setShadowOpacity(1);
    menu->layer()->setShadowOffset({4, 4});
    // No blur gives the shadow a hard edge, so a sample is either fully black or fully white.
    menu->layer()->setShadowRadius(0);
    auto shot = snapshotImage(*window, 2);
    ASSERT_TRUE(plain && shot);
    // Beside the drawn square and under the arrow the page is darkened; beyond the shadow's reach it is not.
    EXPECT_TRUE(near(at(*shot, 20.25 + 31, 36), Color::blackColor()));
    // (62.25, 22) lies in the arrow's shadow, x 54.25 to 64.25 and y 14 to 24, and shows that a
    // sublayer above the bounds casts one too.
    EXPECT_TRUE(near(at(*shot, 20.25 + 42, 20 + 2), Color::blackColor()));
    EXPECT_TRUE(near(at(*plain, 20.25 + 31, 36), Color::whiteColor()));
    // x = 56.25 is past the shadow's end at 54.25.
    EXPECT_TRUE(near(at(*shot, 20.25 + 36, 36), Color::whiteColor()));
    // A shadow cast by the whole bounds would cover this point; one cast by the drawn shapes does
    // not.
    EXPECT_TRUE(near(at(*shot, 20.25 + 50, 70), Color::whiteColor())); // under the bounds, nothing drawn there
    // What the layer draws is unchanged, to the pixel.
    for (auto [x, y] : {std::pair{20.25 + 20, 40.0}, {20.25 + 35, 15.0}, {20.25 + 10.25, 30.5}, {20.25 + 29.75, 30.5}})
        EXPECT_EQ(at(*shot, x, y), at(*plain, x, y)) << x << "," << y;
}

TEST(LabelText, MeasuresWithTheInstalledMeasurer) {
    // Fixed metrics: 0.5·size per Latin character, 1·size per CJK one, line height 1.2·size.
    auto label = Label::create();
    label->setFont(Font::systemFont(10));
    label->setText("Hello");
    // Five Latin characters at half of 10 points make 25, and one line is 12 high.
    EXPECT_EQ(label->sizeThatFits({0, 0}), (Size{25, 12}));
    label->setText("你好");
    label->sizeToFit();
    EXPECT_EQ(label->frame().size, (Size{20, 12}));

    // Several lines wrap within the width; one line ignores it.
    label->setText("aaaa bbbb cccc");
    // The default is a single line, so the width of 30 is ignored: 14 characters × 5 = 70.
    EXPECT_EQ(label->sizeThatFits({30, 0}), (Size{70, 12}));
    label->setNumberOfLines(0);
    // Zero lines means no limit. A width of 30 holds six characters, so each four-letter word
    // takes a line: 20 wide and 3 × 12 high.
    EXPECT_EQ(label->sizeThatFits({30, 0}), (Size{20, 36}));
    label->setNumberOfLines(2);
    EXPECT_EQ(label->sizeThatFits({30, 0}).height, 24);
    label->setText("");
    // Empty text has no size at all, not even the height of one line.
    EXPECT_EQ(label->sizeThatFits({30, 0}), (Size{0, 0}));

    // Sizes go up to the pixel grid (2 × here).
    label->setNumberOfLines(1);
    label->setFont(Font::systemFont(11));
    label->setText("abc"); // 16.5 × 13.2
    Size s = label->sizeThatFits({0, 0});
    EXPECT_DOUBLE_EQ(s.width, 16.5);
    // 13.2 is rounded up to the next half point, while 16.5 is already on the grid and stays.
    EXPECT_DOUBLE_EQ(s.height, 13.5);
}

TEST(LabelText, AttributedTextTakesTheLabelsDefaultsAndItsLaterSettings) {
    auto label = Label::create(Rect(0, 0, 100, 20));
    AttributedString text("12.5亿");
    TextAttributes big;
    big.font = Font::systemFont(20);
    // The range starts after the four characters of "12.5", so only the last character gets the
    // large font.
    text.addAttributes(big, {4, 1});
    label->setAttributedText(text);
    EXPECT_EQ(label->text(), "12.5亿");
    AttributedString shown = label->attributedText();
    EXPECT_EQ(shown.attributesAt(0).font->pointSize(), 17); // the label's font where the text sets none
    EXPECT_EQ(shown.attributesAt(4).font->pointSize(), 20);
    label->setTextColor(Color::redColor());
    // A colour set on the label after the text applies to the attributed text as well, even in the
    // range that carries its own font.
    EXPECT_EQ(*label->attributedText().attributesAt(4).foregroundColor, Color::redColor());
    label->setText("plain");
    // Plain text replaces the attributed text rather than being added beside it.
    EXPECT_FALSE(label->hasAttributedText());
}

TEST(LabelText, DrawsCentredInHighlightedOrShrunkForm) {
    auto label = Label::create(Rect(0, 0, 100, 40));
    label->setFont(Font::systemFont(10));
    label->setText("Hello");
    label->setTextAlignment(TextAlignment::Center);
    label->setHighlightedTextColor(Color::redColor());
    label->setHighlighted(true);
    RecordingContext recording;
    {
        // Makes the recorder the current context for this block only, so drawRect can be called
        // directly, without a window or a display pass.
        ScopedCurrentContext current(recording);
        label->drawRect(label->bounds());
    }
    auto lines = recording.lines("drawText");
    // Stops the test before lines[0] is read if nothing was recorded.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("{{0, 14}, {100, 12}}"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("color=rgba(1, 0, 0, 1)"), std::string::npos) << lines[0];

    label->setFrame(Rect(0, 0, 20, 40)); // "Hello" needs 25
    label->setAdjustsFontSizeToFitWidth(true);
    // 10 × 20 / 25 = 8, the size at which the text just fits.
    EXPECT_EQ(label->fontForDrawing().pointSize(), 8);
    label->setMinimumScaleFactor(0.9);
    // The minimum factor wins over fitting: 0.9 × 10 = 9, though the text then needs 22.5 of the
    // 20 points.
    EXPECT_EQ(label->fontForDrawing().pointSize(), 9);
}

TEST(ButtonParts, PerStateValuesWithTheNormalOnesAsFallback) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setTitle("Buy", ControlStateNormal);
    button->setTitle("Bought", ControlStateSelected);
    button->setTitleColor(Color::redColor(), ControlStateNormal);
    button->setTitleColor(Color::blueColor(), ControlStateHighlighted);
    EXPECT_EQ(button->currentTitle(), "Buy");
    EXPECT_EQ(button->titleLabel()->text(), "Buy");
    button->setSelected(true);
    EXPECT_EQ(button->currentTitle(), "Bought");
    EXPECT_EQ(button->titleLabel()->text(), "Bought");
    // The selected state was given a title but no colour, so the colour alone falls back to
    // normal. The parts are looked up separately.
    EXPECT_EQ(button->currentTitleColor(), Color::redColor());
    button->setHighlighted(true); // selected and highlighted: nothing of its own, so normal
    EXPECT_EQ(button->currentTitle(), "Buy");
    EXPECT_EQ(button->currentTitleColor(), Color::redColor());
    button->setSelected(false);
    EXPECT_EQ(button->currentTitleColor(), Color::blueColor());
    EXPECT_EQ(button->titleLabel()->textColor(), Color::blueColor());
    button->setHighlighted(false);
    button->setTitle(std::nullopt, ControlStateNormal);
    // Clearing the normal title leaves nothing to fall back on, so there is no title at all.
    EXPECT_FALSE(button->currentTitle());
    EXPECT_EQ(Button::buttonWithType(ButtonType::Custom)->currentTitleColor(), Color::whiteColor());
}

TEST(ButtonParts, ImageAndTitleSitSideBySideMovedByTheirInsets) {
    auto button = Button::buttonWithType(ButtonType::Custom);
    button->setFrame(Rect(0, 0, 100, 40));
    button->titleLabel()->setFont(Font::systemFont(10));
    button->setTitle("Edit", ControlStateNormal); // 20 × 12
    button->setImage(Image::withColor(Color::redColor(), {16, 16}), ControlStateNormal);
    button->layoutIfNeeded();
    // Image and title together are 16 + 20 = 36 wide, so they start at (100 - 36) / 2 = 32 and the
    // title follows at 48. Each is centred in height on its own.
    EXPECT_EQ(button->imageView()->frame(), Rect(32, 12, 16, 16));
    EXPECT_EQ(button->titleLabel()->frame(), Rect(48, 14, 20, 12));
    EXPECT_EQ(button->sizeThatFits({}), (Size{36, 16}));

    button->setImageEdgeInsets({0, -16, 0, 16});
    button->setContentHorizontalAlignment(ContentHorizontalAlignment::Left);
    button->setContentEdgeInsets({0, 5, 0, 0});
    button->layoutIfNeeded();
    // The content inset starts the row at 5 and the image's own inset moves it by -16, to -11. The
    // title keeps its place at 5 + 16 = 21, as if the image had not moved.
    EXPECT_EQ(button->imageView()->frame(), Rect(-11, 12, 16, 16));
    EXPECT_EQ(button->titleLabel()->frame(), Rect(21, 14, 20, 12));

    // The parts are real subviews: background, image, title.
    button->setBackgroundImage(Image::withColor(Color::blueColor()), ControlStateNormal);
    // The background was set last but still comes first among the subviews, so it lies behind the
    // other two.
    ASSERT_EQ(button->subviews().size(), 3u);
    EXPECT_EQ(button->subviews()[1], button->imageView());
    EXPECT_EQ(button->subviews()[2], button->titleLabel());
}

TEST(ImageViews, SizeHighlightAndAnimationFrames) {
    TestClock clock;
    auto a = Image::withColor(Color::redColor(), {10, 20});
    auto b = Image::withColor(Color::blueColor(), {10, 20});
    auto view = ImageView::create(a);
    EXPECT_EQ(view->frame(), Rect(0, 0, 10, 20));
    EXPECT_FALSE(view->userInteractionEnabled());
    view->setHighlightedImage(b);
    view->setHighlighted(true);
    EXPECT_EQ(view->layer()->contents(), b);

    view->setAnimationImages({a, b, a});
    // The duration is for the whole cycle: three frames in 0.3 seconds are 0.1 each, so 0.15 falls
    // in the second frame.
    view->setAnimationDuration(0.3);
    view->setAnimationRepeatCount(1);
    view->startAnimating();
    EXPECT_TRUE(view->isAnimating());
    EXPECT_EQ(view->displayedImage(), a);
    clock.advance(0.15);
    EXPECT_EQ(view->displayedImage(), b);
    clock.advance(0.2);
    EXPECT_FALSE(view->isAnimating()); // one cycle, then back to the still image
    // The last frame is a, so b here can only be the still image, which is the highlighted one
    // because the view is still highlighted.
    EXPECT_EQ(view->displayedImage(), b);
}

TEST(Snapshots, TextFieldsShowTheirTextOrPlaceholder) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    auto field = TextField::create(Rect(0, 0, 120, 30));
    field->setBackgroundColor(Color::whiteColor());
    field->setPlaceholder("代码");
    // A colour of its own lets the placeholder be told from typed text by counting pixels.
    field->setPlaceholderColor(Color::redColor());
    auto red = [](const Color& c) { return c.red > 0.8 && c.green < 0.3 && c.blue < 0.3; };
    // Clear pixels may read as black with no alpha, so alpha is checked too.
    auto dark = [](const Color& c) { return c.alpha > 0.5 && c.red < 0.3 && c.green < 0.3 && c.blue < 0.3; };
    auto shot = snapshotImage(*field);
    EXPECT_GT(countPixels(*shot, field->bounds(), red), 20);
    field->setText("600519");
    shot = snapshotImage(*field);
    // No red left means that the placeholder is gone as soon as there is text.
    EXPECT_EQ(countPixels(*shot, field->bounds(), red), 0);
    EXPECT_GT(countPixels(*shot, field->bounds(), dark), 20);
}

TEST(Snapshots, TheScreenShowsTheWindowsByLevelUnderTheStatusBar) {
    auto back = Window::create();
    back->setBackgroundColor(Color::whiteColor());
    back->makeKeyAndVisible();
    // Covers only y 300 to 400, so a sample at 200 still shows the window behind.
    auto front = Window::create(Rect(0, 300, 375, 100));
    front->setBackgroundColor(Color::blueColor());
    front->setWindowLevel(kWindowLevelAlert);
    front->setHidden(false);
    auto dark = [](const Color& c) { return c.red < 0.3 && c.green < 0.3 && c.blue < 0.3; };
    auto shot = snapshotScreen(1);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixelWidth(), 375);
    EXPECT_TRUE(near(shot->pixel(10, 350), Color::blueColor()));
    EXPECT_TRUE(near(shot->pixel(10, 200), Color::whiteColor()));
    // The back window is white, so dark pixels in the top 20 points come from the status bar;
    // hiding it below must take them all away.
    EXPECT_GT(countPixels(*shot, Rect(0, 0, 375, 20), dark, 1), 10); // the time in the default style
    StatusBar::shared().setHidden(true);
    EXPECT_EQ(countPixels(*snapshotScreen(1), Rect(0, 0, 375, 20), dark, 1), 0);
}
