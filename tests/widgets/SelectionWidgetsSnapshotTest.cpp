#include "widgets/KxMenuView.h"
#include "widgets/NUV_KxMenu.h"
#include "widgets/NUV_KxMenuItem.h"
#include "widgets/NUV_OptionControl.h"
#include "widgets/NUV_ScrollSegementView.h"
#include "widgets/NUV_SegmentButton.h"
#include "widgets/NUV_SegmentedControlView.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/SnapshotOutput.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include "support/Pixels.h"

using platform::Color;
using platform::Font;
using platform::Rect;
using testsupport::at;
using testsupport::count;
using testsupport::hex;
using testsupport::near;
namespace ui = platform::ui;

namespace {

std::shared_ptr<UQ_SkinCollector> key(const char* name) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(name);
}

// A style's colours of the keys the scenes use, as the skin files give them.
struct Style {
    const char* name;
    Color page, selBack, norBack, selText, norText, line;
};
const Style kDay{"DAY", hex(0xF5F6F8), hex(0xEAF1FD), hex(0xF0F2F5), hex(0x2B6DE5), hex(0x646A73), hex(0xE6E9F1)};
const Style kNight{"NIGHT", hex(0x111318), hex(0x1E2A42), hex(0x20242C), hex(0x3D7EFF), hex(0xA3A9B3), hex(0x2A2F38)};

class SelectionWidgetsSnapshot : public testsupport::WidgetFixture {
protected:
    void useStyle(const Style& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(std::string(style.name) == "NIGHT" ? 1 : 0);
        window->setBackgroundColor(key("Base_Normal_Background_Color")->uq_color());
    }
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        EXPECT_TRUE(shot);
        if (shot) {
            EXPECT_FALSE(testsupport::writeSnapshotPNG(*shot, variant).empty());
        }
        return shot;
    }

    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    platform::TestClock clock;
};

} // namespace

TEST_F(SelectionWidgetsSnapshot, SegmentedControlWithUnderlineAndArrowFollowsTheStyle) {
    useStyle(kDay);
    // Built once in the day style: its bindings recolour it for the night. A clear pad colour lets the separators
    // show the colour bound to them.
    auto strip = NUV_SegmentedControlView::create(
        Rect(0, 100, 375, 44), std::vector<std::string>{"沪深", "港股", "美股", "更多"}, 0, 1, Color::clearColor(),
        std::weak_ptr<NUV_SegmentedControlViewDelegate>(), 0, 2.0);
    strip->isShowBottomLine = true;
    strip->setSegmentControlButtonFont(Font::systemFont(15));
    strip->setSegmentControlButtonSelectedFont(Font::boldSystemFont(16));
    strip->setSegmentControlButtonBackColor(key("HangQing_SegBackColor_Sel"), key("HangQing_SegBackColor_Nol"));
    strip->setSegmentControlButtonFontColor(key("HangQing_FontColor_SegmentSel"), key("HangQing_FontColor_SegmentNor"));
    strip->setSepLineLabBackgroundColor(key("FSKLine_Color_AreaSegment_line"));
    strip->setSegmentControlLastButtonPoint(3);
    strip->setSegmentControlSelectIndex(1);
    window->addSubview(strip);

    const double w = (375 - 3) / 4.0;
    for (const Style* s : {&kDay, &kNight}) {
        SCOPED_TRACE(s->name);
        useStyle(*s);
        auto shot = shoot(s->name);
        ASSERT_TRUE(shot);
        // Backgrounds: the selected segment and a normal one, sampled clear of titles and lines.
        EXPECT_TRUE(near(at(*shot, w + 1 + 6, 100 + 6), s->selBack));
        EXPECT_TRUE(near(at(*shot, 6, 100 + 6), s->norBack));
        EXPECT_TRUE(near(at(*shot, 3 * (w + 1) + 6, 100 + 6), s->norBack));
        // The separator between the first two segments.
        EXPECT_TRUE(near(at(*shot, w + 0.5, 100 + 20), s->line));
        // The underline, 2 points high on the bottom edge under the selected title, in the selected title colour.
        EXPECT_TRUE(near(at(*shot, w + 1 + w / 2, 100 + 43), s->selText));
        EXPECT_TRUE(near(at(*shot, w / 2, 100 + 43), s->norBack));
        // Titles: the selected one in its colour, the others in theirs.
        EXPECT_GT(count(*shot, {w + 1, 100, w, 40}, s->selText, 0.08), 40);
        EXPECT_GT(count(*shot, {0, 100, w, 40}, s->norText, 0.08), 40);
        // The down chevron after the last title, drawn in that title's colour.
        EXPECT_GT(count(*shot, {3 * (w + 1) + w / 2 + 16, 100 + 14, w / 2 - 16, 16}, s->norText, 0.15), 4);
    }
}

TEST_F(SelectionWidgetsSnapshot, ScrollingBarInBothStyles) {
    for (const Style* s : {&kDay, &kNight}) {
        SCOPED_TRACE(s->name);
        useStyle(*s);
        auto bar = NUV_ScrollSegementView::create(Rect(0, 100, 375, 44));
        bar->setBackgroundColor(key("HangQing_SegBackColor_Nol")->uq_color());
        bar->setItemWidth(75);
        bar->setLineWidth(24);
        bar->setTextNormalColor(key("HangQing_FontColor_SegmentNor")->uq_color());
        bar->setTextSelectColor(key("HangQing_FontColor_SegmentSel")->uq_color());
        bar->setTextFont(Font::systemFont(15));
        bar->setItemArray({"涨幅榜", "跌幅榜", "成交额", "换手率", "量比", "振幅", "市盈率"});
        bar->setSelectIndex(2);
        window->addSubview(bar);
        auto shot = shoot(s->name);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(near(at(*shot, 2, 102), s->norBack));
        // The underline (24 x 2, 7 above the bottom) under the third title.
        EXPECT_TRUE(near(at(*shot, 150 + 37.5, 100 + 38), s->selText));
        EXPECT_TRUE(near(at(*shot, 75 + 37.5, 100 + 38), s->norBack));
        EXPECT_GT(count(*shot, {150, 100, 75, 34}, s->selText, 0.08), 40);
        EXPECT_GT(count(*shot, {0, 100, 75, 34}, s->norText, 0.08), 40);
        bar->removeFromSuperview();
    }
}

