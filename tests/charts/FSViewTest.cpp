#include "ChartTestSupport.h"

#include "charts/NUV_FSView.h"
#include "charts/NUV_FSViewDelegate.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/HoldingFinger.h"
#include "platform/ui/testing/Input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>

using namespace charttest;
using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

namespace {

struct Pt {
    int time;
    double price;
    double volume;
    double average;
};

struct Stock {
    double prevClose = 10.00;
    double high = 0, low = 0; // of the day
    int market = 2;
    int type = 1;
    bool suspended = false;
    int quoteTime = 0; // [M]MDDHHMM
};

std::shared_ptr<protobuf::stock_united_rep> fsReply(const Stock& s, const std::vector<Pt>& points,
                                                    int32_t maxVolWord = 0) {
    auto rep = std::make_shared<protobuf::stock_united_rep>();
    auto* d = rep->mutable_details_data();
    d->set_marketid(s.market);
    d->set_wtype(s.type);
    d->set_nzrsp(word(s.prevClose));
    d->set_nzgcj(word(s.high));
    d->set_nzdcj(word(s.low));
    d->set_bsuspended(s.suspended);
    d->set_nrqsj(s.quoteTime);
    auto* fs = rep->mutable_timedivision_data();
    double maxVol = 0;
    for (const auto& p : points) {
        auto* o = fs->add_data_arr();
        o->set_ntime(p.time);
        o->set_nzjcj(word(p.price));
        o->set_ncjss(volumeWord(p.volume));
        o->set_ncjjj(word(p.average));
        maxVol = std::max(maxVol, p.volume);
    }
    fs->set_nmaxvol(maxVolWord ? maxVolWord : volumeWord(maxVol));
    return rep;
}

// Previous close 10.00, prices within 10.00 +- 0.50, averages from 9.80 to 10.60.
std::vector<Pt> sampleDay() {
    return {{930, 10.00, 100, 9.80},
            {931, 10.50, 200, 10.00},
            {932, 9.50, 50, 10.60},
            {933, 10.20, 80, 10.10},
            {934, 10.20, 300, 10.20}};
}

// n points a minute apart from 09:30, rising a cent a minute from 10.00.
std::vector<Pt> minutes(int n) {
    std::vector<Pt> out;
    for (int i = 0; i < n; ++i) {
        const int m = 9 * 60 + 30 + i;
        out.push_back({(m / 60) * 100 + m % 60, 10.00 + 0.01 * (i % 30), 100.0 + i, 10.00 + 0.005 * (i % 30)});
    }
    return out;
}

class Host : public NUV_FSViewDelegate {
public:
    std::vector<std::pair<int, bool>> taps;
    std::vector<std::pair<int64_t, bool>> selections;
    void fsViewHandleTapFromRecognizer(int orientation, bool change) override { taps.push_back({orientation, change}); }
    void changeTouchFSToSelectFSDataIndex(int64_t index, bool touch) override { selections.push_back({index, touch}); }
};

class FSViewTest : public ChartTest {
protected:
    std::shared_ptr<NUV_FSView> chart(int type, Rect frame) {
        auto view = NUV_FSView::create(frame);
        view->setFsViewType(type);
        view->setNeedsLayout();
        view->layoutIfNeeded();
        return view;
    }
    std::shared_ptr<NUV_FSView> portrait() { return chart(1, {0, 0, 197, 296}); }
    // A label by its tag, as the layout pass due leaves it.
    static std::shared_ptr<ui::Label> label(NUV_FSView& view, int64_t tag) {
        view.layoutIfNeeded();
        return std::dynamic_pointer_cast<ui::Label>(view.viewWithTag(tag));
    }
    static std::vector<Shape> strokesIn(const std::vector<Shape>& all, const std::string& key) {
        std::vector<Shape> out;
        Color color = *UQ_SkinCollector::colorCollector(key)->uq_color();
        for (const auto& s : all)
            if (s.op == "strokePath" && s.strokedIn(color)) out.push_back(s);
        return out;
    }
};

} // namespace

