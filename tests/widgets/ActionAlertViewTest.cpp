/*
 * Checks a pop-up that is made from either a record or a picture: its frames, fonts, text clean-up
 * and closing. The record form lays a title, content and two buttons on a panel over a
 * half-transparent backdrop, while the picture form puts a picture button and a close button
 * straight on the pop-up. Tests that tap go through show() first, which raises a shared flag and
 * adds the view to the window; closing the record form must undo both.
 */
#include "widgets/UQ_ActionAlertView.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

using platform::Rect;
using platform::Value;
using platform::ValueDictionary;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

class ActionAlertViewTest : public testsupport::WidgetFixture {
protected:
    static ValueDictionary record(const std::string& title, const std::string& content) {
        return {{"title", Value(title)}, {"content", Value(content)}, {"url", Value("https://example.com/a")}};
    }
    // Shown as the main screen shows it: the flag set, the pop-up over the screen.
    std::shared_ptr<UQ_ActionAlertView> show(const std::shared_ptr<UQ_ActionAlertView>& popup) {
        // The flag lives on a shared instance and not on the pop-up, so raising it here is what
        // lets a later check see that closing cleared it.
        NUV_SettingManager::shareInstance()->isShowingActionView = true;
        window->addSubview(popup);
        window->layoutIfNeeded();
        return popup;
    }

    platform::TestClock clock;
};

} // namespace

TEST_F(ActionAlertViewTest, TextFormFramesOnTwoScreenWidths) {
    // Expected sizes are the 375-wide ones times the short side over 375, with the fraction
    // dropped. At 414 the factor is 1.104, so 164 gives 181.06 and is listed as 181, 34 gives 37.5
    // and is 37, and 15 gives 16.56 and is 16.
    struct Case {
        double width, height;
        Rect button;
        double titleHeight;
    };
    // The action button is S(164) x S(34); the title row is 15 high or its font's S(15) where that is more; a turned
    // screen scales by its short side, as the portrait one; the content takes what the panel leaves.
    for (const Case& c : {Case{375, 667, {57.5, 206, 164, 34}, 15}, Case{414, 736, {58.5, 203, 181, 37}, 16},
                          Case{667, 375, {0, 0, 164, 34}, 15}}) {
        // Set before create(), since the frames are read straight afterwards with no layout call
        // in between.
        platform::Device::setScreen({c.width, c.height, 2});
        auto popup = UQ_ActionAlertView::create(record("开户有礼", "送你一份礼物"), Rect{0, 0, c.width, c.height});
        SCOPED_TRACE(c.width);
        const auto& panel = popup->displayView();
        ASSERT_TRUE(panel);
        const double panelWidth = c.width - 100;
        // The panel keeps 50 points free on each side and a fixed height of 260, so on 375 x 667
        // it starts at (50, 203.5) and is 275 wide.
        EXPECT_EQ(panel->frame(), Rect(50, (c.height - 260) / 2, panelWidth, 260));
        EXPECT_EQ(popup->titleLa()->frame(), Rect(30, 24, panelWidth - 60, c.titleHeight));
        // Content starts 24 under the title and stops 24 above the button, which itself ends 20
        // above the panel's bottom. With a title of 15 the top is 24 + 15 + 24 = 63, and the
        // height is 260 - 63 - 24 - 34 - 20 = 119.
        const double contentTop = 24 + c.titleHeight + 24;
        EXPECT_EQ(popup->contentLa()->frame(),
                  Rect(30, contentTop, panelWidth - 60, 260 - contentTop - 24 - c.button.size.height - 20));
        EXPECT_EQ(popup->deleteBtn()->frame(), Rect(panelWidth - 38, 0, 38, 38));
        EXPECT_EQ(popup->nextBtn()->frame().size, c.button.size);
        EXPECT_EQ(popup->nextBtn()->frame().maxY(), 240);
        EXPECT_DOUBLE_EQ(popup->nextBtn()->frame().midX(), panelWidth / 2);
        EXPECT_EQ(popup->titleLa()->text(), "开户有礼");
        EXPECT_EQ(popup->contentLa()->numberOfLines(), 6);
    }
    // The loop's last case left a turned screen on the device, so the portrait one is put back
    // before the next pop-up is made.
    platform::Device::setScreen({375, 667, 2});
    auto popup = UQ_ActionAlertView::create(record("t", "c"), Rect{0, 0, 375, 667});
    // A plain number, so an error repeated in both the formula above and the view would still
    // show.
    EXPECT_EQ(popup->contentLa()->frame().size.height, 119);
}

TEST_F(ActionAlertViewTest, TextFormLooks) {
    auto popup = UQ_ActionAlertView::create(record("t", "c"), Rect{0, 0, 375, 667});
    EXPECT_EQ(popup->backgroundColor(), platform::Color::blackColor().withAlpha(0.5));
    EXPECT_EQ(popup->nextBtn()->titleForState(ui::ControlStateNormal), "去看看");
    EXPECT_EQ(popup->nextBtn()->tag(), UQ_ActionAlertView::kActionButtonTag);
    EXPECT_EQ(popup->deleteBtn()->tag(), UQ_ActionAlertView::kDeleteButtonTag);
    EXPECT_EQ(popup->nextBtn()->layer()->cornerRadius(), 10);
    EXPECT_EQ(popup->nextBtn()->layer()->borderWidth(), 0);
    EXPECT_TRUE(popup->deleteBtn()->imageForState(ui::ControlStateNormal));
    // PingFang by name at S(15) and S(14).
    EXPECT_EQ(popup->titleLa()->font().pointSize(), 15);
    EXPECT_EQ(popup->contentLa()->font().pointSize(), 14);
    EXPECT_EQ(popup->nextBtn()->titleLabel()->font().pointSize(), 15);
}

