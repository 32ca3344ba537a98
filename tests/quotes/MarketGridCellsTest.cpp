#include "quotes/pages/NUV_HangQingBanKuaiCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingHangYeCollectionViewCell.h"
#include "quotes/pages/NUV_HangQingZhiShuCollectionViewCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/testing/Input.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace ui = platform::ui;
using platform::Rect;

namespace {

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.001);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.001);
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.001);
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.001);
}

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

// s(x) of the grid cells: x below 375 points of width, else the whole part of x scaled by the width.
double s(double width, double x) { return width < 375 ? x : std::floor(x * width / 375); }

struct Screen {
    ui::ScreenProfile profile;
    double ws; // the drawing pass's width and height factors
    double hs;
};

std::vector<Screen> screens() {
    return {{ui::ScreenProfiles::iPhone5(), 1, 1}, {ui::ScreenProfiles::iPhonePlus(), 414.0 / 375, 736.0 / 667}};
}

class Recorder : public NUV_HangQingGGTCollectionViewCellDelegate,
                 public NUV_HangQingZhiShuCollectionViewCellDelegate,
                 public NUV_HangQingHangYeCollectionViewCellDelegate,
                 public NUV_HangQingBanKuaiCollectionViewCellDelegate {
public:
    std::vector<platform::IndexPath> taps;
    void NUV_HangQingGGTCollectionViewCellDidClick(const platform::IndexPath& p) override { taps.push_back(p); }
    void NUV_HangQingZhiShuCollectionViewCellDidClick(const platform::IndexPath& p) override { taps.push_back(p); }
    void NUV_HangQingHangYeCollectionViewCellDidClick(const platform::IndexPath& p) override { taps.push_back(p); }
    void NUV_HangQingBanKuaiCollectionViewCellDidClick(const platform::IndexPath& p) override { taps.push_back(p); }
};

using MarketGridCells = testsupport::WidgetFixture;

} // namespace

// Three columns from x 10, the name above the code, the tag (when there is a code for one) before the code.
TEST_F(MarketGridCells, StockCellColumnsAndTagsAt320And414Points) {
    struct Tag {
        std::optional<std::string> mark;
        bool slot;
        std::optional<std::string> image;
    };
    const Tag tags[] = {{"HGT", true, "HQ_Market_HGT"}, {"SGT", true, "HQ_Market_SGT"},
                        {"R", true, "HQ_Market_R"},     {"US", true, std::nullopt},
                        {"", false, std::nullopt},      {std::nullopt, false, std::nullopt}};
    for (const Screen& screen : screens()) {
        ui::ScopedScreenProfile profile(screen.profile);
        const double W = screen.profile.width;
        const double H = 43;
        for (const Tag& tag : tags) {
            SCOPED_TRACE(std::to_string(W) + " " + tag.mark.value_or("(none)"));
            auto cell = NUV_HangQingGGTCollectionViewCell::create(Rect{0, 0, W, H});
            cell->name = "平安银行";
            cell->code = "000001";
            cell->xianjia = "10.25";
            cell->zd = "+2.51%";
            cell->stockLXBS = tag.mark;
            cell->setNeedsLayout();
            cell->layoutIfNeeded();

            const double colW = (W - 20) / 3;
            // The design's 16 points, grown to a line of the name's font around the same middle.
            const double nameH = std::max(16 * screen.hs, cell->nameLabel()->font().lineHeight());
            expectRect(cell->nameLabel()->frame(),
                       {10, (H - 34 * screen.hs) / 2 - (nameH - 16 * screen.hs) / 2, colW, nameH});
            const double below = cell->nameLabel()->frame().maxY() + 4;
            if (tag.slot) {
                expectRect(cell->markView()->frame(), {10, below, 15 * screen.ws, 10 * screen.hs});
                expectRect(cell->codeLabel()->frame(),
                           {10 + 15 * screen.ws + 3, below, 50 * screen.ws, 10 * screen.hs});
            } else {
                expectRect(cell->markView()->frame(), {});
                expectRect(cell->codeLabel()->frame(), {10, below, 50 * screen.ws, 10 * screen.hs});
            }
            if (tag.image)
                EXPECT_EQ(cell->markView()->image(), platform::Image::named(*tag.image));
            else
                EXPECT_EQ(cell->markView()->image(), nullptr);
            expectRect(cell->priceLabel()->frame(), {colW + 10, (H - 20 * screen.hs) / 2, colW, 20 * screen.hs});
            expectRect(cell->changeLabel()->frame(), {2 * colW + 10, (H - 20 * screen.hs) / 2, colW, 20 * screen.hs});
            EXPECT_EQ(cell->codeLabel()->text(), "000001");
            EXPECT_EQ(cell->changeLabel()->text(), "+2.51%");
        }
    }
}