TEST_F(FSViewTest, LayoutOfThePortraitAndTheLandscapeChart) {
    auto p = portrait();
    EXPECT_DOUBLE_EQ(p->padWidth(), 2 * 197.0 / 210);
    EXPECT_DOUBLE_EQ(p->leftTextWidth(), 19.7);
    EXPECT_DOUBLE_EQ(p->middleHeight(), 8);
    EXPECT_EQ(p->fsChartRect(), (Rect{0, 1, 197 - 2 * 197.0 / 210, 190}));
    EXPECT_EQ(p->volChartRect(), (Rect{0, 199, 197 - 2 * 197.0 / 210, 296 - 199}));

    auto l = chart(0, {0, 0, 667, 263});
    const double P = 2 * 667.0 / 475;
    EXPECT_DOUBLE_EQ(l->leftTextWidth(), P);
    EXPECT_DOUBLE_EQ(l->middleHeight(), 10);
    EXPECT_EQ(l->fsChartRect(), (Rect{P, 1, 667 - P, 130 * 263.0 / 185}));
    EXPECT_EQ(l->maxDataLength(), 242);
}

TEST_F(FSViewTest, TheScaleRunsThePreviousCloseAndTheWiderOfPricesAndAverages) {
    struct Case {
        int type;
        const char* topPercent;
    };
    for (const Case& c : {Case{1, "+6.00%"}, Case{0, "6.00%"}}) {
        auto view = chart(c.type, {0, 0, 300, 296});
        view->setBasefsData(fsReply({}, sampleDay()));
        EXPECT_EQ(label(*view, 1001)->text(), "10.60");
        EXPECT_EQ(label(*view, 1003)->text(), "10.00");
        EXPECT_EQ(label(*view, 1005)->text(), "9.40");
        EXPECT_TRUE(label(*view, 1002)->hidden());
        EXPECT_TRUE(label(*view, 1004)->hidden());
        EXPECT_FALSE(label(*view, 1001)->hidden());
        EXPECT_EQ(label(*view, 4001)->text(), c.topPercent);
        EXPECT_EQ(label(*view, 4005)->text(), "-6.00%");
        EXPECT_FALSE(label(*view, 4002)); // only the top and the bottom percentage are made
        // The percentages take the axis's rise and fall colours, as the prices on the other side.
        EXPECT_EQ(label(*view, 4001)->textColor().description(), colorOf("HangQing_Detail_KlineFenShiData_color_high"));
        EXPECT_EQ(label(*view, 4005)->textColor().description(), colorOf("HangQing_Detail_KlineFenShiData_color_low"));
        EXPECT_EQ(label(*view, 1001)->textColor().description(), colorOf("HangQing_Detail_KlineFenShiData_color_high"));
        // Labels are made once and placed again at every layout pass.
        const size_t subviews = view->subviews().size();
        view->setNeedsLayout();
        view->layoutIfNeeded();
        EXPECT_EQ(view->subviews().size(), subviews);
    }
}

TEST_F(FSViewTest, FlatDaysNoTradesAndSuspendedStocksFallBack) {
    struct Case {
        const char* name;
        Stock stock;
        std::vector<Pt> points;
        const char *top, *middle, *bottom, *topPercent, *bottomPercent;
    };
    Stock flat{10.00, 10.00, 10.00};
    Stock flat8192 = flat;
    flat8192.type = 8192;
    Stock suspended{10.00, 10.00, 10.00};
    suspended.suspended = true;
    const std::vector<Pt> flatPoints = {{930, 10.00, 100, 10.00}, {931, 10.00, 100, 10.00}};
    for (const Case& c : {
             Case{"flat day", flat, flatPoints, "11.00", "10.00", "9.00", "+10.00%", "-10.00%"},
             Case{"flat day, type 8192", flat8192, flatPoints, "10.50", "10.00", "9.50", "+5.00%", "-5.00%"},
             // Before the open the day's high and low are zero: a flat day at the previous close, not a fall
             // to zero.
             Case{"no trade yet", Stock{}, {}, "11.00", "10.00", "9.00", "+10.00%", "-10.00%"},
             Case{"suspended", suspended, {}, "11.00", "10.00", "9.00", "+10.00%", "-10.00%"},
         }) {
        SCOPED_TRACE(c.name);
        auto view = portrait();
        view->setBasefsData(fsReply(c.stock, c.points));
        EXPECT_EQ(label(*view, 1001)->text(), c.top);
        EXPECT_EQ(label(*view, 1003)->text(), c.middle);
        EXPECT_EQ(label(*view, 1005)->text(), c.bottom);
        EXPECT_EQ(label(*view, 4001)->text(), c.topPercent);
        EXPECT_EQ(label(*view, 4005)->text(), c.bottomPercent);
    }
}

