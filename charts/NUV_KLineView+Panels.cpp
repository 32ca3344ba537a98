// The indicator panel under the K-line chart: volume columns with their averages, or the lines (MACD also its bars)
// of one indicator, with the title row above the panel and its two scale labels.
#include "charts/NUV_KLineView.h"

#include "charts/CandleColors.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/ui/Label.h"
#include "quote.pb.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {

// The panel's lines take the same colour keys as the first three moving averages, which
// calculateCustomMA() builds as "FSKLine_Color_CustomKLine" plus a number from 1 up.
constexpr const char* kL1 = "FSKLine_Color_CustomKLine1";
constexpr const char* kL2 = "FSKLine_Color_CustomKLine2";
constexpr const char* kL3 = "FSKLine_Color_CustomKLine3";
constexpr const char* kF = "FSKLine_ZhiBiao_FontColor";
constexpr const char* kG = "HangQing_Color_KLineTechGray";

} // namespace

// ---- bars and lines that may leave the panel ----

void NUV_KLineView::drawMACDLine(const std::vector<NFloatValue>& values, int64_t count, int64_t start,
                                 const std::optional<platform::Color>& color, const platform::Rect& rect,
                                 NFloatValue max, NFloatValue min, int64_t showing, int64_t mode,
                                 platform::GraphicsContext& context) {
    // Goes to drawSeries() with its flag set to true; drawLinePanel() passes mode 1 for the third
    // MACD series, the bars, and 0 for the two lines.
    drawSeries(values, count, start, color, rect, max, min, showing, mode, true, context);
}

// ---- shared steps ----

// Runs the batch and gathers the slots of the bars from pos_ (VR: the visible bars only) into the work arrays.
int64_t NUV_KLineView::panelSeries(bool vrWindow, size_t slots, bool needThree) {
    // pos_ is -1 until a reply has given it a window. The loop below indexes bars from it and
    // setTech() takes it as the first bar of the range, so it is raised to 0 before the batch
    // runs.
    if (pos_ < 0) pos_ = 0;
    // The batch fills the slots read below and sets maxTech_ and minTech_, which callers use as
    // the scale. VR passes pos_ because its window ends at from + numberOfShowing(); the others
    // are computed from bar 0 on.
    calculateTechValueFromIndex(vrWindow ? pos_ : 0, nKLineCount_ - 1);
    array_MA1.clear();
    array_MA2.clear();
    array_MA3.clear();
    // With 500 bars, pos_ at 400 and 60 showing, VR gathers bars 400 to 459, while the other
    // indicators gather 400 to 499, past the right edge of the chart.
    const int64_t end = vrWindow ? std::min(pos_ + numberOfShowing(), nKLineCount_) : nKLineCount_;
    for (int64_t i = pos_; i < end; ++i) {
        const auto values = fTechArray(i);
        // Skipping the whole bar, not just its absent slots, keeps the three arrays equal in
        // length.
        if (needThree && values.size() < 3) continue;
        // The slots limit leaves out the filler third value that WR and DMA store: they ask for
        // two series, so array_MA3 stays empty.
        for (size_t k = 0; k < values.size() && k < slots; ++k)
            (k == 0 ? array_MA1 : k == 1 ? array_MA2 : array_MA3).push_back(values[k]);
    }
    // A pos_ beyond the end gives 0, not a negative count.
    return std::max<int64_t>(end - pos_, 0);
}

// Writes the row in one of two ways. With the cross line up it is attributed text, each value in
// the colour of its line; at rest it is plain text in the kF colour, and titleWithValues, titleKey
// and values are ignored.
void NUV_KLineView::drawPanelTitle(const std::string& title, const std::string& titleWithValues,
                                   const std::string& titleKey,
                                   const std::vector<std::pair<std::string, std::string>>& values) {
    if (bShowCrossLine_) {
        platform::AttributedString attributed;
        auto add = [&](const std::string& text, const std::string& key) {
            platform::TextAttributes attributes;
            // Each run carries the label's own font, so that the row keeps its type size when it
            // switches between plain and attributed text.
            attributes.font = label_ZbLabel_->font();
            attributes.foregroundColor = UQ_SkinCollector::currentColor(key);
            attributed.append(text, attributes);
        };
        add(titleWithValues, titleKey);
        for (const auto& [value, key] : values) add(value, key);
        label_ZbLabel_->setAttributedText(attributed);
    } else {
        label_ZbLabel_->setText(title);
        if (auto c = UQ_SkinCollector::currentColor(kF)) label_ZbLabel_->setTextColor(*c);
    }
}