TEST_F(MarketGridCells, StockCellChangeBoxAndSeparator) {
    auto cell = NUV_HangQingGGTCollectionViewCell::create(Rect{0, 0, 375, 43});
    cell->zd = "+2.51%";
    cell->zdTextColor = color("HangQing_Color_ZDZUp");
    const auto up = UQ_SkinCollector::currentColor("HangQing_Color_ZDZUp");
    ASSERT_TRUE(up);

    cell->bZDFBackColor = true;
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->changeLabel()->textColor(), platform::Color::whiteColor());
    EXPECT_EQ(cell->changeLabel()->backgroundColor(), up);

    // The same cell reused without the box: the figure itself takes the colour on a clear background.
    cell->bZDFBackColor = false;
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->changeLabel()->textColor(), *up);
    EXPECT_EQ(cell->changeLabel()->backgroundColor().value_or(platform::Color::clearColor()).alpha, 0);

    // The separator takes its colour at once, without a redraw.
    cell->setBottomLineColor(color("HangQing_Color_ListTableSeparator"));
    EXPECT_EQ(cell->bottomLine()->backgroundColor(),
              UQ_SkinCollector::currentColor("HangQing_Color_ListTableSeparator"));
    expectRect(cell->bottomLine()->frame(), {0, 42, 375, 0.5});
}

// cellType places the tile: 0-2 a card 10 points low with its own corners, any other value the whole cell with its
// right line.
TEST_F(MarketGridCells, IndexTileByCellTypeAt320And414Points) {
    struct Type {
        int32_t cellType;
        bool card;
        bool separator;
        unsigned corners;
    };
    const Type types[] = {{0, true, false, platform::RectCornerTopLeft | platform::RectCornerBottomLeft},
                          {1, true, true, 0},
                          {2, true, true, platform::RectCornerTopRight | platform::RectCornerBottomRight},
                          {3, false, false, 0}};
    for (const Screen& screen : screens()) {
        ui::ScopedScreenProfile profile(screen.profile);
        const double W = screen.profile.width;
        const double w = std::floor(W / 3);
        const double h = 90;
        for (const Type& type : types) {
            SCOPED_TRACE(std::to_string(W) + " type " + std::to_string(type.cellType));
            auto cell = NUV_HangQingZhiShuCollectionViewCell::create(Rect{0, 0, w, h});
            cell->cellType = type.cellType;
            cell->name = "上证指数";
            cell->nameTextFont = platform::Font::systemFont(s(W, 12));
            cell->xianjia = "3250.12";
            cell->xianjiaTextFont = platform::Font::systemFont(s(W, 20));
            cell->zd = "12.30";
            cell->zdTextFont = platform::Font::systemFont(s(W, 12));
            cell->zdf = "+0.38%";
            cell->setNeedsLayout();
            cell->layoutIfNeeded();

            const Rect tile = type.card ? Rect{0, 10, w, h - 10} : Rect{0, 0, w, h};
            expectRect(cell->tileView()->frame(), tile);
            EXPECT_EQ(cell->verticalLine()->hidden(), !type.separator);
            EXPECT_EQ(cell->rightLine()->hidden(), type.card);
            EXPECT_FALSE(cell->bottomLine()->hidden());
            EXPECT_FALSE(cell->topLine()->hidden());
            auto mask = std::dynamic_pointer_cast<ui::ShapeLayer>(cell->tileView()->layer()->mask());
            if (type.card) {
                ASSERT_TRUE(mask);
                EXPECT_EQ(mask->path(), platform::Path::roundedRect(Rect{0, 0, w, h - 10}, 5, type.corners));
            } else {
                EXPECT_FALSE(mask);
            }
            expectRect(cell->rightLine()->frame(), {tile.size.width - 0.5, 0, 0.5, tile.size.height});
            expectRect(cell->bottomLine()->frame(), {0, tile.size.height - 0.5, tile.size.width, 0.5});
            expectRect(cell->topBackView()->frame(), {0, 0, w, h / 2});

            const double nameH = cell->nameTextFont->lineHeight();
            const double priceH = cell->xianjiaTextFont->lineHeight();
            const double changeH = cell->zdTextFont->lineHeight();
            const double e = s(W, 1);
            expectRect(cell->nameLabel()->frame(), {0, s(W, 12), w, nameH});
            expectRect(cell->priceLabel()->frame(), {0, s(W, 12) + nameH + e, w, priceH});
            const double y = s(W, 12) + nameH + e + priceH + e;
            const double cw = tile.size.width;
            expectRect(cell->changeLabel()->frame(), {s(W, 15), y, cw / 2 - s(W, 15) - 4, changeH});
            expectRect(cell->percentLabel()->frame(), {cw / 2 + 4, y, cw / 2 - s(W, 15), changeH});
            EXPECT_EQ(cell->changeLabel()->text(), "+12.30");
            EXPECT_EQ(cell->percentLabel()->text(), "+0.38%");
        }
    }
}