TEST_F(FSViewTest, ASuspendedStockDrawsAFlatLineToTheQuoteTime) {
    platform::TestClock clock;
    clock.setLocal(2026, 3, 2, 15, 10, 0);
    struct Case {
        int quoteTime;
        double minutes; // of 240
    };
    for (const Case& c : {Case{3021030, 60}, Case{3021200, 120}, Case{12151200, 120}, Case{3021400, 180},
                          Case{3021500, 240}, Case{3021530, 240}, Case{3020900, 0}, Case{31400, 0}}) {
        Stock s{10.00, 10.00, 10.00};
        s.suspended = true;
        s.quoteTime = c.quoteTime;
        EXPECT_DOUBLE_EQ(NUV_FSView::getFenShiLineLengthWithTime(*fsReply(s, {}), 240), c.minutes) << c.quoteTime;
    }
    // Hong Kong's markets run 09:30-12:00 and 13:00-16:00: 330 minutes across the same width.
    for (int market : {5, 6, 32, 33}) {
        for (const Case& c : {Case{3021030, 60}, Case{3021200, 150}, Case{3021230, 150}, Case{3021400, 210},
                              Case{3021530, 300}, Case{3021600, 330}, Case{3021630, 330}}) {
            Stock s{10.00, 10.00, 10.00};
            s.market = market;
            s.suspended = true;
            s.quoteTime = c.quoteTime;
            EXPECT_DOUBLE_EQ(NUV_FSView::getFenShiLineLengthWithTime(*fsReply(s, {}), 330), c.minutes)
                << market << " " << c.quoteTime;
        }
    }
    Stock s{10.00, 10.00, 10.00};
    s.suspended = true;
    s.quoteTime = 3021030;
    auto view = portrait();
    view->setBasefsData(fsReply(s, {}));
    auto lines = strokesIn(shapes(*drawnBy(*view)), "FSKLine_Color_FSCJJGLine");
    ASSERT_EQ(lines.size(), 1u);
    const Rect& c = view->fsChartRect();
    const double G = c.size.height - view->padWidth() - 2 * view->middleHeight(), A = c.size.width - c.origin.x;
    ASSERT_EQ(lines[0].points.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].points[0].y, c.origin.y + G / 2);
    EXPECT_DOUBLE_EQ(lines[0].points[1].x - lines[0].points[0].x, A / 4);
}

TEST_F(FSViewTest, PriceLineAreaAverageLineAndMarker) {
    auto view = portrait();
    view->setBasefsData(fsReply({}, sampleDay()));
    auto drawn = shapes(*drawnBy(*view));
    const Rect& c = view->fsChartRect();
    const double x = c.origin.x, y = c.origin.y, G = c.size.height - view->padWidth() - 2 * view->middleHeight();
    const double s = (c.size.width - x) / 242;
    auto price = strokesIn(drawn, "FSKLine_Color_FSCJJGLine");
    ASSERT_EQ(price.size(), 1u);
    ASSERT_EQ(price[0].points.size(), 5u);
    const double heights[] = {0.5, 0.1 / 1.2, 1.1 / 1.2, 0.4 / 1.2, 0.4 / 1.2};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(price[0].points[i].x, x + double(i) * s, 1e-9);
        EXPECT_NEAR(price[0].points[i].y, y + G * heights[i], 1e-3);
    }
    // The shaded area under the line, half transparent.
    const Color area = *UQ_SkinCollector::colorCollector("FSKLine_Color_FSBackArea")->uq_color();
    bool shaded = false;
    for (const auto& sh : drawn)
        if (sh.op == "fillPath" && sh.filledIn(area.withAlpha(0.5))) {
            shaded = true;
            ASSERT_EQ(sh.points.size(), 7u);
            EXPECT_EQ(sh.points.front(), (platform::Point{x, y + G}));
            EXPECT_NEAR(sh.points[6].x, x + 4 * s, 1e-9);
            EXPECT_NEAR(sh.points[6].y, y + G, 1e-9);
        }
    EXPECT_TRUE(shaded);
    auto average = strokesIn(drawn, "FSKLine_Color_FSPJJGLine");
    ASSERT_EQ(average.size(), 1u);
    EXPECT_EQ(average[0].points.size(), 5u);
    // The marker pulses on the last point.
    ASSERT_TRUE(view->flashPointLayer()->superlayer());
    EXPECT_NEAR(view->flashPointLayer()->position().x, x + 4 * s, 1e-9);
    EXPECT_NEAR(view->flashPointLayer()->position().y, price[0].points[4].y, 1e-9);
    EXPECT_EQ(view->flashPointLayer()->bounds().size.width, 4.5);
    ASSERT_EQ(view->flashPointLayer()->sublayers().size(), 2u);
    auto pulse = view->flashPointLayer()->sublayers()[1]->animationForKey("animation");
    ASSERT_TRUE(pulse);
    EXPECT_EQ(pulse->duration, 1.2);
    EXPECT_FALSE(pulse->removedOnCompletion);

    // A draw without points drops it; the next draw with points makes a new one.
    auto marker = view->flashPointLayer();
    view->setBasefsData(fsReply({}, {}));
    drawnBy(*view);
    EXPECT_FALSE(marker->superlayer());
    view->setBasefsData(fsReply({}, sampleDay()));
    drawnBy(*view);
    EXPECT_NE(view->flashPointLayer(), marker);
    EXPECT_TRUE(view->flashPointLayer()->superlayer());
}

