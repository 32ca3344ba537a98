#include "platform/core/RunLoop.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>

using namespace platform;
using namespace platform::ui;

namespace {

constexpr double kScale = 2;

bool dark(const Color& c) { return c.alpha > 0.5 && c.red < 0.5 && c.green < 0.5 && c.blue < 0.5; }
bool red(const Color& c) { return c.alpha > 0.5 && c.red > 0.7 && c.green < 0.4 && c.blue < 0.4; }

// Pixels of the shot (in points) that match, inside the rectangle.
int count(const Image& shot, const Rect& r, const std::function<bool(const Color&)>& match) {
    int n = 0;
    for (int y = int(r.minY() * kScale); y < int(r.maxY() * kScale); ++y)
        for (int x = int(r.minX() * kScale); x < int(r.maxX() * kScale); ++x)
            if (match(shot.pixel(x, y))) ++n;
    return n;
}

// The mean x, in points, of the dark pixels of the shot.
double inkCentreX(const Image& shot) {
    double sum = 0;
    int n = 0;
    for (int y = 0; y < shot.pixelHeight(); ++y)
        for (int x = 0; x < shot.pixelWidth(); ++x)
            if (dark(shot.pixel(x, y))) {
                sum += x;
                ++n;
            }
    return n ? sum / n / kScale : -1;
}

class LabelFittingTest : public ::testing::Test {
protected:
    void SetUp() override {
        window = Window::create(Rect(0, 0, 320, 60));
        window->setBackgroundColor(Color::whiteColor());
        window->makeKeyAndVisible();
    }
    std::shared_ptr<Image> shot() { return snapshotImage(*window, kScale); }

    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    std::shared_ptr<Window> window;
};

TEST_F(LabelFittingTest, ALabelLowerThanItsFontsLineShowsItsTextCutAtItsFrame) {
    struct Case {
        double fontSize;
        double height;
    };
    // An alert title 15 high in a 15-point font, a chart price 9 high in 11 points, an axis text 14.9 high in 12.
    for (Case c : {Case{15, 15}, Case{11, 9}, Case{12, 14.9}}) {
        SCOPED_TRACE(c.fontSize);
        auto label = Label::create(Rect(20, 20, 200, c.height));
        label->setFont(*Font::named("PingFangSC-Regular", c.fontSize));
        label->setText("价格 12.38");
        label->setTextAlignment(TextAlignment::Center);
        window->addSubview(label);

        auto image = shot();
        ASSERT_TRUE(image);
        Rect frame = label->frame();
        EXPECT_GT(count(*image, frame, dark), 30);
        // Nothing above or below the frame: the glyphs are cut at its edges.
        EXPECT_EQ(count(*image, Rect(0, 0, 320, frame.minY()), dark), 0);
        EXPECT_EQ(count(*image, Rect(0, frame.maxY() + 0.5, 320, 60 - frame.maxY() - 0.5), dark), 0);
        label->removeFromSuperview();
    }
}

TEST_F(LabelFittingTest, ALabelResizedAfterItDrewDrawsItsTextForTheNewSize) {
    auto label = Label::create(Rect(0, 20, 100, 20));
    label->setText("88");
    label->setTextAlignment(TextAlignment::Center);
    window->addSubview(label);
    auto before = shot();
    EXPECT_NEAR(inkCentreX(*before), 50, 2);

    label->setFrame(Rect(0, 20, 300, 20));
    RunLoop::main().runOnce();
    auto after = shot();
    EXPECT_NEAR(inkCentreX(*after), 150, 2);
}

// A list that places its item button and gives it its title while it draws, as the option list does.
class DrawnList : public View {
    APP_OBJECT(DrawnList, View)
public:
    std::shared_ptr<Button> item;
    void drawRect(const Rect& r) override {
        item->setFrame(Rect(r.origin.x, r.origin.y, r.size.width, 30));
        item->setTitle("前复权", ControlStateNormal);
    }

protected:
    void init(const Rect& frame) {
        View::init(frame);
        item = Button::buttonWithType(ButtonType::Custom);
        item->setTitleColor(Color::redColor(), ControlStateNormal);
        addSubview(item);
    }
};

TEST_F(LabelFittingTest, AButtonPlacedWhileItsSuperviewDrawsShowsItsTitleInTheSamePass) {
    auto list = DrawnList::create(Rect(10, 10, 120, 40));
    window->addSubview(list);
    RunLoop::main().runOnce();
    // The end-of-turn pass itself laid the button out and drew its title, not only a later snapshot.
    EXPECT_EQ(list->item->frame(), Rect(0, 0, 120, 30));
    auto title = list->item->titleLabel();
    EXPECT_GT(title->frame().size.width, 0);
    EXPECT_GT(title->layer()->displayCount(), 0u);
    EXPECT_FALSE(title->layer()->needsDisplay());
    auto image = shot();
    EXPECT_GT(count(*image, Rect(10, 10, 120, 30), red), 20);
}

} // namespace
