// The allotment alert over the application's window: its frames at two screen widths, what each button tells the
// block, and what a person sees day and night.
#include "new_shares/UQ_XinGuAlertView.h"

#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace ui = platform::ui;
using platform::Rect;

namespace {

// Creating an alert takes no window, yet the tests expect its alertWindow to be the fixture's, so
// the application's delegate has to supply one.
class WindowApp : public ui::ApplicationDelegate {
public:
    std::shared_ptr<ui::Window> appWindow;
    std::shared_ptr<ui::Window> window() const override { return appWindow; }
};

class AllotmentAlertTest : public testsupport::WidgetFixture {
protected:
    // The base set-up runs first because window is read straight after it. The delegate has to be
    // in place before a test creates an alert.
    void SetUp() override {
        WidgetFixture::SetUp();
        app->appWindow = window;
        ui::Application::shared()->setDelegate(app);
    }
    void TearDown() override {
        // The delegate is cleared before the base tear-down, so the application no longer reaches
        // the window through app while the fixture is taken down.
        ui::Application::shared()->setDelegate(nullptr);
        WidgetFixture::TearDown();
    }
    // Looks the tag up inside the card, not the whole alert. The result is null when the tag is
    // missing or belongs to something other than a button, and the later tests dereference it
    // directly.
    std::shared_ptr<ui::Button> button(UQ_XinGuAlertView& alert, int64_t tag) {
        return std::dynamic_pointer_cast<ui::Button>(alert.messageView->viewWithTag(tag));
    }
    // Walks the tree depth first, a label's own text before those of its subviews. The lambda is
    // held in a std::function so that it can call itself.
    static std::vector<std::string> texts(ui::View& view) {
        std::vector<std::string> out;
        std::function<void(ui::View&)> walk = [&](ui::View& v) {
            if (auto label = dynamic_cast<ui::Label*>(&v)) out.push_back(label->text());
            for (const auto& sub : v.subviews()) walk(*sub);
        };
        walk(view);
        return out;
    }
    std::shared_ptr<WindowApp> app = std::make_shared<WindowApp>();
};

} // namespace

TEST_F(AllotmentAlertTest, TheCardAndItsButtonsFollowTheTextAtEachWidth) {
    struct Case {
        double width;
        // buttonsLess is what the card's width loses before the rest is halved between the
        // buttons. It has its own column because it is not simply three times buttonX: 75 is 3 ×
        // 25, but 82 is one more than 3 × 27.
        double side, top, buttonX, buttonsLess, buttonHeight, bottom, imageTop, margin, extra;
    };
    for (const Case& c :
         {Case{375, 53, 190, 25, 75, 25, 55, 130, 20, 175}, Case{414, 58, 209, 27, 82, 27, 60, 143, 22, 193}}) {
        SCOPED_TRACE(c.width);
        // The screen and the window get the new width before create, because the frames are read
        // straight afterwards with no run-loop turn between. Only the width differs between the
        // cases; the height stays 736.
        platform::Device::setScreen({c.width, 736, 2});
        window->setFrame({0, 0, c.width, 736});
        auto alert = UQ_XinGuAlertView::create(std::string("标题"), std::string("消息"), nullptr);
        EXPECT_EQ(alert->alertWindow, window);
        EXPECT_EQ(alert->frame(), (Rect{0, 0, c.width, 736}));
        const double cardWidth = c.width - 2 * c.side;
        const Rect card = alert->messageView->frame();
        EXPECT_DOUBLE_EQ(card.minX(), c.side);
        EXPECT_DOUBLE_EQ(card.minY(), c.top);
        EXPECT_DOUBLE_EQ(card.size.width, cardWidth);

        // The card is the body text's height and 175 more; the body wraps within the card less its margins.
        std::shared_ptr<ui::Label> body;
        // The body is recognised by its line limit of 0, which means as many lines as needed. Were
        // there several such labels, the last would be taken.
        for (const auto& sub : alert->messageView->subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(sub); label && label->numberOfLines() == 0)
                body = label;
        ASSERT_TRUE(body);
        // At 375 the card is 375 - 106 = 269 wide and the body 269 - 40 = 229; at 414 they are 298
        // and 254.
        const double inner = cardWidth - 2 * c.margin;
        EXPECT_EQ(body->frame().size.width, inner);
        // The height is measured again from the label's own font and text, so the check holds
        // whatever font metrics are in force.
        EXPECT_DOUBLE_EQ(body->frame().size.height,
                         UQ_XinGuAlertView::sizeToLabelHeightWithFont(body->font(), inner, body->text()));
        EXPECT_DOUBLE_EQ(card.size.height, body->frame().size.height + c.extra);
        EXPECT_GT(body->frame().size.height, 2 * body->font().pointSize()) << "wraps";

        auto dismiss = button(*alert, UQ_XinGuAlertView::kDismissButtonTag);
        auto allotted = button(*alert, UQ_XinGuAlertView::kShowAllottedButtonTag);
        ASSERT_TRUE(dismiss && allotted);
        // At 375 this is (269 - 75) / 2 = 97, so the second button runs from 147 to 244 and leaves
        // 25 on its right. At 414 it is 108, from 162 to 270, leaving 28.
        const double buttonWidth = (cardWidth - c.buttonsLess) / 2;
        // The buttons hang from the card's bottom edge, so they move down with a longer text while
        // their distance to the edge stays the same.
        EXPECT_EQ(dismiss->frame(), (Rect{c.buttonX, card.size.height - c.bottom, buttonWidth, c.buttonHeight}));
        EXPECT_EQ(allotted->frame(),
                  (Rect{2 * c.buttonX + buttonWidth, card.size.height - c.bottom, buttonWidth, c.buttonHeight}));
        EXPECT_EQ(dismiss->titleForState(ui::ControlStateNormal), "知道了");
        EXPECT_EQ(allotted->titleForState(ui::ControlStateNormal), "查看中签");

        // The picture at its own size, centred, above the card.
        ASSERT_TRUE(alert->bgImageV->image());
        const platform::Size picture = alert->bgImageV->image()->size();
        // The frame is in the alert's coordinates, not the card's. The picture starts 60 points
        // above the card's top at 375 and 66 at 414, and being the last subview it is drawn over
        // whatever part of the card it reaches.
        EXPECT_EQ(alert->bgImageV->frame(),
                  (Rect{(c.width - picture.width) / 2, c.imageTop, picture.width, picture.height}));
        EXPECT_EQ(alert->bgImageV->superview().get(), alert.get());
        EXPECT_EQ(alert->subviews().back(), alert->bgImageV) << "above the card";
    }
}

