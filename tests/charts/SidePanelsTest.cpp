#include "ChartTestSupport.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_BuySellFiveRangeViewDelegate.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_FenBiViewDelegate.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <gtest/gtest.h>

#include <memory>

using namespace charttest;
using platform::Color;
using platform::Font;
using platform::Rect;
namespace ui = platform::ui;

namespace {

const Color kUp = Color::redColor(), kDown = Color::greenColor(), kEqual = Color::grayColor(),
            kTime = Color::blueColor();

struct Trade {
    int32_t time;
    double price;
    double volume;
    const char* side;
};

std::shared_ptr<protobuf::stock_united_rep> tradesReply(const std::vector<Trade>& trades, bool suspended = false) {
    auto rep = std::make_shared<protobuf::stock_united_rep>();
    rep->mutable_details_data()->set_bsuspended(suspended);
    auto* list = rep->mutable_tradedetail_data();
    for (const auto& t : trades) {
        auto* d = list->add_data_arr();
        d->set_dwtime(t.time);
        d->set_nzjcj(word(t.price));
        d->set_ncjss(volumeWord(t.volume));
        d->set_bcjlb(t.side);
    }
    return rep;
}

std::shared_ptr<NUV_FenBiView> tickList(Rect frame, bool titles = false) {
    auto view = NUV_FenBiView::create(frame);
    view->fontTitle = Font::systemFont(12);
    view->fontPrice = Font::systemFont(12);
    view->fontCount = Font::systemFont(12);
    view->timeColor = kTime;
    view->isShowTitle = titles;
    view->isShowBottomLine = titles;
    view->setPriceColor(kUp, kDown, kEqual, 10.00);
    return view;
}

class Taps : public NUV_FenBiViewDelegate, public NUV_BuySellFiveRangeViewDelegate {
public:
    int fenBi = 0, fiveRange = 0;
    void clickFenBiView() override { ++fenBi; }
    void clickBuySellFiveRangeView() override { ++fiveRange; }
};

class TickListTest : public ChartTest {};
class FiveLevelTest : public ChartTest {};

} // namespace

TEST_F(TickListTest, TimesShowHoursAndMinutesOfTheTrade) {
    struct Case {
        int32_t dwTime;
        const char* shown;
    };
    for (const Case& c : {Case{93012, "09:30"}, Case{145959, "14:59"}, Case{130000, "13:00"}}) {
        auto view = tickList({0, 0, 180, 250});
        view->basefsData = tradesReply({{c.dwTime, 10.01, 100, "B"}});
        auto drawn = texts(*drawnBy(*view));
        ASSERT_EQ(drawn.size(), 3u) << c.dwTime;
        EXPECT_EQ(drawn[0].text, c.shown);
        EXPECT_EQ(drawn[0].x, 7);
        EXPECT_EQ(drawn[0].color, kTime.description());
    }
}

TEST_F(TickListTest, TwentyTradesShowTheLastTenNewestOnTopColouredByReferenceAndSide) {
    std::vector<Trade> trades;
    for (int i = 0; i < 20; ++i) {
        const char* sides[] = {"B", "S", ""};
        const double prices[] = {10.05, 9.95, 10.00, 0};
        trades.push_back({93000 + i * 100, prices[i % 4], double(100 + i), sides[i % 3]});
    }
    auto view = tickList({0, 0, 180, 250});
    view->basefsData = tradesReply(trades);
    auto drawn = texts(*drawnBy(*view));
    ASSERT_EQ(drawn.size(), 30u);
    double lastY = -1;
    for (int row = 0; row < 10; ++row) {
        const int i = 19 - row; // newest first
        const auto& time = drawn[size_t(row * 3)];
        const auto& price = drawn[size_t(row * 3 + 1)];
        const auto& volume = drawn[size_t(row * 3 + 2)];
        EXPECT_EQ(volume.text, std::to_string(100 + i));
        EXPECT_GT(time.y, lastY);
        lastY = time.y;
        EXPECT_EQ(price.y, time.y);
        const Color priceColors[] = {kUp, kDown, kEqual, kEqual}; // a price of 0 is unchanged
        EXPECT_EQ(price.color, priceColors[i % 4].description()) << price.text;
        const Color sideColors[] = {kUp, kDown, kEqual};
        EXPECT_EQ(volume.color, sideColors[i % 3].description()) << i;
        // Right-aligned 7 points from the right edge (the fixed measurer: 0.5 x 12 per digit).
        EXPECT_DOUBLE_EQ(volume.x + 6.0 * double(volume.text.size()), 180 - 7);
    }
}

