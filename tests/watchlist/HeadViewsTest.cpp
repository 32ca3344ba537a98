// The watch-list's header views: the two header items in the index strip's last cell (layout on three screen widths,
// taps by half, titles set at once) and the unused three-part header (layout only).

#include "watchlist/NUV_ZiXuanGuHeadCustomView.h"
#include "watchlist/NUV_ZiXuanGuHeadCustomViewDelegate.h"
#include "watchlist/NUV_ZiXuanGuHeadMenuView.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/Input.h"
#include "quotes/pages/NUV_ZhiShuHeadMenuView.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace ui = platform::ui;
using platform::Rect;

namespace {

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.001);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.001);
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.001);
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.001);
}

struct Screen {
    ui::ScreenProfile profile;
    double topTitleY; // the header items' titles, down their halves
    double bottomTitleY;
};
const Screen kScreens[] = {{ui::ScreenProfiles::iPhone5(), 20, 10},
                           {ui::ScreenProfiles::iPhone8(), 20, 10},
                           {ui::ScreenProfiles::iPhonePlus(), 22, 11}};

class Listener : public NUV_ZiXuanGuHeadCustomViewDelegate {
public:
    std::vector<int64_t> selected;
    void NUV_ZiXuanGuHeadCustomViewDidSelected(int64_t index) override { selected.push_back(index); }
};

class HeadViews : public testsupport::WidgetFixture {
protected:
    // The index strip of the watch-list: three index tiles and the header items in the last cell.
    std::shared_ptr<NUV_ZiXuanGuHeadCustomView> itemsInStrip(double width) {
        auto strip = NUV_ZhiShuHeadMenuView::create(Rect{0, 0, width, 101});
        strip->setZhiShuViewNum(3);
        auto items = NUV_ZiXuanGuHeadCustomView::create();
        items->setTopTitle(NUV_LocalizedText("HQ_ZiXuanGu_ListTitle_ZiXuanXinWen"));
        items->setBottomTitle(NUV_LocalizedText("HQ_ZiXuanGu_ListTitle_WoDeZiChan"));
        strip->setCustomLastView(items);
        window->addSubview(strip);
        return items;
    }
};

} // namespace

TEST_F(HeadViews, ItemsFillTheStripsLastCellWithTitlesScaledFromTheDesignWidth) {
    for (const Screen& screen : kScreens) {
        ui::ScopedScreenProfile profile(screen.profile);
        const double W = screen.profile.width;
        SCOPED_TRACE(W);
        auto items = itemsInStrip(W);
        // Four slots of the strip's card (87 high); the items take the last.
        const double q = W / 4, h = 87;
        expectRect(items->frame(), {3 * q, 0, q, h});
        expectRect(items->contentView()->frame(), {0, 0, q, h});
        EXPECT_EQ(items->topView()->tag(), 1000);
        EXPECT_EQ(items->bottomView()->tag(), 1001);
        expectRect(items->topView()->frame(), {0, 0, q, h / 2});
        expectRect(items->bottomView()->frame(), {0, h / 2, q, h / 2});
        // Each title takes its font's whole line about the design's 10-point box, so no glyph is cut at its foot.
        const double line = std::ceil(items->topTitleLabel()->font().lineHeight());
        ASSERT_GT(line, 10);
        expectRect(items->topTitleLabel()->frame(), {q / 2 - 10, screen.topTitleY + 5 - line / 2, 50, line});
        expectRect(items->bottomTitleLabel()->frame(), {q / 2 - 10, screen.bottomTitleY + 5 - line / 2, 50, line});
        EXPECT_EQ(items->topTitleLabel()->text(), "自选新闻");
        EXPECT_EQ(items->bottomTitleLabel()->text(), "我的资产");
        // Each icon keeps its image's size, at x 10, centred on its title's height.
        for (const auto& [icon, title, key] :
             {std::tuple{items->topImageView(), items->topTitleLabel(), "hangqing_zixuangu_zxxw"},
              std::tuple{items->bottomImageView(), items->bottomTitleLabel(), "hangqing_zixuangu_wdzc"}}) {
            ASSERT_TRUE(icon->image()) << key;
            EXPECT_EQ(UQ_Skin::uq_imageCollector(*icon)->collectorKey(), key);
            EXPECT_EQ(icon->frame().size, icon->image()->size());
            EXPECT_EQ(icon->frame().minX(), 10);
            EXPECT_NEAR(icon->frame().midY(), title->frame().midY(), 0.001);
        }
        items->superview()->superview()->removeFromSuperview();
    }
}