TEST_F(MarketGridCells, IndexTileSignsAndStackedLayout) {
    auto cell = NUV_HangQingZhiShuCollectionViewCell::create(Rect{0, 0, 125, 90});
    const struct {
        const char* zd;
        const char* shown;
    } signs[] = {{"12.30", "+12.30"}, {"0.00", "0.00"}, {"-3.10", "-3.10"}};
    for (const auto& sign : signs) {
        cell->zd = sign.zd;
        cell->setNeedsLayout();
        cell->layoutIfNeeded();
        EXPECT_EQ(cell->changeLabel()->text(), sign.shown);
    }

    // The stacked layout puts change and change % on one line, three spaces apart; the change % label stays.
    cell->zd = "12.30";
    cell->zdf = "+0.38%";
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    const Rect percentFrame = cell->percentLabel()->frame();
    cell->zdf = "+0.40%";
    cell->reloadCollectionViewCell();
    EXPECT_EQ(cell->changeLabel()->text(), "+12.30   +0.40%");
    EXPECT_EQ(cell->percentLabel()->text(), "+0.38%");
    EXPECT_EQ(cell->percentLabel()->frame(), percentFrame);
    EXPECT_EQ(cell->nameLabel()->frame().minX(), 0);
    EXPECT_EQ(cell->changeLabel()->frame().size.width, 125);
}