// Prints the range the batch left in maxTech_ and minTech_, so it has to come after panelSeries()
// in the same drawing pass.
void NUV_KLineView::setScaleLabels(bool twoDecimalsOnly) {
    if (twoDecimalsOnly) {
        label_VOLValue1_->setText(platform::text::format("%.2f", double(maxTech_.fValue)));
        label_VOLValue2_->setText(platform::text::format("%.2f", double(minTech_.fValue)));
    } else {
        label_VOLValue1_->setText(maxTech_.toString());
        label_VOLValue2_->setText(minTech_.toString());
    }
}

// ---- volume ----

void NUV_KLineView::drawVol(platform::GraphicsContext& context) {
    // Draws one column per visible bar, scaled against maxCJL_ from calculateParam(), then the two
    // averages over the columns, then the title row and the scale labels. It works from
    // volKlineRep and does not run the indicator batch.
    const int64_t n = numberOfShowing();
    const platform::Rect& r = volChartRect_;
    const double W = getItemWidth();
    auto volBar = [this](int64_t i) -> const protobuf::stock_kline_data* {
        if (!volKlineRep || i < 0 || i >= volKlineRep->kline_data_arr_size()) return nullptr;
        return &volKlineRep->kline_data_arr(int(i));
    };
    if (pos_ < 0) pos_ = 0;
    // maxCJL_ divides every column height below. It is 0 when calculateParam() has found no bars,
    // so nothing is drawn while there are columns that would need it.
    if (maxCJL_.fValue == 0 && pos_ < nKLineCount_ && n > 0) return;
    context.setLineWidth(1);
    array_MA1.clear();
    array_MA2.clear();
    const CandleColors& colors = candleColors();
    // Columns a slot apart never share a pixel: one path per colour and kind, each drawn once. Lines narrower
    // than a slot overlap and keep a stroke each.
    platform::Path hollow, filled;
    if (W > 1) {
        const size_t shown = size_t(std::max<int64_t>(0, std::min(n, nKLineCount_ - pos_)));
        hollow.reserve(shown * 5);
        filled.reserve(shown * 5);
    }
    for (int64_t i = pos_; i < pos_ + n && i < nKLineCount_; ++i) {
        const auto* b = volBar(i);
        if (!b) continue;
        const double X = r.minX() + W * double(i - pos_);
        const NFloatValue volume = NFloatValue::word(b->ncjss());
        // y grows downwards, so the height is taken off the bottom edge: a volume of 25 against a
        // maximum of 100 in a panel 60 high puts the top 15 above maxY.
        const double top = r.maxY() - r.size.height * double(volume.fValue / maxCJL_.fValue);
        const NFloatValue close = NFloatValue::word(b->nclose()), open = NFloatValue::word(b->nopen());
        const int64_t cmp = NFloatValue::compare(close, open);
        // A column without change takes the rising colour.
        if (W > 1) {
            // Both kinds paint the same width. With W = 6 the fill runs from X + 0.5 to X + 5.5;
            // the outline runs from X + 1 to X + 5, and its stroke of width 1 reaches half a point
            // further on each side.
            if (cmp < 0)
                filled.addRect({X + 0.5, top, W - 1, r.maxY() - top});
            else
                hollow.addRect({X + 1, top, W - 2, r.maxY() - top});
        } else {
            if (const auto& color = colors.bySign(cmp == 0 ? 1 : cmp)) context.setStrokeColor(*color);
            context.beginPath();
            context.moveTo({X, top});
            context.lineTo({X, r.maxY()});
            context.strokePath();
        }
        // The averages are the reply's own words and not techSlots_, whose values setTech()
        // replaces once a computed indicator has been shown.
        for (int k = 0; k < b->ntech_size() && k < 2; ++k)
            (k == 0 ? array_MA1 : array_MA2).push_back(NFloatValue::word(b->ntech(k)));
    }
    if (!hollow.empty()) {
        if (colors.rise) context.setStrokeColor(*colors.rise);
        context.beginPath();
        context.adoptPath(std::move(hollow));
        context.strokePath();
    }
    if (!filled.empty()) {
        if (colors.fall) context.setFillColor(*colors.fall);
        context.beginPath();
        context.adoptPath(std::move(filled));
        context.fillPath();
    }
    // The number of bars on screen, less than n when the reply ends early: pos_ 95, n 60 and 100
    // bars give 5.
    const int64_t count = std::min(pos_ + n, nKLineCount_) - pos_;
    // The averages are scaled from zero to maxCJL_ like the columns, so that both can be read
    // against the same labels.
    drawChartLine(array_MA1, count, 0, UQ_SkinCollector::currentColor(kL2), r, maxCJL_, NFloatValue{}, n, 0, context);
    drawChartLine(array_MA2, count, 0, UQ_SkinCollector::currentColor(kL3), r, maxCJL_, NFloatValue{}, n, 0, context);

    if (bShowCrossLine_) {
        // nCrossIndex_ counts slots from pos_. A slot to the right of the last bar has no data, so
        // the newest bar's values are shown for it.
        const auto* b = pos_ + nCrossIndex_ < nKLineCount_ ? volBar(pos_ + nCrossIndex_) : volBar(nKLineCount_ - 1);
        if (b) {
            const std::string unit = NUV_LocalizedText(bIsHK ? "HQ_GGXQ_Unit_gu" : "HQ_GGXQ_Unit_Shou");
            // A bar that comes without this average shows "0".
            auto slot = [&](int k) {
                return k < b->ntech_size() ? NFloatValue::word(b->ntech(k)).toString() : std::string("0");
            };
            drawPanelTitle("VOL(5,10)", "VOL(5,10):", kF,
                           {{" " + NFloatValue::word(b->ncjss()).toString() + unit, kL1},
                            {" MAVOL5:" + slot(0), kL2},
                            {" MAVOL10:" + slot(1), kL3}});
        }
    } else {
        drawPanelTitle("VOL(5,10)", "", kF, {});
    }
    label_VOLValue1_->setText(maxCJL_.toString());
    label_VOLValue2_->setText("0");
}