TEST_F(TickListTest, AVolumeTooWideShrinksEveryRowByWholePointsDownToOnePoint) {
    // 90 wide: a third is 30; "123456" needs 6 x 0.5 x size + 10 <= 30, so the size drops from 12 to 6.
    auto view = tickList({0, 0, 90, 250});
    view->basefsData = tradesReply({{93000, 10.01, 123456, "B"}, {93100, 10.02, 5, "S"}});
    auto drawn = texts(*drawnBy(*view));
    ASSERT_EQ(drawn.size(), 6u);
    for (const auto& t : drawn) EXPECT_EQ(t.size, 6) << t.text;
    EXPECT_EQ(view->fontSize(), 6);

    // No size fits a view 6 points wide: fitting stops at 1 point.
    auto narrow = tickList({0, 0, 6, 250});
    narrow->basefsData = tradesReply({{93000, 10.01, 123456, "B"}});
    auto tiny = texts(*drawnBy(*narrow));
    ASSERT_EQ(tiny.size(), 3u);
    EXPECT_EQ(tiny[0].size, 1);
    EXPECT_EQ(narrow->fontSize(), 1);
}

TEST_F(TickListTest, SuspendedOrEmptyShowsTheTipOnly) {
    const std::string tip = NUV_LocalizedText("HQ_GGXQ_FSMX_Tips");
    ASSERT_NE(tip, "HQ_GGXQ_FSMX_Tips");
    for (bool suspended : {false, true}) {
        auto view = tickList({0, 0, 180, 250});
        view->basefsData =
            tradesReply(suspended ? std::vector<Trade>{{93000, 10, 100, "B"}} : std::vector<Trade>{}, suspended);
        auto drawn = texts(*drawnBy(*view));
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].text, tip);
        EXPECT_DOUBLE_EQ(drawn[0].x, 90 - 12.0 * double(platform::text::length(tip)) / 2);
        EXPECT_EQ(drawn[0].y, 7);
    }
    auto none = tickList({0, 0, 180, 250});
    EXPECT_EQ(texts(*drawnBy(*none)).size(), 1u);
}

TEST_F(TickListTest, WithTitlesAndTheBottomLineTheRowsRunFrom14PlusTToHMinus7) {
    std::vector<Trade> trades;
    for (int i = 0; i < 12; ++i) trades.push_back({93000 + i * 100, 10.01, 100, "B"});
    auto view = tickList({0, 0, 180, 250}, true);
    view->basefsData = tradesReply(trades);
    auto drawn = texts(*drawnBy(*view));
    ASSERT_EQ(drawn.size(), 3u + 30u);
    const double T = 1.2 * 12;
    // The titles in the title colour, at 7 from the top.
    EXPECT_EQ(drawn[0].text, NUV_LocalizedText("HQ_GGXQ_FSMX_Time"));
    EXPECT_EQ(drawn[0].y, 7);
    EXPECT_EQ(drawn[0].color, colorOf("FSKLine_FontColor_BuySellTitle"));
    EXPECT_EQ(drawn[2].text, NUV_LocalizedText("HQ_GGXQ_Title_CJL"));
    EXPECT_DOUBLE_EQ(drawn[3].y, 14 + T);
    EXPECT_DOUBLE_EQ(drawn.back().y + T, 250 - 7);
    view->layoutIfNeeded();
    EXPECT_FALSE(view->bottomLine()->hidden());
}

TEST_F(TickListTest, ATapTellsTheHost) {
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto view = tickList({0, 100, 180, 250});
    auto host = std::make_shared<Taps>();
    view->nuvFenBiViewDelegate = host;
    window->addSubview(view);
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(ui::drive::tap(*view));
    EXPECT_EQ(host->fenBi, 1);
    window->setHidden(true);
}

