// The watch-list's advert bar: its strip, label and close button; a message that fits stands still; a wider one
// scrolls as two copies without end on the test clock and starts over when the bar re-enters a window; taps report
// to the owner's block, a tap on the message also to the analytics.

#include "watchlist/UQ_ZiXuanMessageView.h"

#include "account/analytics/UQ_AppLaunchTool.h"
#include "platform/core/Clock.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/FixedTextMeasurer.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/testing/Input.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace ui = platform::ui;
using platform::Point;
using platform::Rect;

namespace {

// Fixed metrics, except that the texts of the table measure exactly as wide as they say.
class WidthTableMeasurer : public platform::FixedTextMeasurer {
public:
    explicit WidthTableMeasurer(std::map<std::string, double> widths) : widths_(std::move(widths)) {}
    platform::TextLayout layout(const platform::AttributedString& text,
                                const platform::TextLayoutOptions& options) const override {
        auto result = FixedTextMeasurer::layout(text, options);
        if (auto it = widths_.find(text.string()); it != widths_.end()) {
            result.size.width = it->second;
            for (auto& line : result.lines) line.width = it->second;
        }
        return result;
    }

private:
    std::map<std::string, double> widths_;
};

const std::string kWide = "三百点宽的广告：新股申购日历与打新提醒";
const std::string kExact = "恰好与标签一样宽的广告";

std::shared_ptr<platform::ui::BasicAnimation> positionAnimation(const ui::View& view) {
    return std::dynamic_pointer_cast<ui::BasicAnimation>(view.layer()->animationForKey("position"));
}

double xOf(const platform::ui::AnimationValue& value) { return std::get<Point>(value).x; }

class MessageBar : public testsupport::WidgetFixture {
protected:
    std::shared_ptr<UQ_ZiXuanMessageView> barInWindow(double width) {
        auto bar = UQ_ZiXuanMessageView::create(Rect{0, 100, width, 50});
        window->addSubview(bar);
        return bar;
    }
    bool inStrip(UQ_ZiXuanMessageView& bar, const std::shared_ptr<ui::View>& view) {
        return view && view->superview() == bar.bgView();
    }

    platform::TestClock clock;
    // A 375-point bar's label is 337 points wide.
    platform::ScopedTextMeasurer measurer{
        std::make_shared<WidthTableMeasurer>(std::map<std::string, double>{{kWide, 300}, {kExact, 337}})};
};

} // namespace

TEST_F(MessageBar, StripLabelAndCloseButtonSitInsideTheBar) {
    auto bar = barInWindow(375);
    EXPECT_EQ(bar->bgView()->frame(), (Rect{9, 10, 357, 30}));
    EXPECT_EQ(bar->bgView()->layer()->cornerRadius(), 15);
    EXPECT_TRUE(bar->bgView()->layer()->masksToBounds());
    EXPECT_EQ(bar->bgView()->layer()->borderWidth(), 1);
    EXPECT_EQ(bar->messageLa()->frame(), (Rect{2, 0, 337, 30}));
    EXPECT_EQ(bar->messageLa()->text(), "我要进入新股日历");
    EXPECT_EQ(bar->messageLa()->tag(), UQ_ZiXuanMessageView::kMessageLabelTag);
    EXPECT_EQ(bar->deleteBtn()->frame(), (Rect{340, 9, 12, 12}));
    EXPECT_EQ(bar->deleteBtn()->tag(), UQ_ZiXuanMessageView::kDeleteButtonTag);
    EXPECT_TRUE(bar->deleteBtn()->imageForState(ui::ControlStateNormal));

    // The owner's frame lays the bar out again.
    bar->setFrame({0, 0, 414, 50});
    window->layoutIfNeeded();
    EXPECT_EQ(bar->bgView()->frame(), (Rect{9, 10, 396, 30}));
    EXPECT_EQ(bar->deleteBtn()->frame(), (Rect{379, 9, 12, 12}));
}

TEST_F(MessageBar, AMessageThatFitsStandsStillCentred) {
    for (const std::string& message : {std::string("新股申购"), kExact}) {
        SCOPED_TRACE(message);
        auto bar = barInWindow(375);
        bar->setMessage(message);
        clock.advance(20);
        EXPECT_EQ(bar->messageLa()->text(), message);
        EXPECT_EQ(bar->messageLa()->textAlignment(), platform::TextAlignment::Center);
        EXPECT_TRUE(inStrip(*bar, bar->messageLa()));
        EXPECT_FALSE(bar->firstMarqueeLabel());
        EXPECT_FALSE(bar->secondMarqueeLabel());
        EXPECT_TRUE(bar->messageLa()->layer()->animationKeys().empty());
        bar->removeFromSuperview();
    }
}