// These four have no case of their own in calculateTechValueFromIndex(), so the panel shows the
// volume columns under the VOL title.
void NUV_KLineView::drawDMI(platform::GraphicsContext& context) { drawVol(context); }
void NUV_KLineView::drawBOLL(platform::GraphicsContext& context) { drawVol(context); }
void NUV_KLineView::drawRSI(platform::GraphicsContext& context) { drawVol(context); }
void NUV_KLineView::drawSAR(platform::GraphicsContext& context) { drawVol(context); }

// ---- the computed indicators ----

struct NUV_KLineView::PanelLines {
    // The draw methods below fill this struct by position in braces, so the order of the fields
    // must stay in step with them.
    const char* title;                                       // at rest
    const char* titleWithValues;                             // before the values while the cross line shows
    const char* titleKey;                                    // its colour
    // The length also decides how many slots panelSeries() gathers. drawLinePanel() has three work
    // arrays, which makes three the upper limit.
    std::vector<std::pair<const char*, const char*>> series; // value prefix and line colour, slot by slot
    bool vrWindow = false;  // VR: the batch from pos_, the visible bars only, values as "%0.2f"
    bool needThree = false; // KDJ: only bars with all three slots
    bool bars = false;      // MACD: lines and bars that may leave the panel, the third series as bars
};