namespace {

std::shared_ptr<NUV_BuySellFiveRangeView> fiveLevels(Rect frame) {
    auto view = NUV_BuySellFiveRangeView::create(frame);
    view->buySellType = 1;
    view->fontTitle = Font::systemFont(12);
    view->fontPrice = Font::systemFont(12);
    view->fontCount = Font::systemFont(12);
    view->colTitle = kTime;
    view->colCount = Color::blackColor();
    view->sellTitleArray = {"卖1", "卖2", "卖3", "卖4", "卖5"};
    view->buyTitleArray = {"买1", "买2", "买3", "买4", "买5"};
    view->sellPriceArray = {"10.00", "10.05", "10.06", "10.07", ""};
    view->sellCountArray = {"12", "300", "4", "5", "0"};
    view->buyPriceArray = {"9.98", "9.97", "9.96", "9.95", "9.94"};
    view->buyCountArray = {"7", "8", "9", "10", "11"};
    view->setPriceColor(kUp, kDown, kEqual, 10.00);
    return view;
}

// The rows as drawn: title, price, volume.
struct Row {
    DrawnText title, price, volume;
};
std::vector<Row> rows(const std::vector<DrawnText>& drawn) {
    std::vector<Row> out;
    for (size_t i = 0; i + 2 < drawn.size(); i += 3) out.push_back({drawn[i], drawn[i + 1], drawn[i + 2]});
    return out;
}

} // namespace

TEST_F(FiveLevelTest, SellsFromTheHighestDownThenBuysColouredAgainstThePreviousClose) {
    auto view = fiveLevels({0, 0, 180, 280});
    auto r = rows(texts(*drawnBy(*view)));
    ASSERT_EQ(r.size(), 10u);
    const char* order[] = {"卖5", "卖4", "卖3", "卖2", "卖1", "买1", "买2", "买3", "买4", "买5"};
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(r[i].title.text, order[i]);
    // An empty level: "--" in the unchanged colour, its zero volume "--" too.
    EXPECT_EQ(r[0].price.text, "--");
    EXPECT_EQ(r[0].price.color, kEqual.description());
    EXPECT_EQ(r[0].volume.text, "--");
    EXPECT_EQ(r[3].price.text, "10.05");
    EXPECT_EQ(r[3].price.color, kUp.description());
    EXPECT_EQ(r[4].price.text, "10.00");
    EXPECT_EQ(r[4].price.color, kEqual.description());
    EXPECT_EQ(r[5].price.text, "9.98");
    EXPECT_EQ(r[5].price.color, kDown.description());
    // Titles at the margin in their colour, volumes right-aligned at the margin.
    EXPECT_EQ(r[5].title.x, 7);
    EXPECT_EQ(r[5].title.color, kTime.description());
    EXPECT_DOUBLE_EQ(r[5].volume.x + 6, 180 - 7);
}

TEST_F(FiveLevelTest, TheTenRowsFillTheHeightExactly) {
    auto view = fiveLevels({0, 0, 180, 280});
    auto r = rows(texts(*drawnBy(*view)));
    ASSERT_EQ(r.size(), 10u);
    const double t = 1.2 * 12, g = (280 - 10 * t) / 11.5;
    EXPECT_DOUBLE_EQ(r[0].title.y, g);
    EXPECT_DOUBLE_EQ(r[5].title.y, g + 5 * (t + g) + 1.5 * g);
    EXPECT_NEAR(r[9].title.y + t, 280, 1e-9);
}

TEST_F(FiveLevelTest, TenCharactersShrinkThatRowAndMoveItsTextsDownWithinTheRow) {
    auto view = fiveLevels({0, 0, 180, 280});
    auto plain = rows(texts(*drawnBy(*view)));
    view->sellPriceArray[1] = "123.45"; // level 2: "123.45" + "300" = 9 characters: unchanged
    view->sellCountArray[2] = "1234";   // level 3: "10.06" + "1234" = 9
    view->sellPriceArray[2] = "100.06"; // now 10
    auto changed = rows(texts(*drawnBy(*view)));
    ASSERT_EQ(changed.size(), 10u);
    // Level 3 (row 2): price and volume 2 points smaller and 1 point lower; its title and every other row keep
    // their places.
    for (size_t i = 0; i < 10; ++i) {
        const double shift = i == 2 ? 1 : 0;
        EXPECT_EQ(changed[i].price.size, i == 2 ? 10 : 12) << i;
        EXPECT_EQ(changed[i].volume.size, i == 2 ? 10 : 12) << i;
        EXPECT_DOUBLE_EQ(changed[i].price.y, plain[i].price.y + shift) << i;
        EXPECT_DOUBLE_EQ(changed[i].volume.y, plain[i].volume.y + shift) << i;
        EXPECT_DOUBLE_EQ(changed[i].title.y, plain[i].title.y) << i;
        EXPECT_EQ(changed[i].title.size, 12);
    }
}

