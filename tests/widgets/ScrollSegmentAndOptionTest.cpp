/*
 * Drives two selection widgets through a real window: a horizontally scrolling bar of equally wide
 * buttons, and a bordered vertical list of options. Each test sets the styling, then the titles,
 * and checks the frames, colours and selection found on the subviews, which it reaches by tag.
 * Taps go through the input driver, so they take the same path as a user's touch. The bar is
 * checked straight after each call, while the list needs a turn of the main run loop before its
 * items have frames.
 */
#include "widgets/NUV_OptionControl.h"
#include "widgets/NUV_OptionControlDelegate.h"
#include "widgets/NUV_ScrollSegementView.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Font;
using platform::Rect;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

// Gives each test a fresh visible window. The clock is declared before the window, so it exists
// before SetUp creates the window and is destroyed after it.
class SelectionViewsTest : public testing::Test {
protected:
    void SetUp() override {
        window = ui::Window::create();
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }
    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
};

// The bar tags its buttons from 100 upwards. The result is null when no button has that index,
// which the tests use to prove that a button is gone.
std::shared_ptr<ui::Button> barButton(NUV_ScrollSegementView& bar, int64_t i) {
    return std::dynamic_pointer_cast<ui::Button>(bar.mainScrollView()->viewWithTag(100 + i));
}

struct Chooser : NUV_OptionControlDelegate {
    std::vector<int64_t> chosen;
    void NUV_OptionControlDidSelect(NUV_OptionControl&, int64_t index) override { chosen.push_back(index); }
};

// Items are tagged from 2183 inside the list's scroll view, not in the control itself. A missing
// item gives null.
std::shared_ptr<ui::Button> item(NUV_OptionControl& list, int64_t i) {
    return std::dynamic_pointer_cast<ui::Button>(list.sv()->viewWithTag(2183 + i));
}

} // namespace

TEST_F(SelectionViewsTest, BarLaysOutFixedWidthButtonsWithTheUnderlineUnderTheSelectedOne) {
    auto bar = NUV_ScrollSegementView::create(Rect(0, 0, 200, 44));
    window->addSubview(bar);
    // Before any titles the content is 0 wide but already has the bar's height.
    EXPECT_EQ(bar->mainScrollView()->contentSize(), (platform::Size{0, 44}));
    EXPECT_FALSE(barButton(*bar, 0));

    bar->setItemWidth(80);
    bar->setLineWidth(20);
    bar->setTextNormalColor(Color::grayColor());
    bar->setTextSelectColor(Color::blueColor());
    bar->setTextFont(Font::systemFont(15));
    bar->setItemArray({"沪深", "港股", "美股", "基金"});
    bar->setSelectIndex(1);

    EXPECT_EQ(bar->mainScrollView()->frame(), Rect(0, 0, 200, 44));
    // Four buttons of 80 make 320, wider than the 200-point frame, so the bar can scroll.
    EXPECT_EQ(bar->mainScrollView()->contentSize(), (platform::Size{320, 44}));
    for (int64_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        auto button = barButton(*bar, i);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->frame(), Rect(80.0 * double(i), 0, 80, 44));
        EXPECT_EQ(button->titleColorForState(ui::ControlStateNormal), Color::grayColor());
        EXPECT_EQ(button->titleColorForState(ui::ControlStateSelected), Color::blueColor());
        EXPECT_EQ(button->titleLabel()->font(), Font::systemFont(15));
        EXPECT_EQ(button->selected(), i == 1);
        // The underline has the same tag, 1000, in every button, so the search must start from the
        // button and not from the scroll view.
        auto line = button->viewWithTag(1000);
        ASSERT_TRUE(line);
        // Centred in the button: (80 - 20) / 2 = 30. The top is 7 above the bottom edge: 44 - 7 =
        // 37.
        EXPECT_EQ(line->frame(), Rect(30, 37, 20, 2));
        EXPECT_EQ(line->backgroundColor(), Color::blueColor());
        EXPECT_EQ(line->hidden(), i != 1);
    }

    // New titles replace the buttons; an index past the end selects nothing.
    bar->setItemArray({"A", "B"});
    EXPECT_EQ(bar->mainScrollView()->contentSize(), (platform::Size{160, 44}));
    EXPECT_FALSE(barButton(*bar, 2));
    bar->setSelectIndex(5);
    for (int64_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(barButton(*bar, i)->selected());
        EXPECT_TRUE(barButton(*bar, i)->viewWithTag(1000)->hidden());
    }
    // A new frame restyles.
    bar->setFrame(Rect(0, 0, 300, 30));
    // Only the height follows the frame. The width stays at the set 80, so button 1 still starts
    // at 80.
    EXPECT_EQ(barButton(*bar, 1)->frame(), Rect(80, 0, 80, 30));
    EXPECT_EQ(bar->mainScrollView()->contentSize(), (platform::Size{160, 30}));
}