// Shared course of the computed indicators: gather, draw the series, write the title row, then the
// labels. The differences between the indicators lie in the PanelLines alone.
void NUV_KLineView::drawLinePanel(const PanelLines& panel, platform::GraphicsContext& context) {
    // Has to come first: it refreshes the range by which the lines are scaled and which the labels
    // print.
    const int64_t count = panelSeries(panel.vrWindow, panel.series.size(), panel.needThree);
    const int64_t n = numberOfShowing();
    const std::vector<NFloatValue>* arrays[3] = {&array_MA1, &array_MA2, &array_MA3};
    for (size_t k = 0; k < panel.series.size() && k < 3; ++k) {
        const auto color = UQ_SkinCollector::currentColor(panel.series[k].second);
        if (panel.bars)
            drawMACDLine(*arrays[k], count, 0, color, volChartRect_, maxTech_, minTech_, n, k == 2 ? 1 : 0, context);
        else
            drawChartLine(*arrays[k], count, 0, color, volChartRect_, maxTech_, minTech_, n, 0, context);
    }
    if (bShowCrossLine_) {
        const int64_t index = pos_ + nCrossIndex_ < nKLineCount_ ? pos_ + nCrossIndex_ : nKLineCount_ - 1;
        // Read from the slots and not from the work arrays: the newest bar, used past the end, may
        // lie outside the run VR gathered. The batch keeps that bar's VR values current for this
        // case.
        const auto values = fTechArray(index);
        std::vector<std::pair<std::string, std::string>> texts;
        for (size_t k = 0; k < panel.series.size(); ++k) {
            std::string value = "0";
            if (k < values.size())
                value =
                    panel.vrWindow ? platform::text::format("%0.2f", double(values[k].fValue)) : values[k].toString();
            texts.emplace_back(panel.series[k].first + value, panel.series[k].second);
        }
        drawPanelTitle(panel.title, panel.titleWithValues, panel.titleKey, texts);
    } else {
        drawPanelTitle(panel.title, "", kF, {});
    }
    setScaleLabels(panel.vrWindow);
}

void NUV_KLineView::drawMACD(platform::GraphicsContext& context) {
    drawLinePanel(
        {"MACD(12,26,9)", "MACD(12,26,9): ", kF, {{"DIF:", kL1}, {" DEA:", kL2}, {" MACD:", kL3}}, false, false, true},
        context);
}

void NUV_KLineView::drawWR(platform::GraphicsContext& context) {
    drawLinePanel({"WR(10,6)", "WR(10,6):", kG, {{" WR1:", kL1}, {" WR2:", kL2}}}, context);
}

// The second flag is needThree: a bar whose slots are not all filled adds no point to K, D or J.
void NUV_KLineView::drawKDJ(platform::GraphicsContext& context) {
    drawLinePanel({"KDJ(9,3,3)", "KDJ(9,3,3):", kF, {{"K:", kL1}, {" D:", kL2}, {" J:", kL3}}, false, true}, context);
}

void NUV_KLineView::drawOBV(platform::GraphicsContext& context) {
    drawLinePanel({"OBV(30)", "OBV(30):", kG, {{" OBV:", kL1}, {" MOBV:", kL2}}}, context);
}

void NUV_KLineView::drawDMA(platform::GraphicsContext& context) {
    drawLinePanel({"DMA(10,50,10)", "DMA(10,50,10):", kG, {{" DIF:", kL1}, {" AMA:", kL2}}}, context);
}

// The flag is vrWindow: it limits both the batch and the gathering to the visible bars and prints
// values and scale with two decimals.
void NUV_KLineView::drawVR(platform::GraphicsContext& context) {
    drawLinePanel({"VR(26,6)", "VR(26,6):", kG, {{" VR:", kL1}, {" MAVR:", kL2}}, true}, context);
}

// The batch stores CR, ma10 and ma20 in the three slots; the row shows the latter two as MA1 and
// MA2.
void NUV_KLineView::drawCR(platform::GraphicsContext& context) {
    drawLinePanel({"CR(26,10,20,40,62)", "CR(26,10,20,40,62):", kG, {{" CR:", kL1}, {" MA1:", kL2}, {" MA2:", kL3}}},
                  context);
}