TEST_F(FSViewTest, OnePointDrawsNoMarkerAndTheAverageStartsAtTheFirstPointThatHasOne) {
    auto one = portrait();
    one->setBasefsData(fsReply({10, 10.2, 10}, {{930, 10.10, 100, 10.10}}));
    drawnBy(*one);
    bool markerShown = false;
    for (const auto& l : one->layer()->sublayers()) markerShown = markerShown || l->bounds().size.width == 4.5;
    EXPECT_FALSE(markerShown);

    auto points = sampleDay();
    points[0].average = 0;
    points[1].average = 0;
    auto view = portrait();
    view->setBasefsData(fsReply({}, points));
    auto average = strokesIn(shapes(*drawnBy(*view)), "FSKLine_Color_FSPJJGLine");
    ASSERT_EQ(average.size(), 1u);
    ASSERT_EQ(average[0].points.size(), 3u);
    const Rect& c = view->fsChartRect();
    EXPECT_NEAR(average[0].points[0].x, c.origin.x + 2 * (c.size.width - c.origin.x) / 242, 1e-9);
}

TEST_F(FSViewTest, APreviousCloseOfZeroDrawsOnlyFiniteCoordinates) {
    auto view = portrait();
    view->setBasefsData(fsReply({0, 0, 0}, {{930, 0, 100, 0}, {931, 0, 100, 0}, {932, 0, 0, 0}}));
    auto context = drawnBy(*view);
    for (const auto& line : context->lines()) {
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
    auto flat = fsReply({0, 0, 0}, {{930, 0.01, 100, 0.01}, {931, 0.01, 100, 0.01}});
    view->setBasefsData(flat);
    context = drawnBy(*view);
    for (const auto& line : context->lines()) EXPECT_EQ(line.find("nan"), std::string::npos) << line;
}

TEST_F(FSViewTest, StockType1024DrawsOneFlatLine) {
    Stock s;
    s.type = 1024;
    auto view = portrait();
    view->setBasefsData(fsReply(s, sampleDay()));
    auto drawn = shapes(*drawnBy(*view));
    auto flat = strokesIn(drawn, "FSKLine_Color_FSPJJGLine");
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0].points[0].y, flat[0].points[1].y);
    EXPECT_TRUE(strokesIn(drawn, "FSKLine_Color_FSCJJGLine").empty());
    for (const auto& sh : drawn) EXPECT_NE(sh.op, "fillPath");
}

