// Snapshots of the no-network bar, the reload placeholder, badges, the striped progress bar and the activity
// pop-ups in the day and the night style, decided by sampled pixels.

#include "widgets/BadgeCounter.h"
#include "widgets/NUV_NetRelaodPlaceHolderView.h"
#include "widgets/NUV_NoNetToastView.h"
#include "widgets/NUV_ProgressBar.h"
#include "widgets/UIView+NUV_Badge.h"
#include "widgets/UQ_ActionAlertView.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

using testsupport::at;
using testsupport::count;
using testsupport::hex;
using testsupport::near;

namespace {

struct Style {
    const char* name;
    Color panel;  // "HangQing_Color_CollectionBackground"
    Color action; // "AlertView_Color_NewButtSelTitle"
};
const Style kStyles[] = {{"DAY", hex(0xFFFFFF), hex(0x2B6DE5)}, {"NIGHT", hex(0x1A1D24), hex(0x3D7EFF)}};

class StatusViewsSnapshot : public testing::Test {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        window = ui::Window::create();
        window->setBackgroundColor(Color::whiteColor());
        window->makeKeyAndVisible();
    }
    void TearDown() override { window->setHidden(true); }

    // For each style: builds the scene in the window, renders it, writes the PNG and checks it.
    void eachStyle(const std::function<std::shared_ptr<ui::View>()>& build,
                   const std::function<void(const platform::Image&, const Style&)>& check) {
        for (const Style& s : kStyles) {
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(s.name);
            NUV_Skin::setSkinType(std::string(s.name) == "NIGHT" ? 1 : 0);
            auto scene = build();
            window->addSubview(scene);
            clock.advance(0.3);
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            const std::string path = testsupport::writeSnapshotPNG(*shot, s.name);
            EXPECT_FALSE(path.empty());
            SCOPED_TRACE(std::string(s.name) + " " + path);
            check(*shot, s);
            scene->removeFromSuperview();
        }
    }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
};

// Dark ink (text or icon strokes) in a rect.
int darkInk(const platform::Image& shot, const Rect& r) {
    return count(shot, r, [](const Color& c) { return c.red < 0.45 && c.green < 0.45 && c.blue < 0.45; });
}

} // namespace

TEST_F(StatusViewsSnapshot, NoNetworkBar) {
    eachStyle([] { return NUV_NoNetToastView::create(nullptr); },
              [](const platform::Image& shot, const Style&) {
                  // The orange bar over the screen's top, the white screen below it.
                  EXPECT_TRUE(near(at(shot, 250, 4), hex(0xFF9E40)));
                  EXPECT_TRUE(near(at(shot, 370, 36), hex(0xFF9E40)));
                  EXPECT_TRUE(near(at(shot, 200, 45), Color::whiteColor()));
                  // The text and the arrow draw dark ink in their frames.
                  EXPECT_GT(darkInk(shot, {10, 0, 325, 40}), 200);
                  EXPECT_GT(darkInk(shot, {345, 12, 15, 20}), 10);
              });
}

TEST_F(StatusViewsSnapshot, ReloadPlaceholder) {
    eachStyle(
        [] {
            return NUV_NetRelaodPlaceHolderView::create(Rect{0, 0, 375, 667}, nullptr);
        },
        [](const platform::Image& shot, const Style&) {
            EXPECT_TRUE(near(at(shot, 20, 20), Color::whiteColor()));
            // The picture's card (its frame 132.5, 261, 110 x 80) and its edge.
            EXPECT_TRUE(near(at(shot, 187.5, 301 - 18), hex(0xF2F3F5), 0.03));
            EXPECT_GT(count(shot, {132.5, 261, 110, 80}, hex(0xB8BEC6), 0.05), 200);
            // The grey title and the dark grey hint drawn 15 points up in its line.
            EXPECT_GT(count(shot, {37.5, 341, 300, 35}, [](const Color& c) { return c.red < 0.8; }), 100);
            EXPECT_GT(count(shot, {37.5, 364, 300, 20}, [](const Color& c) { return c.red < 0.6; }), 100);
        });
}

