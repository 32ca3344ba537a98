#include "quotes/pages/NUV_ZhiShuHeadMenuView.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/Input.h"
#include "quote_protocol/NFloat.h"
#include "skin/UQ_SkinCollector.h"
#include "support/WidgetFixture.h"
#include "widgets/DesignScale.h"

#include "quote.pb.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Rect;
using Strip = NUV_ZhiShuHeadMenuView;

namespace {

std::shared_ptr<protobuf::stock_details_data> index(const std::string& name, double price, double change,
                                                    double percent, bool suspended = false) {
    auto row = std::make_shared<protobuf::stock_details_data>();
    row->set_stock_name(name);
    row->set_nzjcj(NFloat::dataWith(price, 0, 2));
    row->set_nzd(NFloat::dataWith(change, 0, 2));
    row->set_nzdf(NFloat::dataWith(percent, 0, 2));
    row->set_bsuspended(suspended);
    return row;
}

std::string textOf(const Strip& strip, int64_t tile, int64_t part) {
    auto view = strip.tileAt(tile);
    auto label = view ? std::dynamic_pointer_cast<ui::Label>(view->viewWithTag(part)) : nullptr;
    return label ? label->text() : "(none)";
}

std::optional<platform::Color> colorOf(const Strip& strip, int64_t tile, int64_t part) {
    return std::dynamic_pointer_cast<ui::Label>(strip.tileAt(tile)->viewWithTag(part))->textColor();
}

class Listener : public NUV_ZhiShuHeadMenuViewDelegate {
public:
    std::vector<int64_t> selected;
    void NUV_ZhiShuHeadMenuViewDidSelected(int64_t i) override { selected.push_back(i); }
};

using IndexStrip = testsupport::WidgetFixture;

} // namespace

// Two tiles share the card by default; a custom view takes a third slot, and every tile then has its divider.
TEST_F(IndexStrip, TilesSlotsAndDividers) {
    auto strip = Strip::create(Rect{0, 0, 375, 101});
    EXPECT_EQ(strip->ZhiShuViewNum(), 2);
    EXPECT_EQ(strip->cardView()->frame(), (Rect{0, 0, 375, 87}));
    EXPECT_EQ(strip->cardView()->layer()->cornerRadius(), 5);
    EXPECT_EQ(strip->tileAt(0)->frame(), (Rect{0, 0, 187.5, 87}));
    EXPECT_EQ(strip->tileAt(1)->frame(), (Rect{187.5, 0, 187.5, 87}));
    EXPECT_FALSE(strip->tileAt(2));
    EXPECT_FALSE(strip->tileAt(0)->viewWithTag(Strip::kDividerTag)->hidden());
    EXPECT_TRUE(strip->tileAt(1)->viewWithTag(Strip::kDividerTag)->hidden());
    EXPECT_EQ(strip->tileAt(0)->viewWithTag(Strip::kDividerTag)->frame(), (Rect{186.5, 87.0 / 4, 0.5, 87.0 / 2}));

    auto summary = ui::View::create();
    strip->setCustomLastView(summary);
    EXPECT_EQ(strip->tileAt(0)->frame(), (Rect{0, 0, 125, 87}));
    EXPECT_EQ(strip->tileAt(1)->frame(), (Rect{125, 0, 125, 87}));
    EXPECT_EQ(summary->frame(), (Rect{250, 0, 125, 87}));
    EXPECT_EQ(summary->superview(), strip->cardView());
    EXPECT_FALSE(strip->tileAt(1)->viewWithTag(Strip::kDividerTag)->hidden());

    strip->setZhiShuViewNum(3);
    EXPECT_TRUE(strip->tileAt(2));
    EXPECT_EQ(summary->frame(), (Rect{281.25, 0, 93.75, 87}));
    strip->setZhiShuViewNum(0);
    EXPECT_EQ(strip->ZhiShuViewNum(), 2);
    EXPECT_FALSE(strip->tileAt(2));

    // With the top gap the card starts 10 points lower and is 10 shorter, at the next refill.
    strip->isTopView = true;
    EXPECT_EQ(strip->cardView()->frame().minY(), 0);
    strip->referView();
    EXPECT_EQ(strip->cardView()->frame(), (Rect{0, 10, 375, 77}));
}