TEST_F(SelectionWidgetsSnapshot, OptionListInBothStyles) {
    for (const Style* s : {&kDay, &kNight}) {
        SCOPED_TRACE(s->name);
        useStyle(*s);
        auto list = NUV_OptionControl::create(Rect(100, 100, 120, 150));
        list->borderColor = key("FSKLine_Color_AreaSegment_line")->uq_color();
        list->backColor = key("HangQing_SegBackColor_Nol")->uq_color();
        list->borderWidth = 2;
        list->itemHeight = 36;
        list->itemGap = 4;
        list->itemTextColor = key("HangQing_FontColor_SegmentNor")->uq_color();
        list->itemTextFont = Font::systemFont(14);
        list->itemTextHighlightColor = key("HangQing_FontColor_SegmentSel")->uq_color();
        list->itemTextHighlightFont = Font::boldSystemFont(14);
        list->setItemsTitleArr({"不复权", "前复权", "后复权"});
        list->setSelectIndex(1);
        window->addSubview(list);
        auto shot = shoot(s->name);
        ASSERT_TRUE(shot);
        EXPECT_TRUE(near(at(*shot, 100.5, 180), s->line));                  // the border
        EXPECT_TRUE(near(at(*shot, 104, 240), s->norBack));                 // the list below the last item
        EXPECT_GT(count(*shot, {100, 142, 120, 36}, s->selText, 0.08), 40); // the chosen item
        EXPECT_GT(count(*shot, {100, 102, 120, 36}, s->norText, 0.08), 40); // the first item
        EXPECT_EQ(count(*shot, {100, 102, 120, 36}, s->selText, 0.08), 0);
        list->removeFromSuperview();
    }
}

TEST_F(SelectionWidgetsSnapshot, PopUpMenuWithIconsInBothStyles) {
    struct Host {
        void choose(NUV_KxMenuItem&) {}
    };
    auto host = std::make_shared<Host>();
    for (const Style* s : {&kDay, &kNight}) {
        SCOPED_TRACE(s->name);
        useStyle(*s);
        std::vector<std::shared_ptr<NUV_KxMenuItem>> items = {
            NUV_KxMenuItem::menuItem(std::string("操作"), nullptr, std::weak_ptr<void>(), 0, nullptr),
            NUV_KxMenuItem::menuItem(std::string("分享"), key("hangqing_toolBar_Share")->uq_image(), host, 1,
                                     &Host::choose),
            NUV_KxMenuItem::menuItem(std::string("删除自选"), key("hangqing_toolBar_DeleteZiXuan")->uq_image(), host, 2,
                                     &Host::choose),
            NUV_KxMenuItem::menuItem(std::string("更多"), key("hangqing_toolBar_More")->uq_image(), host, 3,
                                     &Host::choose),
        };
        items[0]->foreColor = hex(0xFFD400);
        const Rect source(300, 60, 44, 30);
        NUV_KxMenu::showMenuInView(*window, source, items);
        clock.advance(KxMenuView::kAnimationDuration);
        auto menu = NUV_KxMenu::sharedMenu()->menuView();
        auto shot = shoot(s->name);
        ASSERT_TRUE(shot);
        const Rect panel = menu->frame();
        // Below the source, 5 points off the right edge, the arrow on the source's centre.
        EXPECT_EQ(menu->arrowDirection(), KxMenuView::Up);
        EXPECT_EQ(panel.maxX(), 370);
        EXPECT_EQ(menu->arrowPoint(), (platform::Point{322, 90}));
        // The arrow's light colour just under its tip; the body darkening to the bottom.
        EXPECT_TRUE(near(at(*shot, 322, 90 + 8), Color::rgba(0.267, 0.303, 0.335), 0.03));
        const Color top = at(*shot, panel.midX(), panel.minY() + 14),
                    bottom = at(*shot, panel.midX(), panel.maxY() - 3);
        EXPECT_GT(top.red, bottom.red + 0.1);
        // The page around the menu, darkened by the menu's shadow right of it and below it.
        EXPECT_TRUE(near(at(*shot, 20, 300), s->page));
        const auto sum = [](const Color& c) { return c.red + c.green + c.blue; };
        EXPECT_LT(sum(at(*shot, panel.maxX() + 1, panel.midY())), sum(s->page) * 0.8);
        EXPECT_LT(sum(at(*shot, panel.midX(), panel.maxY() + 1)), sum(s->page) * 0.8);
        // The caption in its colour, white titles and the icons.
        EXPECT_GT(count(*shot, {panel.minX() + 20, panel.minY() + 22, panel.size.width - 40, 32}, hex(0xFFD400), 0.1),
                  20);
        EXPECT_GT(
            count(*shot, {panel.minX() + 20, panel.minY() + 56, panel.size.width - 40, 32}, Color::whiteColor(), 0.1),
            20);
        NUV_KxMenu::dismissMenu();
    }
}