TEST_F(StatusViewsSnapshot, ThreeBadgeKindsAndTheCounter) {
    const Rect buttons[] = {{30, 120, 70, 32}, {150, 120, 70, 32}, {270, 120, 70, 32}};
    const Rect icon{160, 240, 40, 40};
    eachStyle(
        [&] {
            auto scene = ui::View::create(Rect{0, 0, 375, 667});
            std::vector<std::shared_ptr<ui::Button>> made;
            for (const Rect& r : buttons) {
                auto button = ui::Button::create(r);
                button->setBackgroundColor(hex(0xDDDDDD));
                button->setTitle("消息", ui::ControlStateNormal);
                button->setTitleColor(Color::blackColor(), ui::ControlStateNormal);
                scene->addSubview(button);
                made.push_back(button);
            }
            NUV_Badge::showBadge(*made[0]);
            NUV_Badge::showBadgeWithStyle(*made[1], NUV_Badge::BadgeStyleNumber, 8, NUV_Badge::BadgeAnimTypeNone);
            NUV_Badge::showBadgeWithStyle(*made[2], NUV_Badge::BadgeStyleNew, 0, NUV_Badge::BadgeAnimTypeNone);
            auto iconView = ui::View::create(icon);
            iconView->setBackgroundColor(hex(0x999999));
            scene->addSubview(iconView);
            auto counter = BadgeCounter::create(iconView, 5);
            scene->setAttachedValue(&kStyles, counter);
            return scene;
        },
        [&](const platform::Image& shot, const Style&) {
            // Each badge centred 2 points right of its button's top-right corner: the red dot, the number (8 x 8
            // and 12 x 12 of red with a white figure), "new" (20 x 13).
            const Color red = Color::redColor();
            EXPECT_TRUE(near(at(shot, buttons[0].maxX() + 2, buttons[0].minY()), red));
            EXPECT_GT(count(shot, {buttons[0].maxX() - 2, buttons[0].minY() - 4, 8, 8}, red, 0.05), 120);
            EXPECT_GT(count(shot, {buttons[1].maxX() - 4, buttons[1].minY() - 6, 12, 12}, red, 0.05), 250);
            EXPECT_GT(count(shot, {buttons[1].maxX() - 4, buttons[1].minY() - 6, 12, 12}, Color::whiteColor(), 0.1), 8);
            EXPECT_GT(count(shot, {buttons[2].maxX() - 8, buttons[2].minY() - 6.5, 20, 13}, red, 0.05), 500);
            EXPECT_GT(count(shot, {buttons[2].maxX() - 8, buttons[2].minY() - 6.5, 20, 13}, Color::whiteColor(), 0.1),
                      20);
            // The counter's orange circle over the icon's corner with its white count.
            const double cx = icon.maxX() - 34 * 2.0 / 3 + 17, cy = icon.minY() - 34.0 / 3 + 17;
            EXPECT_TRUE(near(at(shot, cx - 10, cy), hex(0xFF5900)));
            EXPECT_TRUE(near(at(shot, cx, cy - 13), hex(0xFF5900)));
            EXPECT_GT(count(shot, {cx - 6, cy - 8, 12, 16}, Color::whiteColor(), 0.1), 8);
        });
}