TEST_F(HeadViews, ATapAnywhereInAHalfReportsThatItem) {
    auto items = itemsInStrip(375);
    auto listener = std::make_shared<Listener>();
    items->delegate = listener;
    const Rect f = items->convertRectToView(items->bounds(), nullptr);
    // Corners and middles of each half, the title and the icon included.
    const double top[] = {f.minY() + 2, f.minY() + 24, f.midY() - 2};
    const double bottom[] = {f.midY() + 2, f.midY() + 15, f.maxY() - 2};
    for (double y : top)
        for (double x : {f.minX() + 2, f.minX() + 12, f.maxX() - 2}) ui::drive::tapAt(window, {x, y});
    for (double y : bottom)
        for (double x : {f.minX() + 2, f.midX(), f.maxX() - 2}) ui::drive::tapAt(window, {x, y});
    EXPECT_EQ(listener->selected, (std::vector<int64_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

    // Without a delegate (or once it is gone) a tap does nothing.
    listener.reset();
    ui::drive::tapAt(window, {f.midX(), f.minY() + 5});
}

TEST_F(HeadViews, SettersApplyAtOnceAndTheIconsKeepTheirSkinImages) {
    auto items = NUV_ZiXuanGuHeadCustomView::create(Rect{0, 0, 90, 80});
    const auto icon = items->topImageView()->image();
    items->setTopTitle("新闻");
    items->setBottomTitle("资产");
    auto font = platform::Font::named("PingFangSC-Regular", 15);
    ASSERT_TRUE(font);
    items->setTitleFont(*font);
    // No layout pass has run: the setters laid the panel out themselves.
    EXPECT_EQ(items->topTitleLabel()->text(), "新闻");
    EXPECT_EQ(items->bottomTitleLabel()->text(), "资产");
    EXPECT_EQ(items->topTitleLabel()->font(), *font);
    EXPECT_EQ(items->bottomTitleLabel()->font(), *font);
    items->setFrame({0, 0, 120, 100});
    expectRect(items->bottomView()->frame(), {0, 50, 120, 50});
    const double line = std::ceil(font->lineHeight());
    expectRect(items->topTitleLabel()->frame(), {50, 25 - line / 2, 50, line});

    items->topImageName = "hangqing_zixuangu_wdzc";
    items->setTitleColor(UQ_SkinCollector::colorCollector("HangQing_HS_FontColor_ZhiShu"));
    EXPECT_EQ(items->topImageView()->image(), icon);
}

TEST_F(HeadViews, MenuViewLaysOutTwoCardsAndTheItemsWhenDrawn) {
    struct MenuScreen {
        ui::ScreenProfile profile;
        double sw, sh;
    };
    const MenuScreen screens[] = {{ui::ScreenProfiles::iPhone5(), 1, 1},
                                  {ui::ScreenProfiles::iPhone8(), 1, 1},
                                  {ui::ScreenProfiles::iPhonePlus(), 414.0 / 375, 736.0 / 667}};
    for (const MenuScreen& screen : screens) {
        ui::ScopedScreenProfile profile(screen.profile);
        const double W = screen.profile.width, H = 110;
        SCOPED_TRACE(W);
        auto menu = NUV_ZiXuanGuHeadMenuView::create(Rect{0, 0, W, H});
        menu->label_leftName_Text = "上证指数";
        menu->label_leftXianJia_Text = "3100.25";
        menu->label_middleZDF_Text = "-0.52%";
        menu->setNeedsDisplay();
        menu->displayIfNeeded();

        expectRect(menu->topBackView()->frame(), {0, 0, W, H / 2});
        expectRect(menu->bottomBackView()->frame(), {0, H / 2, W, H / 2});
        expectRect(menu->contentView()->frame(), {10, 0, W - 20, 100});
        const double c = (W - 20) / 3;
        for (size_t i = 0; i < 3; ++i) expectRect(menu->column(i)->frame(), {c * double(i), 0, c, 100});
        expectRect(menu->separator(0)->frame(), {c - 1, 30, 1, 40});
        EXPECT_EQ(menu->separator(0)->superview(), menu->column(0));
        expectRect(menu->separator(1)->frame(), {0, 30, 1, 40});
        EXPECT_EQ(menu->separator(1)->superview(), menu->column(2));

        const double side = std::floor(10 * screen.sw), nameY = std::floor(5 * screen.sw);
        const double valueY = nameY + 18 * screen.sh + 2, below = valueY + 20 * screen.sh;
        for (size_t i = 0; i < 2; ++i) {
            const auto& card = menu->card(i);
            EXPECT_EQ(card.name->superview(), menu->column(i));
            expectRect(card.name->frame(), {0, nameY, c, 18 * screen.sh});
            expectRect(card.xianJia->frame(), {0, valueY, c, 20 * screen.sh});
            expectRect(card.zd->frame(), {side, below, c / 2 - side, 15 * screen.sh});
            expectRect(card.zdf->frame(), {c / 2, below, c / 2 - side, 15 * screen.sh});
        }
        EXPECT_EQ(menu->card(0).name->text(), "上证指数");
        EXPECT_EQ(menu->card(0).xianJia->text(), "3100.25");
        EXPECT_EQ(menu->card(1).zdf->text(), "-0.52%");
        EXPECT_EQ(menu->card(1).name->text(), "");

        const char* const titles[] = {"自选新闻", "我的资产"};
        for (size_t i = 0; i < 2; ++i) {
            const auto& item = menu->item(i);
            expectRect(item.half->frame(), {0, 50 * double(i), c, 50});
            expectRect(item.title->frame(), {c / 2 - 10, 20, 50, 10});
            EXPECT_EQ(item.title->text(), titles[i]);
            ASSERT_TRUE(item.icon->image());
            EXPECT_EQ(item.icon->frame().minX(), 10);
            EXPECT_NEAR(item.icon->frame().midY(), 25, 0.001);
        }

        // A property only takes effect with the next drawing.
        menu->label_leftName_Text = "深证成指";
        EXPECT_EQ(menu->card(0).name->text(), "上证指数");
        menu->setNeedsDisplay();
        menu->displayIfNeeded();
        EXPECT_EQ(menu->card(0).name->text(), "深证成指");
    }
}