TEST_F(AllotmentAlertTest, EachButtonTellsTheBlockItsCodeAndClosesTheAlert) {
    struct Case {
        int64_t tag;
        // No code means that no block was given, so nothing may be recorded.
        std::optional<int64_t> code;
        bool withBlock;
    };
    for (const Case& c :
         {Case{UQ_XinGuAlertView::kDismissButtonTag, 0, true}, Case{UQ_XinGuAlertView::kShowAllottedButtonTag, 1, true},
          Case{UQ_XinGuAlertView::kDismissButtonTag, std::nullopt, false},
          Case{UQ_XinGuAlertView::kShowAllottedButtonTag, std::nullopt, false}}) {
        SCOPED_TRACE(c.tag);
        std::vector<int64_t> told;
        // Without a block the alert receives an empty std::function, and calling one throws. The
        // tap must still close the alert.
        std::function<void(int64_t)> block;
        if (c.withBlock) block = [&](int64_t code) { told.push_back(code); };
        auto alert = UQ_XinGuAlertView::create(std::string("中签提醒"), std::string("请缴款"), block);
        alert->show();
        EXPECT_EQ(alert->superview().get(), window.get());
        // The title and message it was made with appear nowhere; its own texts do.
        const auto shown = texts(*alert);
        // The counts are added up, so a sum of 0 proves that neither text is shown.
        EXPECT_EQ(std::count(shown.begin(), shown.end(), "中签提醒") + std::count(shown.begin(), shown.end(), "请缴款"),
                  0);
        EXPECT_NE(std::find(shown.begin(), shown.end(), "尊敬的用户："), shown.end());
        platform::RunLoop::main().runOnce();
        ASSERT_TRUE(ui::drive::tap(*button(*alert, c.tag)));
        // The run loop is not turned by the test after the tap, so both the removal and the call
        // of the block are expected by the time the tap returns.
        EXPECT_FALSE(alert->superview());
        // Comparing the whole vector also catches a block that is called twice.
        EXPECT_EQ(told, c.code ? std::vector<int64_t>{*c.code} : std::vector<int64_t>{});
    }
}

TEST_F(AllotmentAlertTest, TheAlertDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    for (const auto& [style, type] : {std::tuple{"DAY", 0}, std::tuple{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        // The skin is held in two places, by name and by number. Both are set before the alert is
        // created, so that it is built and drawn under the same skin.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        auto alert = UQ_XinGuAlertView::create(std::nullopt, std::nullopt, nullptr);
        alert->show();
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        // The picture is written while the trace text is built, so it is there after a passing run
        // too, and the returned text joins the message of a failure below.
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-allotment-alert"));
        const Rect card = alert->messageView->frame();
        // The white card on the dimmed screen, the red filled button, and the picture's ribbon above the card.
        EXPECT_TRUE(
            testsupport::near(testsupport::at(*shot, card.minX() + 8, card.maxY() - 8), testsupport::hex(0xFFFFFF)));
        // This point lies 20 points from the left edge, outside the card, whose side margin is 53
        // or more at the widths checked above.
        EXPECT_FALSE(testsupport::near(testsupport::at(*shot, 20, 600), testsupport::hex(0xFFFFFF), 0.1));
        // The button's frame is relative to the card, so the card's origin is added before the
        // picture is sampled.
        const Rect right = button(*alert, UQ_XinGuAlertView::kShowAllottedButtonTag)->frame();
        EXPECT_TRUE(
            testsupport::near(testsupport::at(*shot, card.minX() + right.minX() + 4, card.minY() + right.midY()),
                              testsupport::hex(0xF57373), 0.05));
        EXPECT_GT(testsupport::count(*shot, alert->bgImageV->frame(), testsupport::hex(0xF57373), 0.05), 100);
        // Both passes share one window; left in place, the day alert would still lie under the
        // night one.
        alert->removeFromSuperview();
    }
}