TEST_F(StatusViewsSnapshot, StripedProgressBarAtFortyPercent) {
    const Rect frame{20, 300, 335, 38};
    const Color fill = hex(0x8B5A2B), track = hex(0xE6E6E6);
    eachStyle(
        [&] {
            auto bar = NUV_ProgressBar::create(frame);
            bar->bFlat = true;
            bar->setProgressColor(fill);
            bar->boardColor = fill;
            bar->progressBackgroundColor = track;
            bar->textColor = Color::blackColor();
            bar->bShowBottomInfo = true;
            bar->bottomInfoText = "正在更新交易模块";
            bar->setProgress(0.4);
            return bar;
        },
        [&](const platform::Image& shot, const Style&) {
            // The fill over the first 134 points of the upper 19, between two stripes, and a lighter stripe.
            EXPECT_TRUE(near(at(shot, frame.minX() + 40, frame.minY() + 9.5), fill, 0.03));
            const Color stripe = at(shot, frame.minX() + 20, frame.minY() + 9.5);
            EXPECT_GT(stripe.red, fill.red + 0.05);
            // The track beyond the fill.
            EXPECT_TRUE(near(at(shot, frame.minX() + 250, frame.minY() + 14), track, 0.06));
            // The percentage in the middle and the line under the bar, in black.
            EXPECT_GT(darkInk(shot, {frame.midX() - 30, frame.minY(), 60, 19}), 30);
            EXPECT_GT(darkInk(shot, {frame.minX(), frame.minY() + 19, frame.size.width, 19}), 100);
        });
}

TEST_F(StatusViewsSnapshot, TextActivityPopUp) {
    std::shared_ptr<UQ_ActionAlertView> popup;
    eachStyle(
        [&] {
            popup = UQ_ActionAlertView::create(
                platform::ValueDictionary{
                    {"title", platform::Value("新用户开户礼")},
                    {"content", platform::Value("<p>开户即送&nbsp;Level-2 行情一个月；</p>完成首笔交易再抽奖")}},
                Rect{0, 0, 375, 667});
            return popup;
        },
        [&](const platform::Image& shot, const Style& s) {
            const Rect panel = popup->displayView()->frame();
            const Rect button = popup->convertRectFromView(popup->nextBtn()->frame(), popup->displayView().get());
            // The screen dimmed by half a black, the panel in its style's colour, the action button's colour.
            EXPECT_TRUE(near(at(shot, 10, 10), Color::white(0.5), 0.02));
            EXPECT_TRUE(near(at(shot, panel.minX() + 10, panel.minY() + 120), s.panel));
            EXPECT_TRUE(near(at(shot, button.minX() + 6, button.midY()), s.action));
            // Title and content draw ink in the text colour's direction, away from the panel colour.
            auto ink = [&](const Color& c) { return !near(c, s.panel, 0.15); };
            EXPECT_GT(count(shot, {panel.minX() + 30, panel.minY() + 24, panel.size.width - 60, 15}, ink), 50);
            EXPECT_GT(count(shot, {panel.minX() + 30, panel.minY() + 63, panel.size.width - 60, 119}, ink), 100);
            // The button's title reads in white on the button.
            EXPECT_GT(count(shot, button, Color::whiteColor(), 0.1), 50);
        });
}

TEST_F(StatusViewsSnapshot, PictureActivityPopUp) {
    auto picture = platform::Image::withColor(hex(0xE8403A), {240, 320}, 2);
    std::shared_ptr<UQ_ActionAlertView> popup;
    eachStyle(
        [&] {
            popup = UQ_ActionAlertView::create(picture, Rect{0, 0, 375, 667});
            return popup;
        },
        [&](const platform::Image& shot, const Style&) {
            const Rect image = popup->imageBtn()->frame();
            const Rect close = popup->deleteBtn()->frame();
            EXPECT_TRUE(near(at(shot, 10, 10), Color::white(0.5), 0.02));
            EXPECT_TRUE(near(at(shot, image.midX(), image.midY()), hex(0xE8403A)));
            EXPECT_TRUE(near(at(shot, image.minX() - 3, image.midY()), Color::white(0.5), 0.02));
            // The close button's picture draws something other than the backdrop 40 points under the picture.
            EXPECT_EQ(close.minY(), image.maxY() + 40);
            EXPECT_GT(count(shot, close, [](const Color& c) { return !near(c, Color::white(0.5), 0.05); }), 20);
        });
}