TEST_F(MarketGridCells, IndustryAndSectorCellsAt320And414Points) {
    for (const Screen& screen : screens()) {
        ui::ScopedScreenProfile profile(screen.profile);
        const double W = screen.profile.width;
        SCOPED_TRACE(W);

        const double w = std::floor(W / 3);
        auto industry = NUV_HangQingHangYeCollectionViewCell::create(Rect{0, 0, w, 90});
        industry->hangYeName = "银行";
        industry->hangYeZDF = "+1.25%";
        industry->numberOneName = "平安银行";
        industry->numberOneXianJia = "10.25";
        industry->numberOneZDF = "+3.10%";
        industry->setNeedsLayout();
        industry->layoutIfNeeded();
        expectRect(industry->nameLabel()->frame(), {0, s(W, 7), w, s(W, 15)});
        EXPECT_NEAR(industry->percentLabel()->center().x, industry->nameLabel()->center().x, 0.001);
        EXPECT_NEAR(industry->percentLabel()->frame().minY(), s(W, 7) + s(W, 15) + s(W, 12), 0.001);
        const Rect leaderPercent = industry->leaderPercentLabel()->frame();
        EXPECT_NEAR(leaderPercent.maxX(), w - s(W, 8), 0.001);
        EXPECT_NEAR(leaderPercent.size.width, s(W, 53), 0.001);
        const Rect leader = industry->leaderNameLabel()->frame();
        EXPECT_NEAR(leader.minX(), s(W, 12), 0.001);
        EXPECT_NEAR(leader.maxX(), leaderPercent.minX() - 1, 0.001);
        EXPECT_NEAR(leader.minY(), industry->percentLabel()->frame().maxY() + 10 * screen.hs, 0.001);
        EXPECT_NEAR(leaderPercent.center().y, leader.center().y, 0.001);
        // The leading stock's price is kept, never shown.
        EXPECT_EQ(industry->leaderPriceLabel()->text(), "");
        EXPECT_TRUE(industry->leaderPriceLabel()->frame().isEmpty());
        expectRect(industry->rightLine()->frame(), {w - 0.5, 0, 0.5, 90});
        expectRect(industry->bottomLine()->frame(), {0, 89.5, w, 0.5});

        auto sector = NUV_HangQingBanKuaiCollectionViewCell::create(Rect{0, 0, W, 43});
        sector->name1 = "银行";
        sector->value1 = "+1.25%";
        sector->name2 = "平安银行";
        sector->value2 = "+3.10%";
        sector->setNeedsLayout();
        sector->layoutIfNeeded();
        const double m = s(W, 15);
        const double valueWidth = s(W, 70);
        EXPECT_NEAR(sector->value1Label()->frame().maxX(), W / 2 - m, 0.001);
        EXPECT_NEAR(sector->value1Label()->frame().size.width, valueWidth, 0.001);
        EXPECT_NEAR(sector->name1Label()->frame().minX(), m, 0.001);
        EXPECT_NEAR(sector->name1Label()->frame().maxX(), sector->value1Label()->frame().minX() - 3, 0.001);
        EXPECT_NEAR(sector->name2Label()->frame().minX(), W / 2 + m, 0.001);
        EXPECT_NEAR(sector->value2Label()->frame().maxX(), W - m, 0.001);
        EXPECT_NEAR(sector->name2Label()->frame().maxX(), sector->value2Label()->frame().minX() - 3, 0.001);
        for (const auto& label :
             {sector->name1Label(), sector->value1Label(), sector->name2Label(), sector->value2Label()})
            EXPECT_NEAR(label->center().y, 21.5, 0.001);
    }
}

TEST_F(MarketGridCells, TapsReportTheIndexPath) {
    auto recorder = std::make_shared<Recorder>();
    const platform::IndexPath at = platform::IndexPath::forItem(4, 2);
    auto stock = NUV_HangQingGGTCollectionViewCell::create(Rect{0, 0, 375, 43});
    stock->indexPath = at;
    stock->delegate = recorder;
    auto tile = NUV_HangQingZhiShuCollectionViewCell::create(Rect{0, 50, 125, 90});
    tile->indexPath = at;
    tile->delegate = recorder;
    auto industry = NUV_HangQingHangYeCollectionViewCell::create(Rect{0, 150, 125, 90});
    industry->indexPath = at;
    industry->delegate = recorder;
    auto sector = NUV_HangQingBanKuaiCollectionViewCell::create(Rect{0, 250, 375, 43});
    sector->indexPath = at;
    sector->delegate = recorder;
    // A cell without a delegate takes the tap and reports nothing.
    auto silent = NUV_HangQingGGTCollectionViewCell::create(Rect{0, 300, 375, 43});

    for (const auto& view : std::vector<std::shared_ptr<ui::View>>{stock, tile, industry, sector, silent}) {
        window->addSubview(view);
        EXPECT_TRUE(ui::drive::tap(*view));
    }
    EXPECT_EQ(recorder->taps, std::vector<platform::IndexPath>(4, at));
}