TEST_F(ActionAlertViewTest, ContentLosesItsTagsAndTheSpaceEntityButKeepsItsSemicolons) {
    struct Case {
        const char* content;
        const char* shown;
    };
    // Nothing is put in place of what is removed, so the texts on either side of a br tag run
    // together. The entity goes with or without its semicolon, but a semicolon further on stays:
    // a&nbspb;c becomes ab;c. A lone < with no closing bracket is not taken for a tag.
    for (const Case& c : {Case{"<p>买入&nbsp;持有</p>; 卖出", "买入持有; 卖出"},
                          Case{"<b>新股</b>申购<br>今日可申购 3 只", "新股申购今日可申购 3 只"},
                          Case{"a&nbspb;c", "ab;c"}, Case{"x < y", "x < y"}}) {
        auto popup = UQ_ActionAlertView::create(record("t", c.content), Rect{0, 0, 375, 667});
        EXPECT_EQ(popup->contentLa()->text(), c.shown) << c.content;
    }
    // A record without title or content still makes the panel, with empty labels.
    auto empty = UQ_ActionAlertView::create(ValueDictionary{}, Rect{0, 0, 375, 667});
    ASSERT_TRUE(empty->displayView());
    EXPECT_EQ(empty->titleLa()->text(), "");
    EXPECT_EQ(empty->contentLa()->text(), "");
    // No record: the backdrop alone.
    auto none = UQ_ActionAlertView::create(std::nullopt, Rect{0, 0, 375, 667});
    // create() returns a pop-up even without a record, so displayView() has to be tested for null
    // before use.
    EXPECT_FALSE(none->displayView());
    EXPECT_TRUE(none->subviews().empty());
}

TEST_F(ActionAlertViewTest, ActionReportsTheRecordThenCloses) {
    std::vector<std::string> calls;
    auto popup = UQ_ActionAlertView::create(record("t", "c"), Rect{0, 0, 375, 667});
    popup->sourceDic = record("t", "c");
    // popup is captured by reference on purpose: a copy of the shared pointer, stored in the
    // pop-up's own block, would form a cycle and keep it alive.
    popup->actionBlock = [&](const std::optional<ValueDictionary>& r) {
        calls.push_back(r ? r->at("url").asString() : "none");
        // Still on screen while the block runs.
        calls.push_back(popup->superview() ? "shown" : "gone");
    };
    show(popup);
    ASSERT_TRUE(drive::tap(*popup->nextBtn()));
    // Each run of the block adds two entries, so this also proves that one tap runs it once.
    EXPECT_EQ(calls, (std::vector<std::string>{"https://example.com/a", "shown"}));
    EXPECT_FALSE(popup->superview());
    EXPECT_FALSE(NUV_SettingManager::shareInstance()->isShowingActionView);
}

TEST_F(ActionAlertViewTest, ActionWithoutABlockLeavesThePopUp) {
    auto popup = show(UQ_ActionAlertView::create(record("t", "c"), Rect{0, 0, 375, 667}));
    ASSERT_TRUE(drive::tap(*popup->nextBtn()));
    // Closing depends on the block: with none set, the tap changes neither the view nor the flag,
    // and the delete button is the way out.
    EXPECT_EQ(popup->superview(), window);
    EXPECT_TRUE(NUV_SettingManager::shareInstance()->isShowingActionView);
    // Closing works all the same.
    ASSERT_TRUE(drive::tap(*popup->deleteBtn()));
    EXPECT_FALSE(popup->superview());
    EXPECT_FALSE(NUV_SettingManager::shareInstance()->isShowingActionView);
}

TEST_F(ActionAlertViewTest, PictureFormCentresThePictureWithItsCloseButtonFortyPointsBelow) {
    auto picture = platform::Image::withColor(platform::Color::redColor(), {250, 300}, 2);
    auto popup = UQ_ActionAlertView::create(picture, Rect{0, 0, 375, 667});
    // There is no panel in this form, so code that handles both forms cannot rely on
    // displayView().
    EXPECT_FALSE(popup->displayView());
    EXPECT_EQ(popup->imageBtn()->superview(), popup);
    EXPECT_EQ(popup->deleteBtn()->superview(), popup);
    // Centred at the picture's own size: (375 - 250) / 2 = 62.5 and (667 - 300) / 2 = 183.5.
    EXPECT_EQ(popup->imageBtn()->frame(), Rect(62.5, 183.5, 250, 300));
    const auto closeImage = popup->deleteBtn()->imageForState(ui::ControlStateNormal);
    // The button's expected size is read from this image further down, so the test stops if there
    // is none.
    ASSERT_TRUE(closeImage);
    EXPECT_EQ(UQ_Skin::uq_imageCollector(*popup->deleteBtn(), ui::ControlStateNormal)->collectorKey(),
              "Alert_bottom_deleteBtn");
    // The picture's bottom edge is 183.5 + 300 = 483.5, which puts the close button at 523.5.
    EXPECT_EQ(popup->deleteBtn()->frame().origin.y, 483.5 + 40);
    EXPECT_EQ(popup->deleteBtn()->frame().size, closeImage->size());
    EXPECT_DOUBLE_EQ(popup->deleteBtn()->frame().midX(), 187.5);

    int actions = 0;
    popup->actionBlock = [&](const std::optional<ValueDictionary>&) { ++actions; };
    show(popup);
    ASSERT_TRUE(drive::tap(*popup->imageBtn()));
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(popup->superview());
}