TEST_F(FSViewTest, PointsPerDayAndTimeLabelsByMarketAndType) {
    struct Case {
        int market, type;
        int64_t points;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {2, 1, 242, {"09:30", "11:30/13:00", "15:00"}},
        {5, 517, 332, {"09:30", "12:00/13:00", "16:00"}},
        // Hong Kong stocks and indices, and every market of Hong Kong's point count, trade Hong Kong's sessions.
        {5, 257, 332, {"09:30", "12:00/13:00", "16:00"}},
        {5, 16, 332, {"09:30", "12:00/13:00", "16:00"}},
        {6, 1, 332, {"09:30", "12:00/13:00", "16:00"}},
        {33, 1, 332, {"09:30", "12:00/13:00", "16:00"}},
        {17, 1, 115, {"09:30", "11:30/13:00", "15:00"}},
        {24, 1, 137, {"09:30", "11:30/13:00", "15:00"}},
        {18, 540, 228, {"09:00", "", "15:00"}},
        {18, 600, 379, {"21:00", "", "15:00"}},
        {19, 555, 228, {"09:00", "", "15:00"}},
        {19, 552, 379, {"21:00", "", "15:00"}},
        {20, 570, 349, {"21:00", "", "15:00"}},
        {20, 575, 469, {"21:00", "", "15:00"}},
        {20, 578, 559, {"21:00", "", "15:00"}},
        {20, 572, 228, {"09:00", "", "15:00"}},
        {20, 600, 228, {"09:00", "", "15:00"}},
        {21, 590, 272, {"09:15", "", "15:15"}},
        {21, 1, 242, {"09:30", "", "15:00"}},
        {32, 529, 332, {"09:30", "12:00/13:00", "16:00"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NUV_FSView::getMaxDataLength(c.market, c.type), c.points) << c.market << "/" << c.type;
        EXPECT_EQ(NUV_FSView::getTimeWithMarketId(c.market, c.type), c.labels) << c.market << "/" << c.type;
    }

    // Landscape: the middle label centred over the grid; the last right-aligned at the grid's right edge.
    auto view = chart(0, {0, 0, 667, 263});
    view->setBasefsData(fsReply({}, sampleDay()));
    const Rect& c = view->fsChartRect();
    const double cw = (c.size.width - c.origin.x) / 4;
    EXPECT_EQ(label(*view, 2001)->frame().origin.x, 5);
    EXPECT_DOUBLE_EQ(label(*view, 2002)->center().x, 5 + 2 * cw);
    EXPECT_EQ(label(*view, 2002)->text(), "11:30/13:00");
    EXPECT_DOUBLE_EQ(label(*view, 2003)->frame().origin.x + label(*view, 2003)->frame().size.width, 4 * cw - 5);

    // Portrait, type 517: the middle label centred on the one column.
    Stock hk;
    hk.market = 5;
    hk.type = 517;
    auto p = portrait();
    p->setBasefsData(fsReply(hk, sampleDay()));
    drawnBy(*p);
    const double pcw = p->fsChartRect().size.width - p->fsChartRect().origin.x;
    EXPECT_EQ(label(*p, 2002)->text(), "12:00/13:00");
    EXPECT_DOUBLE_EQ(label(*p, 2002)->center().x, 5 + 0.5 * pcw);
    EXPECT_EQ(label(*p, 2003)->text(), "16:00");
    EXPECT_EQ(p->maxDataLength(), 332);
}

// A Hong Kong stock's whole day (09:30-12:00 and 13:00-16:00, 331 points) fills the grid under Hong Kong's hours.
TEST_F(FSViewTest, AHongKongStocksDayFillsTheGridUnderItsOwnHours) {
    Stock hk;
    hk.market = 5;
    hk.type = 257;
    auto view = portrait();
    view->setBasefsData(fsReply(hk, minutes(331)));
    auto price = strokesIn(shapes(*drawnBy(*view)), "FSKLine_Color_FSCJJGLine");
    ASSERT_EQ(price.size(), 1u);
    const Rect& c = view->fsChartRect();
    EXPECT_GT(price[0].points.back().x, c.size.width * 0.99);
    EXPECT_EQ(label(*view, 2001)->text(), "09:30");
    EXPECT_EQ(label(*view, 2002)->text(), "12:00/13:00");
    EXPECT_EQ(label(*view, 2003)->text(), "16:00");
}

// Hong Kong prices carry three decimals; the axis percentages keep two, as every other percentage does.
TEST_F(FSViewTest, AxisPercentagesHaveTwoDecimalsWhateverThePricesCarry) {
    for (int type : {1, 0}) {
        SCOPED_TRACE(type == 1 ? "portrait" : "landscape");
        Stock hk;
        hk.market = 5;
        hk.type = 257;
        auto rep = fsReply(hk, {{930, 10.00, 100, 10.00}, {931, 10.00, 100, 10.00}});
        auto* d = rep->mutable_details_data();
        d->set_nzrsp(word(10.000, 3));
        d->set_nzgcj(word(10.403, 3));
        d->set_nzdcj(word(9.980, 3));
        for (auto& p : *rep->mutable_timedivision_data()->mutable_data_arr()) p.set_ncjjj(word(10.100, 3));
        auto* high = &rep->mutable_timedivision_data()->mutable_data_arr()->at(0);
        auto* low = &rep->mutable_timedivision_data()->mutable_data_arr()->at(1);
        high->set_nzjcj(word(10.403, 3));
        low->set_nzjcj(word(9.980, 3));
        auto view = chart(type, {0, 0, 300, 296});
        view->setBasefsData(rep);
        EXPECT_EQ(label(*view, 1001)->text(), "10.403");
        EXPECT_EQ(label(*view, 4001)->text(), type == 1 ? "+4.03%" : "4.03%");
        EXPECT_EQ(label(*view, 4005)->text(), "-4.03%");
    }
}

TEST_F(FSViewTest, PointsPastTheDayAreIgnored) {
    auto view = portrait();
    view->setBasefsData(fsReply({}, minutes(250)));
    auto price = strokesIn(shapes(*drawnBy(*view)), "FSKLine_Color_FSCJJGLine");
    ASSERT_EQ(price.size(), 1u);
    ASSERT_EQ(price[0].points.size(), 243u);
    const Rect& c = view->fsChartRect();
    EXPECT_NEAR(price[0].points.back().x, c.size.width, 1e-9); // point 242 on the right edge
}

TEST_F(FSViewTest, VolumeColumnsFallOnlyWhenThePriceFellAndCompareWholeVolumes) {
    auto view = portrait();
    view->setBasefsData(fsReply({}, sampleDay()));
    auto drawn = shapes(*drawnBy(*view));
    std::vector<Shape> columns;
    for (const auto& sh : drawn)
        if (sh.op == "fillRect") columns.push_back(sh);
    ASSERT_EQ(columns.size(), 5u);
    const Color up = *UQ_SkinCollector::colorCollector("HangQing_Color_ZDZUp")->uq_color();
    const Color down = *UQ_SkinCollector::colorCollector("HangQing_Color_ZDZDown")->uq_color();
    const bool falls[] = {false, false, true, false, false}; // equal to the previous close counts as rising
    for (size_t i = 0; i < 5; ++i) EXPECT_TRUE(columns[i].filledIn(falls[i] ? down : up)) << i;
    const double Gv = view->volChartRect().size.height - 2 * view->padWidth();
    EXPECT_NEAR(columns[4].rect.size.height, Gv, 1e-9);     // the largest volume
    EXPECT_NEAR(columns[2].rect.size.height, Gv / 6, 1e-6); // 50 of 300
    EXPECT_EQ(label(*view, 3001)->text(), "300");
    EXPECT_EQ(label(*view, 3003)->text(), "0");
    EXPECT_TRUE(label(*view, 3002)->hidden());

    // A largest volume sent in 万 against a minute's volume without a unit.
    auto mixed = portrait();
    mixed->setBasefsData(fsReply({}, {{930, 10.00, 8000, 10.00}}, volumeWord(12000, 1, 2)));
    drawn = shapes(*drawnBy(*mixed));
    for (const auto& sh : drawn) {
        if (sh.op == "fillRect") {
            EXPECT_NEAR(sh.rect.size.height, Gv * 8000 / 12000, 1e-3);
        }
    }
}

TEST_F(FSViewTest, TheGridHasADashedMiddleLine) {
    auto view = portrait();
    auto context = drawnBy(*view);
    int dashed = 0, strokes = 0;
    for (const auto& line : context->lines("strokePath")) {
        ++strokes;
        if (line.find("dash=0 [2, 2]") != std::string::npos) {
            ++dashed;
            EXPECT_NE(line.find("stroke=" + colorOf("FSKLine_Color_FSHorMiddLine")), std::string::npos) << line;
            EXPECT_NE(line.find("width=1"), std::string::npos) << line;
        }
    }
    EXPECT_EQ(dashed, 1);
    EXPECT_EQ(strokes, (5 + 1 + 2) + (3 + 5)); // the price grid with its middle line, the volume grid
}

TEST_F(FSViewTest, ASkinSwitchRecoloursBoundLabelsAtOnceAndDrawnColoursOnTheNextDraw) {
    auto view = portrait();
    view->setBasefsData(fsReply({}, sampleDay()));
    auto dayLines = drawnBy(*view)->lines("strokePath");
    const std::string dayLabel = label(*view, 1001)->textColor().description();
    setStyle("NIGHT");
    EXPECT_EQ(label(*view, 1001)->textColor().description(), colorOf("HangQing_Detail_KlineFenShiData_color_high"));
    EXPECT_NE(label(*view, 1001)->textColor().description(), dayLabel);
    auto nightLines = drawnBy(*view)->lines("strokePath");
    EXPECT_NE(nightLines.front(), dayLines.front());
    EXPECT_NE(nightLines.front().find("stroke=" + colorOf("FSKLine_Color_FSTableLine")), std::string::npos);
}

// --- Touches -----------------------------------------------------------------------------------------------------

namespace {

class FSTouchTest : public FSViewTest {
protected:
    void SetUp() override {
        FSViewTest::SetUp();
        clock.setLocal(2026, 3, 2, 10, 30, 0);
    }
    std::shared_ptr<NUV_FSView> show(int type, Rect frame) {
        window = ui::Window::create();
        window->makeKeyAndVisible();
        auto view = chart(type, frame);
        view->fsViewDelegate = host;
        window->addSubview(view);
        platform::RunLoop::main().runOnce();
        return view;
    }
    void TearDown() override {
        if (window) window->setHidden(true);
    }
    // The x of a point's column start on the landscape chart, plus half a column.
    static double columnX(const NUV_FSView& view, int64_t index) {
        const double x0 = view.volChartRect().origin.x + view.leftTextWidth();
        const double step = (view.volChartRect().size.width - x0 - view.leftTextWidth()) / 242;
        return x0 + (double(index) + 0.5) * step;
    }
    platform::TestClock clock;
    std::shared_ptr<ui::Window> window;
    std::shared_ptr<Host> host = std::make_shared<Host>();
};

Stock landscapeStock() {
    Stock s;
    s.high = 10.50;
    s.low = 9.50;
    return s;
}

std::shared_ptr<protobuf::stock_united_rep> hundredPoints() {
    auto points = minutes(100);
    points[50].time = 1305;
    return fsReply(landscapeStock(), points);
}

} // namespace

TEST_F(FSTouchTest, ALongPressSelectsThePointOfItsColumnAndShowsTheCrossLine) {
    ui::ScopedScreenProfile screen(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    auto view = show(0, {0, 20, 667, 300});
    view->setBasefsData(hundredPoints());
    view->setNeedsDisplay();
    platform::RunLoop::main().runOnce();

    auto finger = ui::drive::HoldingFinger::press(*view, {columnX(*view, 10), 60});
    finger->hold(clock, 0.3);
    ASSERT_TRUE(view->crossLineShown());
    EXPECT_EQ(view->nTouchFSIndext, 10);
    ASSERT_EQ(host->selections.size(), 1u);
    EXPECT_EQ(host->selections[0], (std::pair<int64_t, bool>{10, true}));
    EXPECT_FALSE(view->label_jj_->hidden());
    EXPECT_EQ(view->label_jj_->text(), NUV_LocalizedText("HQ_FSKLineHor_JJ") + ": 10.05");
    // The whole read-out fits its fixed frame.
    EXPECT_LE(NUV_Manage::nuv_stringSize(view->label_jj_->text(), view->label_jj_->fontForDrawing()).width,
              view->label_jj_->frame().size.width);
    EXPECT_EQ(label(*view, 5003)->text(), "09:40");

    // Moving follows the columns; past the last point the last one stays selected.
    finger->moveTo({columnX(*view, 50), 60});
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(view->nTouchFSIndext, 50);
    EXPECT_EQ(label(*view, 5003)->text(), "13:05");
    finger->moveTo({columnX(*view, 200), 60});
    EXPECT_EQ(view->nTouchFSIndext, 99);

    // At y = 5 the labels read the top of the cross line's own range: the day's high and low (10.50 and 9.50)
    // against averages that stay inside them.
    finger->moveTo({columnX(*view, 0), 5});
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(view->nTouchFSIndext, 0);
    EXPECT_EQ(label(*view, 5003)->text(), "09:30");
    EXPECT_EQ(label(*view, 5001)->text(), "10.50");
    EXPECT_EQ(label(*view, 5002)->text(), "5.00%");
    EXPECT_DOUBLE_EQ(label(*view, 5001)->frame().origin.x, view->fsChartRect().origin.x + view->leftTextWidth());
    EXPECT_DOUBLE_EQ(label(*view, 5001)->center().y, 5);

    // The line hides five seconds after the finger lifts.
    finger->lift();
    EXPECT_TRUE(view->hideCountdownRunning());
    clock.advance(4.9);
    EXPECT_TRUE(view->crossLineShown());
    clock.advance(0.2);
    EXPECT_FALSE(view->crossLineShown());
    EXPECT_EQ(host->selections.back(), (std::pair<int64_t, bool>{-1, false}));
    EXPECT_EQ(view->nTouchFSIndext, -1);
    EXPECT_FALSE(view->touchFSData);
    EXPECT_TRUE(view->label_jj_->hidden());
    EXPECT_FALSE(view->viewWithTag(5001));
    EXPECT_FALSE(view->viewWithTag(5003));
}

TEST_F(FSTouchTest, ANewTouchHidesTheLineAtOnceAndOnlyOneCountdownRuns) {
    ui::ScopedScreenProfile screen(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    auto view = show(0, {0, 20, 667, 300});
    view->setBasefsData(hundredPoints());
    {
        auto finger = ui::drive::HoldingFinger::press(*view, {columnX(*view, 20), 60});
        finger->hold(clock, 0.3);
    }
    ASSERT_TRUE(view->crossLineShown());
    clock.advance(3);
    {
        // A second press: the touch hides the line at once, the press shows it again.
        auto finger = ui::drive::HoldingFinger::press(*view, {columnX(*view, 30), 60});
        EXPECT_FALSE(view->crossLineShown());
        EXPECT_EQ(host->selections.back(), (std::pair<int64_t, bool>{-1, false}));
        finger->hold(clock, 0.3);
        EXPECT_TRUE(view->crossLineShown());
        // Held: no countdown.
        clock.advance(10);
        EXPECT_TRUE(view->crossLineShown());
    }
    // Five seconds from this lift, not sooner.
    clock.advance(4.5);
    EXPECT_TRUE(view->crossLineShown());
    clock.advance(0.6);
    EXPECT_FALSE(view->crossLineShown());
    EXPECT_EQ(platform::RunLoop::main().scheduledTimerCount(), 0u);
}

TEST_F(FSTouchTest, ANewerReplyWithFewerPointsHidesTheHeldLine) {
    ui::ScopedScreenProfile screen(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    auto view = show(0, {0, 20, 667, 300});
    view->setBasefsData(hundredPoints());
    auto finger = ui::drive::HoldingFinger::press(*view, {columnX(*view, 80), 60});
    finger->hold(clock, 0.3);
    ASSERT_EQ(view->nTouchFSIndext, 80);

    // More points keep it, now reading the new reply.
    auto longer = fsReply(landscapeStock(), minutes(120));
    view->setBasefsData(longer);
    EXPECT_TRUE(view->crossLineShown());
    EXPECT_EQ(view->touchFSData.get(), &longer->timedivision_data().data_arr(80));

    view->setBasefsData(fsReply(landscapeStock(), minutes(50)));
    view->setNeedsDisplay();
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(view->crossLineShown());
    EXPECT_EQ(host->selections.back(), (std::pair<int64_t, bool>{-1, false}));
    EXPECT_TRUE(view->label_jj_->hidden());
    // A move outside the grid part finds nothing to show.
    finger->moveTo({columnX(*view, 40), 290});
    EXPECT_FALSE(view->crossLineShown());
    EXPECT_TRUE(view->label_jj_->hidden());
}

TEST_F(FSTouchTest, WithoutAHostTheCrossLineShowsWithoutItsReadOut) {
    ui::ScopedScreenProfile screen(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    auto view = show(0, {0, 20, 667, 300});
    view->fsViewDelegate.reset();
    view->setBasefsData(hundredPoints());
    auto finger = ui::drive::HoldingFinger::press(*view, {columnX(*view, 10), 60});
    finger->hold(clock, 0.3);
    EXPECT_TRUE(view->crossLineShown());
    EXPECT_TRUE(view->label_jj_->hidden());
    EXPECT_TRUE(host->selections.empty());
}

TEST_F(FSTouchTest, ADoubleTapOnTheLandscapeChartAsksForPortrait) {
    auto view = show(0, {0, 20, 375, 300});
    ASSERT_TRUE(ui::drive::tap(*view, 2));
    ASSERT_EQ(host->taps.size(), 1u);
    EXPECT_EQ(host->taps[0], (std::pair<int, bool>{1, true}));
}

TEST_F(FSTouchTest, ThePortraitChartAsksForLandscapeOnEveryFinishedTouchAndNeverShowsACrossLine) {
    auto view = show(1, {0, 20, 197, 296});
    view->setBasefsData(fsReply({}, minutes(100)));
    ASSERT_TRUE(ui::drive::tap(*view));
    auto finger = ui::drive::HoldingFinger::press(*view, {100, 60});
    finger->hold(clock, 1);
    EXPECT_FALSE(view->crossLineShown());
    finger->lift();
    ASSERT_EQ(host->taps.size(), 2u);
    EXPECT_EQ(host->taps[0], (std::pair<int, bool>{0, true}));
    EXPECT_EQ(host->taps[1], (std::pair<int, bool>{0, true}));
    EXPECT_TRUE(host->selections.empty());
    EXPECT_TRUE(view->gestureRecognizers().empty());
}

TEST_F(FSTouchTest, TheCountdownEndsWithTheView) {
    ui::ScopedScreenProfile screen(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
    auto view = show(0, {0, 20, 667, 300});
    view->setBasefsData(hundredPoints());
    {
        auto finger = ui::drive::HoldingFinger::press(*view, {columnX(*view, 10), 60});
        finger->hold(clock, 0.3);
    }
    ASSERT_TRUE(view->hideCountdownRunning());
    view->removeFromSuperview();
    view.reset();
    EXPECT_EQ(platform::RunLoop::main().scheduledTimerCount(), 0u);
    clock.advance(6);
}