TEST_F(SelectionViewsTest, BarTapsCallTheBlockAgainForTheSelectedButton) {
    auto bar = NUV_ScrollSegementView::create(Rect(0, 0, 320, 44));
    window->addSubview(bar);
    bar->setItemWidth(80);
    bar->setItemArray({"A", "B", "C"});
    // Without a block a tap only selects.
    ASSERT_TRUE(drive::tap(*barButton(*bar, 2)));
    EXPECT_EQ(bar->selectIndex(), 2);

    std::vector<int64_t> taps;
    bar->SegementViewClickblock = [&](int64_t index) { taps.push_back(index); };
    ASSERT_TRUE(drive::tap(*barButton(*bar, 1)));
    // The second tap hits the button that is already selected and must still be reported, hence
    // two entries of 1.
    ASSERT_TRUE(drive::tap(*barButton(*bar, 1)));
    EXPECT_EQ(taps, (std::vector<int64_t>{1, 1}));
    EXPECT_TRUE(barButton(*bar, 1)->selected());
    EXPECT_FALSE(barButton(*bar, 2)->selected());
    // Choosing in code restyles without a report, and the bar does not scroll by itself.
    bar->setSelectIndex(0);
    EXPECT_EQ(taps.size(), 2u);
    EXPECT_EQ(bar->mainScrollView()->contentOffset(), (platform::Point{0, 0}));
}

TEST_F(SelectionViewsTest, ListPlacesItsItemsWhileDrawingAndHighlightsTheChoice) {
    auto list = NUV_OptionControl::create(Rect(10, 10, 120, 100));
    list->borderColor = Color::redColor();
    list->backColor = Color::whiteColor();
    list->borderWidth = 2;
    list->itemHeight = 30;
    list->itemGap = 5;
    list->itemTextColor = Color::grayColor();
    list->itemTextFont = Font::systemFont(12);
    list->itemTextHighlightColor = Color::blueColor();
    list->itemTextHighlightFont = Font::boldSystemFont(14);
    list->setItemsTitleArr({"不复权", "前复权", "后复权"});
    window->addSubview(list);
    // The items are placed while the list draws, so one turn of the run loop must pass before any
    // frame is read.
    platform::RunLoop::main().runOnce();

    // The scroll view is inset by the border width on each side: 120 - 2 * 2 = 116 and 100 - 2 * 2
    // = 96. The border is the control's own background showing around it.
    EXPECT_EQ(list->sv()->frame(), Rect(2, 2, 116, 96));
    // Three items of 30 with two gaps of 5 between them make 100; there is no gap after the last.
    EXPECT_EQ(list->sv()->contentSize(), (platform::Size{116, 100}));
    EXPECT_EQ(list->sv()->backgroundColor(), Color::whiteColor());
    EXPECT_EQ(list->backgroundColor(), Color::redColor());
    for (int64_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto button = item(*list, i);
        ASSERT_TRUE(button);
        // As wide as the control itself: the list clips the right end.
        EXPECT_EQ(button->frame(), Rect(0, 35.0 * double(i), 120, 30));
        // Laid out in the same pass that placed it.
        EXPECT_EQ(button->titleLabel()->frame().size.width, i == 0 ? 42 : 36);
        EXPECT_EQ(button->titleColorForState(ui::ControlStateNormal), i == 0 ? Color::blueColor() : Color::grayColor());
    }

    auto chooser = std::make_shared<Chooser>();
    list->delegate = chooser;
    ASSERT_TRUE(drive::tap(*item(*list, 2)));
    // The new highlight is read only after another turn, as with the first layout.
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(list->selectIndex(), 2);
    EXPECT_EQ(item(*list, 2)->titleColorForState(ui::ControlStateNormal), Color::blueColor());
    EXPECT_EQ(item(*list, 0)->titleColorForState(ui::ControlStateNormal), Color::grayColor());
    // Setting the index always reports it, changed or not.
    list->setSelectIndex(2);
    list->setSelectIndex(0);
    EXPECT_EQ(chooser->chosen, (std::vector<int64_t>{2, 2, 0}));
}

TEST_F(SelectionViewsTest, ListWithoutTitlesOrHighlightStyles) {
    auto list = NUV_OptionControl::create(Rect(0, 0, 100, 80));
    window->addSubview(list);
    EXPECT_EQ(list->selectIndex(), 0);
    list->setItemsTitleArr({});
    platform::RunLoop::main().runOnce();
    // An empty title list gives a height of exactly 0, and with no border set the full width of
    // 100 remains.
    EXPECT_EQ(list->sv()->contentSize(), (platform::Size{100, 0}));

    // Unset highlight colour and font: the selected item looks like the others.
    list->itemHeight = 20;
    list->itemTextColor = Color::grayColor();
    list->itemTextFont = Font::systemFont(12);
    list->setItemsTitleArr({"A", "B"});
    list->setSelectIndex(1);
    platform::RunLoop::main().runOnce();
    // With no gap set, two items of 20 simply stack to 40.
    EXPECT_EQ(list->sv()->contentSize(), (platform::Size{100, 40}));
    for (int64_t i = 0; i < 2; ++i) {
        EXPECT_EQ(item(*list, i)->titleColorForState(ui::ControlStateNormal), Color::grayColor());
        EXPECT_EQ(item(*list, i)->titleLabel()->font(), Font::systemFont(12));
    }
    // New titles on a shown list replace the items and take effect at the end of the turn.
    list->setItemsTitleArr({"C"});
    // The old items leave at once, before the run loop turns; only the new content size and frames
    // wait for it.
    EXPECT_FALSE(item(*list, 1));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(list->sv()->contentSize(), (platform::Size{100, 20}));
    EXPECT_EQ(item(*list, 0)->frame(), Rect(0, 0, 100, 20));
    EXPECT_EQ(item(*list, 0)->titleForState(ui::ControlStateNormal), "C");
}