TEST_F(IndexStrip, RowsFillTheTilesInTheirColours) {
    auto strip = Strip::create(Rect{0, 0, 375, 101});
    strip->setZhiShuViewNum(3);
    const auto up = UQ_SkinCollector::currentColor("HangQing_Color_ZDZUp");
    const auto down = UQ_SkinCollector::currentColor("HangQing_Color_ZDZDown");
    const auto flat = UQ_SkinCollector::currentColor("HangQing_Color_ZDZNormal");

    // Fewer rows than tiles: the third tile keeps what it had (nothing after a rebuild); extra rows are ignored.
    strip->setDataSource({index("上证指数", 3250.12, 12.3, 0.38), index("深证成指", 10012.5, -20.1, -0.2)});
    struct Case {
        int64_t tile;
        const char* name;
        const char* price;
        const char* change;
        const char* percent;
        std::optional<platform::Color> color;
    };
    const Case cases[] = {{0, "上证指数", "3250.12", "+12.30", "+0.38%", up},
                          {1, "深证成指", "10012.50", "-20.10", "-0.20%", down},
                          {2, "", "", "", "", std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tile);
        EXPECT_EQ(textOf(*strip, c.tile, Strip::kNameTag), c.name);
        EXPECT_EQ(textOf(*strip, c.tile, Strip::kPriceTag), c.price);
        EXPECT_EQ(textOf(*strip, c.tile, Strip::kChangeTag), c.change);
        EXPECT_EQ(textOf(*strip, c.tile, Strip::kPercentTag), c.percent);
        if (c.color) {
            EXPECT_EQ(colorOf(*strip, c.tile, Strip::kPriceTag), c.color);
            EXPECT_EQ(colorOf(*strip, c.tile, Strip::kPercentTag), c.color);
        }
    }

    // A flat index has no sign; a suspended one shows "--" for a zero price or change, an open one the zero.
    strip->setDataSource({index("创业板指", 2100.5, 0, 0), index("停牌", 0, 0, 0, true), index("开盘", 0, 0, 0),
                          index("多余", 1, 1, 1)});
    EXPECT_EQ(textOf(*strip, 0, Strip::kChangeTag), "0.00");
    EXPECT_EQ(colorOf(*strip, 0, Strip::kChangeTag), flat);
    EXPECT_EQ(textOf(*strip, 1, Strip::kPriceTag), "--");
    EXPECT_EQ(textOf(*strip, 1, Strip::kChangeTag), "--");
    EXPECT_EQ(textOf(*strip, 2, Strip::kPriceTag), "0.00");
    EXPECT_FALSE(strip->tileAt(3));

    // Style setters restyle without touching the texts.
    strip->setNameFont(platform::Font::systemFont(12));
    strip->setNameColor(UQ_SkinCollector::colorCollector("HangQing_HS_FontColor_ZhiShu"));
    EXPECT_EQ(textOf(*strip, 0, Strip::kNameTag), "创业板指");
    EXPECT_EQ(colorOf(*strip, 0, Strip::kNameTag), UQ_SkinCollector::currentColor("HangQing_HS_FontColor_ZhiShu"));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::Label>(strip->tileAt(0)->viewWithTag(Strip::kNameTag))->font(),
              platform::Font::systemFont(12));
}

TEST_F(IndexStrip, TapsReportTheTileIndex) {
    auto strip = Strip::create(Rect{0, 0, 375, 101});
    auto summary = ui::View::create();
    strip->setCustomLastView(summary);
    auto listener = std::make_shared<Listener>();
    strip->delegate = listener;
    window->addSubview(strip);
    strip->setDataSource({index("上证指数", 3250.12, 12.3, 0.38)});
    // Tile 1 has no row and still reports; the custom view's slot reports nothing.
    ASSERT_TRUE(ui::drive::tap(*strip->tileAt(1)));
    ASSERT_TRUE(ui::drive::tap(*strip->tileAt(0)));
    ASSERT_TRUE(ui::drive::tap(*summary));
    EXPECT_EQ(listener->selected, (std::vector<int64_t>{1, 0}));
}

// On every screen a tile's name ends where its price begins at the latest, and the change row stays in the card.
TEST_F(IndexStrip, NamesNeverReachIntoTheirPrices) {
    for (const auto& profile : {ui::ScreenProfiles::iPhone5(), ui::ScreenProfiles::iPhone8(),
                                ui::ScreenProfiles::iPhonePlus(), ui::ScreenProfile{414, 896, 3}}) {
        ui::ScopedScreenProfile scoped(profile);
        SCOPED_TRACE(std::to_string(int(profile.width)) + "x" + std::to_string(int(profile.height)));
        auto strip = Strip::create(Rect{0, 0, profile.width, 101});
        strip->referView();
        for (int64_t tile = 0; tile < 2; ++tile) {
            const Rect name = strip->tileAt(tile)->viewWithTag(Strip::kNameTag)->frame();
            const Rect price = strip->tileAt(tile)->viewWithTag(Strip::kPriceTag)->frame();
            EXPECT_LE(name.maxY(), price.minY() + 1e-9);
            EXPECT_LE(price.maxY() + 15 * design_scale::heightFactor(), strip->cardView()->frame().size.height + 0.5);
        }
    }
}