TEST_F(MessageBar, AWideMessageScrollsTwoCopiesOneWidthAndGapEveryEightSeconds) {
    auto bar = barInWindow(320); // a 282-point label
    bar->setMessage(kWide);
    auto first = bar->firstMarqueeLabel(), second = bar->secondMarqueeLabel();
    ASSERT_TRUE(first && second);
    EXPECT_FALSE(inStrip(*bar, bar->messageLa()));
    EXPECT_TRUE(inStrip(*bar, first));
    EXPECT_TRUE(inStrip(*bar, second));
    // Both above the close button, which still takes its taps.
    const auto& order = bar->bgView()->subviews();
    const auto indexOf = [&](const std::shared_ptr<ui::View>& v) { return std::find(order.begin(), order.end(), v); };
    EXPECT_GT(indexOf(first), indexOf(bar->deleteBtn()));
    EXPECT_GT(indexOf(second), indexOf(bar->deleteBtn()));
    EXPECT_EQ(first->text(), kWide);
    EXPECT_EQ(second->text(), kWide);

    // Each copy runs from its start 350 points to the left in 8 s, evenly, again and again: the first from x 2,
    // the second 350 points behind it, which ends each pass where the first began.
    for (int pass = 0; pass < 3; ++pass) {
        SCOPED_TRACE(pass);
        const double starts[] = {2, 352};
        for (size_t i = 0; i < 2; ++i) {
            auto run = positionAnimation(i == 0 ? *first : *second);
            ASSERT_TRUE(run);
            EXPECT_DOUBLE_EQ(xOf(run->fromValue), starts[i] + 150);
            EXPECT_DOUBLE_EQ(xOf(run->toValue), starts[i] + 150 - 350);
            EXPECT_EQ(run->duration, 8);
            EXPECT_EQ(run->timingFunction, ui::MediaTimingFunction::Linear);
            EXPECT_TRUE(std::isinf(run->repeatCount));
        }
        EXPECT_EQ(first->frame(), (Rect{-348, 0, 300, 30}));
        EXPECT_EQ(second->frame(), (Rect{2, 0, 300, 30}));
        clock.advance(8);
    }
}

TEST_F(MessageBar, TheMarqueeStartsOverWhenTheBarReentersTheWindow) {
    auto bar = barInWindow(320);
    bar->setMessage(kWide);
    clock.advance(3);
    const auto running = positionAnimation(*bar->firstMarqueeLabel());
    ASSERT_TRUE(running);

    bar->removeFromSuperview();
    clock.advance(10);
    window->addSubview(bar);
    const auto restarted = positionAnimation(*bar->firstMarqueeLabel());
    ASSERT_TRUE(restarted);
    EXPECT_NE(restarted, running);
    EXPECT_DOUBLE_EQ(xOf(restarted->fromValue), 2 + 150);
    EXPECT_DOUBLE_EQ(xOf(positionAnimation(*bar->secondMarqueeLabel())->fromValue), 352 + 150);
    // Still two copies, not four.
    EXPECT_EQ(bar->bgView()->subviews().size(), 3u);
}

TEST_F(MessageBar, AShorterMessageStopsTheScrollingAndStandsStill) {
    auto bar = barInWindow(320);
    bar->setMessage(kWide);
    auto first = bar->firstMarqueeLabel();
    clock.advance(5);
    bar->setMessage("新股申购");
    EXPECT_FALSE(bar->firstMarqueeLabel());
    EXPECT_FALSE(bar->secondMarqueeLabel());
    EXPECT_FALSE(first->superview());
    EXPECT_TRUE(inStrip(*bar, bar->messageLa()));
    EXPECT_EQ(bar->messageLa()->text(), "新股申购");
    EXPECT_EQ(bar->bgView()->subviews().size(), 2u);
    EXPECT_EQ(bar->bgView()->subviews().back(), bar->deleteBtn());

    // A wide message again scrolls new copies with the new text.
    bar->setMessage(kWide);
    ASSERT_TRUE(bar->firstMarqueeLabel());
    EXPECT_NE(bar->firstMarqueeLabel(), first);
    EXPECT_EQ(bar->secondMarqueeLabel()->text(), kWide);
}

TEST_F(MessageBar, TapsReportToTheBlockAndAMessageTapToTheAnalytics) {
    for (const std::string& message : {std::string("新股申购"), kWide}) {
        SCOPED_TRACE(message);
        platform::Analytics::shared()->clear();
        auto bar = barInWindow(320);
        bar->setMessage(message);
        std::vector<int> calls;
        bar->block = [&calls](int what) { calls.push_back(what); };

        ASSERT_TRUE(ui::drive::tap(*bar->bgView()));
        ui::drive::tapAt(window, {30, 125});
        ASSERT_TRUE(ui::drive::tap(*bar->deleteBtn()));
        EXPECT_EQ(calls, (std::vector<int>{1, 1, 0}));
        const auto events = platform::Analytics::shared()->events();
        ASSERT_EQ(events.size(), 2u);
        for (const auto& e : events) {
            EXPECT_EQ(e.service, UQ_AppLaunchTool::kBaiduService);
            EXPECT_EQ(e.id, "market002");
            EXPECT_EQ(e.label, "自选股广告条点击量");
        }

        // Without a block a message tap is still counted; the close button does nothing.
        bar->block = nullptr;
        ASSERT_TRUE(ui::drive::tap(*bar->bgView()));
        ASSERT_TRUE(ui::drive::tap(*bar->deleteBtn()));
        EXPECT_EQ(platform::Analytics::shared()->events().size(), 3u);
        EXPECT_EQ(calls.size(), 3u);
        bar->removeFromSuperview();
    }
}