// A Hong Kong book: every level's price has three decimals, so every row shrinks; the last row still ends inside
// the panel (it used to end ten points lower, cut by the chart area's foot).
TEST_F(FiveLevelTest, ABookWhoseEveryRowShrinksStillEndsInsideThePanel) {
    auto view = fiveLevels({0, 0, 180, 280});
    for (auto& p : view->sellPriceArray) p = "27.300";
    for (auto& p : view->buyPriceArray) p = "27.000";
    for (auto& c : view->sellCountArray) c = "13400";
    for (auto& c : view->buyCountArray) c = "18100";
    auto r = rows(texts(*drawnBy(*view)));
    ASSERT_EQ(r.size(), 10u);
    const double t = 1.2 * 12;
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(r[i].price.size, 10) << i;
        EXPECT_LE(r[i].price.y + 1.2 * 10, r[i].title.y + t + 1e-9) << i;
    }
    EXPECT_NEAR(r[9].title.y + t, 280, 1e-9);
    EXPECT_LE(r[9].volume.y + 1.2 * 10, 280);
}

TEST_F(FiveLevelTest, ShrinkingStopsAtOnePoint) {
    auto view = fiveLevels({0, 0, 180, 280});
    view->fontCount = Font::systemFont(2);
    for (auto& p : view->sellPriceArray) p = "1000000.01";
    auto r = rows(texts(*drawnBy(*view)));
    ASSERT_EQ(r.size(), 10u);
    EXPECT_EQ(r[0].price.size, 1);
    EXPECT_EQ(r[1].price.size, 1);
    EXPECT_EQ(r[4].volume.size, 1);
    EXPECT_EQ(r[5].price.size, 2);
}

TEST_F(FiveLevelTest, PricesAtTheMarginWithTheMarkLineCentredWithout) {
    auto view = fiveLevels({0, 0, 180, 280});
    view->bCountMarkLine = true;
    auto marked = rows(texts(*drawnBy(*view)));
    EXPECT_EQ(marked[3].price.x, 7);
    view->bCountMarkLine = false;
    auto centred = rows(texts(*drawnBy(*view)));
    EXPECT_DOUBLE_EQ(centred[3].price.x, (180 - 5 * 6) / 2.0); // "10.05"
    EXPECT_DOUBLE_EQ(centred[5].price.x, (180 - 4 * 6) / 2.0); // "9.98"
}

TEST_F(FiveLevelTest, ThreeLevelsStartLowerAndSpreadWider) {
    NUV_SupportFunManager::shareInstance()->nBuySellRangeCount = 3;
    auto view = fiveLevels({0, 0, 180, 280});
    auto r = rows(texts(*drawnBy(*view)));
    ASSERT_EQ(r.size(), 6u);
    const char* order[] = {"卖3", "卖2", "卖1", "买1", "买2", "买3"};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(r[i].title.text, order[i]);
    const double t = 1.2 * 12, g = (280 - 10 * t) / 11.5, s = 280.0 / 18 + g;
    EXPECT_DOUBLE_EQ(r[0].title.y, 280.0 / 11 + g);
    EXPECT_DOUBLE_EQ(r[1].title.y, 280.0 / 11 + g + t + s);
    EXPECT_DOUBLE_EQ(r[3].title.y, 280.0 / 11 + g + 3 * (t + s) + 1.5 * s);
}

TEST_F(FiveLevelTest, ATapTellsTheHostAndTheBottomLineFollowsItsFlag) {
    auto window = ui::Window::create();
    window->makeKeyAndVisible();
    auto view = fiveLevels({0, 100, 180, 280});
    auto host = std::make_shared<Taps>();
    view->nuvBuySellFiveDelegate = host;
    window->addSubview(view);
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(view->bottomLine()->hidden());
    EXPECT_EQ(view->bottomLine()->frame(), (Rect{0, 279.5, 180, 0.5}));
    ASSERT_TRUE(ui::drive::tap(*view));
    EXPECT_EQ(host->fiveRange, 1);
    view->bShowBottomLine = true;
    view->setNeedsLayout();
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(view->bottomLine()->hidden());
    window->setHidden(true);
}
