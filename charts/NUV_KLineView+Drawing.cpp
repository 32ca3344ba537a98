// The painting of the K-line chart outside the indicator panel: grid, candles, moving-average lines and their
// value row, axis values, the cross line with its boxes, and the date row with the two buttons.
#include "charts/NUV_KLineView.h"

#include "charts/CandleColors.h"
#include "charts/ChartAxisLabel.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIButton+UQ_AdjustImagePosition.h"
#include "me/ma_settings/NUV_MALineSetModel.h"
#include "me/ma_settings/NUV_SystemSetManager.h"
#include "platform/core/Text.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Path.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "quote.pb.h"
#include "skin/NUV_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIView+NUV_Category.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {
std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

platform::Font font(double size) { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", size); }

// A label bound to the same key and showing its colour keeps its binding: binding it again would only draw the
// same text once more (a bound colour follows every skin switch by itself).
void bindTextColor(platform::ui::Label& label, const std::shared_ptr<UQ_SkinCollector>& collector) {
    const auto bound = UQ_Skin::uq_textColorCollector(label);
    // Only plain key bindings can be compared. A dictionary or a block on either side counts as
    // different and leads to a new binding.
    const bool sameKey = bound && collector && bound->collectorKey() &&
                         bound->collectorKey() == collector->collectorKey() &&
                         bound->resolverType == collector->resolverType && !bound->collectorDictionary() &&
                         !collector->collectorDictionary() && !bound->resolverBlock && !collector->resolverBlock &&
                         !bound->renderBlock && !collector->renderBlock;
    // The shown colour is compared too, because a colour set directly on the label would leave the
    // old binding in place but no longer visible. Black stands for a key without a colour.
    if (sameKey && label.textColor() == bound->uq_color().value_or(platform::Color::blackColor())) return;
    UQ_Skin::setUq_textColorCollector(label, collector);
}

// The periods whose bars need a time beside the date. The landscape header's showTime() lists the
// same four codes, so a new minute period has to be added in both places.
bool isMinuteType(int64_t type) { return type == 257 || type == 259 || type == 262 || type == 268; }

} // namespace

// Meant to run once, as every call adds new subviews. The labels start without frames or text;
// colours given here are only initial for the two axis columns, which drawKLine() rebinds by
// value. The two buttons are added last and so lie above the labels.
void NUV_KLineView::createYValueLabels() {
    using NUV_Category::nuv_createLable;
    using platform::TextAlignment;
    auto make = [this](double size, const std::optional<platform::Color>& color, TextAlignment alignment) {
        auto label = nuv_createLable({}, "", alignment, font(size), color, std::nullopt);
        addSubview(label);
        return label;
    };
    const auto rise = UQ_SkinCollector::currentColor("HangQing_Color_ZDZUp");
    for (auto& label : label_KLineValue_) label = make(11, rise, TextAlignment::Left);
    for (auto& label : rightlabel_KLineValue_) label = make(11, rise, TextAlignment::Left);
    const auto bottom = UQ_SkinCollector::currentColor("HangQing_Line_BottomDataColor");
    label_VOLValue1_ = make(12, bottom, TextAlignment::Left);
    label_VOLValue2_ = make(12, bottom, TextAlignment::Left);
    label_VOLValue2_->setHidden(true);
    const auto cross = UQ_SkinCollector::currentColor("FSKLine_crossNum_Color");
    label_CrossLineLeft = make(12, cross, TextAlignment::Left);
    label_CrossLineRight = make(12, cross, TextAlignment::Right);
    label_CrossLineBottom = make(12, cross, TextAlignment::Center);
    label_CrossLineLeft->setHidden(true);
    label_ZbLabel_ = make(12, std::nullopt, TextAlignment::Left);
    addSubview(JXSeletcButton());
    addSubview(FQButton());
}

// Covers the volume values and the left price column, but not the right percentage column.
void NUV_KLineView::backInPlotLabels() {
    for (auto* label : {label_VOLValue1_.get(), label_VOLValue2_.get()})
        chart_axis::standOnChartBackground(*label, *this);
    for (const auto& label : label_KLineValue_) chart_axis::standOnChartBackground(*label, *this);
}

platform::Size NUV_KLineView::sizeWithText(const std::string& text, const platform::Font& textFont) const {
    // Measured on one line: a box 10 points high holds no line of an 11-point font, so the row could not advance.
    return NUV_Manage::nuv_stringSize(text, textFont);
}

// The resolved colours are cached per skin, so a draw does not look them up for each candle. A
// skin switch is noticed at the next call, which rebuilds the set; a reference kept from before
// that call must not be used afterwards.
const CandleColors& NUV_KLineView::candleColors() {
    if (!candleColors_ || candleColors_->skinType != NUV_Skin::skinType()) candleColors_.emplace();
    return *candleColors_;
}

// ---- the shared polyline ----

void NUV_KLineView::drawChartLine(const std::vector<NFloatValue>& values, int64_t count, int64_t start,
                                  const std::optional<platform::Color>& color, const platform::Rect& rect,
                                  NFloatValue max, NFloatValue min, int64_t showing, int64_t mode,
                                  platform::GraphicsContext& context) {
    drawSeries(values, count, start, color, rect, max, min, showing, mode, false, context);
}

// Draws one series into an area, as a polyline in mode 0 or as bars from the zero line in mode 1.
// The start is the index of the value in the first slot and must not be negative. The count limits
// the absolute index, not the number drawn: start 80, count 100 and 50 slots give 20 points.
void NUV_KLineView::drawSeries(const std::vector<NFloatValue>& values, int64_t count, int64_t start,
                               const std::optional<platform::Color>& color, const platform::Rect& rect, NFloatValue max,
                               NFloatValue min, int64_t showing, int64_t mode, bool xOnly,
                               platform::GraphicsContext& context) {
    // Requires the maximum to lie above the minimum, since the range is a divisor below.
    if (values.empty() || showing < 1 || NFloatValue::compare(max, min) < 1) return;
    if (mode != 0 && mode != 1) return;
    const float range = max.fValue - min.fValue;
    const double W = getItemWidth();
    // The maximum lands on the top edge and the minimum on the bottom. On a scale of 10 to 20 over
    // 100 points, 15 lies 50 points below the top.
    auto y = [&](float v) { return rect.maxY() - rect.size.height * double((v - min.fValue) / range); };
    // The chart's own lines keep to the area, edges included. On the MACD panel the previous point must lie
    // strictly inside, and the point drawn is tested on x only: the layer's bounds cut what reaches above or below.
    auto inside = [&](double X, double Y) {
        if (xOnly) return X > rect.minX() && X < rect.maxX() && Y > rect.minY() && Y < rect.maxY();
        return X >= rect.minX() && X <= rect.maxX() && Y >= rect.minY() && Y <= rect.maxY();
    };
    auto drawable = [&](double X, double Y) { return xOnly ? X > rect.minX() && X < rect.maxX() : inside(X, Y); };
    context.setLineWidth(1);
    if (color) {
        context.setFillColor(*color);
        context.setStrokeColor(*color);
    }
    const int64_t n = int64_t(values.size());
    // The previous point starts out as the first value's own position, so the first step has
    // something to test against.
    double px = rect.minX() + W / 2, py = start < n ? y(values[size_t(start)].fValue) : 0;
    // Bars lie a slot apart and take one path per colour, each stroked once. Line segments keep a stroke each
    // (in one path cairo's scan converter shades their anti-aliased ends differently where they meet), recorded
    // as one call.
    platform::Path bars[2];
    std::vector<platform::Point> segments;
    if (mode == 0) segments.reserve(size_t(std::max<int64_t>(0, std::min(count, showing))) * 2);
    for (int64_t i = 0; i < count && i < showing; ++i) {
        if (start + i >= n || start + i >= count) continue;
        const double X = rect.minX() + W / 2 + W * double(i);
        const double Y = y(values[size_t(start + i)].fValue);
        // A skipped point does not become the previous point, so the next drawable one is joined
        // to the last one drawn, across the gap. The finite test must come before the point is
        // stored, or one bad value would spoil the following segment too.
        if (!std::isfinite(Y) || !drawable(X, Y)) continue;
        if (mode == 0) {
            // When start equals the scroll position, the second test is false for the first slot,
            // which has no predecessor. For a caller passing start 0, as drawKLine() does, it
            // matters only while the chart is scrolled to position 0.
            if (inside(px, py) && start < i + pos_) {
                segments.push_back({px, py});
                segments.push_back({X, Y});
            }
        } else {
            const double zero = y(0);
            // Smaller y is higher on screen, so a positive value goes to the rise path. Zero
            // itself goes to the fall path, as a line of no length.
            auto& path = bars[zero > Y ? 0 : 1];
            path.moveTo({X, zero});
            path.lineTo({X, Y});
        }
        px = X;
        py = Y;
    }
    if (!segments.empty()) context.strokeEachLine(std::move(segments));
    // A polyline ends here, having left no bars, and does not touch the candle colours.
    if (bars[0].empty() && bars[1].empty()) return;
    const CandleColors& colors = candleColors();
    for (size_t k = 0; k < 2; ++k) {
        if (bars[k].empty()) continue;
        // A skin without this colour leaves the stroke colour as it was.
        if (const auto& barColor = k == 0 ? colors.rise : colors.fall) context.setStrokeColor(*barColor);
        context.beginPath();
        context.adoptPath(std::move(bars[k]));
        context.strokePath();
    }
}

// ---- grid ----

void NUV_KLineView::drawGrid(platform::GraphicsContext& context) {
    context.setLineWidth(0.5);
    if (auto c = UQ_SkinCollector::currentColor("FSKLine_Color_KLineTableLine")) context.setStrokeColor(*c);
    context.strokeRect(kLineChartRect_);
    const platform::Rect& r = kLineChartRect_;
    // The quarter lines match the five axis values of drawKLine(), which are also a quarter of the
    // range apart; changing one division means changing the other.
    for (int k = 1; k <= 3; ++k) {
        const double y = r.minY() + r.size.height * k / 4;
        context.beginPath();
        context.moveTo({r.minX(), y});
        context.lineTo({r.maxX(), y});
        context.strokePath();
    }
    context.strokeRect(volChartRect_);
    // The box around the date row stands directly on the volume area. drawFuQuan() derives its
    // text position from the same top edge.
    context.strokeRect({fuQuanButtonRect_.minX(), volChartRect_.minY() - fuQuanButtonRect_.size.height,
                        fuQuanButtonRect_.size.width, fuQuanButtonRect_.size.height});
}

// ---- candles ----

void NUV_KLineView::drawKLine(platform::GraphicsContext& context) {
    // The scroll position is used as an index into the bars and the average lists below, so a
    // negative one is corrected in the member itself, before anything reads it.
    if (pos_ < 0) pos_ = 0;
    const platform::Rect& r = kLineChartRect_;
    const float range = maxPrice_.fValue - minPrice_.fValue;
    // A flat range maps every price to 0.
    auto y = [&](NFloatValue v) {
        if (range == 0) return 0.0;
        return r.maxY() - r.size.height * double((v.fValue - minPrice_.fValue) / range);
    };
    const int64_t n = numberOfShowing();
    context.setLineWidth(1);
    const CandleColors& colors = candleColors();
    // One path per colour and kind instead of a stroke per shape. Shapes within a path never share a pixel, and
    // shapes of different colours that do (a flat bar's line beside a hollow body) keep their order: hollow
    // bodies of neighbouring slots touch at their common edge, so even and odd slots take two paths; a flat bar
    // draws at once, after the bodies before it. Wicks touch only their own body.
    platform::Path hollow[2], filled, upperWicks[2], lowerWicks[2];
    // The bars left after the scroll position limit the count: position 80 of 100 bars with 50
    // slots gives 20. The outer maximum keeps a position past the end from turning into a huge
    // reserve.
    const size_t shown = size_t(std::max<int64_t>(0, std::min(n, nKLineCount_ - pos_)));
    for (auto& path : hollow) path.reserve(shown / 2 * 5 + 5);
    filled.reserve(shown * 5);
    for (auto* wicks : {upperWicks, lowerWicks})
        for (size_t k = 0; k < 2; ++k) wicks[k].reserve(shown * 2);
    // Paints the bodies gathered so far and empties their paths. The explicit reset matters
    // because a path that was moved from is filled again by the bars after a flat one.
    auto drawBodies = [&] {
        for (auto& path : hollow) {
            if (path.empty()) continue;
            if (colors.rise) context.setStrokeColor(*colors.rise);
            context.beginPath();
            context.adoptPath(std::move(path));
            context.strokePath();
            path = {};
        }
        if (filled.empty()) return;
        if (colors.fall) context.setFillColor(*colors.fall);
        context.beginPath();
        context.adoptPath(std::move(filled));
        context.fillPath();
        filled = {};
    };
    auto line = [&](double x0, double y0, double x1, double y1) {
        context.beginPath();
        context.moveTo({x0, y0});
        context.lineTo({x1, y1});
        context.strokePath();
    };
    for (int64_t i = pos_; i < pos_ + n && i < nKLineCount_; ++i) {
        const double x = r.minX() + double(i - pos_) * itemWidth_;
        const double c = x + itemWidth_ / 2;
        const NFloatValue low = lowOf(i), high = highOf(i), open = openOf(i), close = closeOf(i);
        const int64_t cmp = NFloatValue::compare(close, open);
        // A bar that closes at its open has no body: it gets a line across the whole slot, and a
        // vertical one if its high and low differ. Its gathered predecessors are flushed first to
        // keep the painting order.
        if (cmp == 0) {
            drawBodies();
            if (colors.flat) context.setStrokeColor(*colors.flat);
            line(x, y(open), x + itemWidth_, y(open));
            if (NFloatValue::compare(high, low) == 1) line(c, y(high), c, y(low));
            continue;
        }
        const size_t rising = cmp > 0 ? 1 : 0;
        // The higher price has the smaller y, so a rising bar's top is its close and a falling
        // bar's top is its open.
        const double top = cmp > 0 ? y(close) : y(open);
        const double bottom = cmp > 0 ? y(open) : y(close);
        // Half a point is taken off each side so that the 1-point outline stays within the slot. A
        // slot from 10 to 18 gets a body from 10.5 to 17.5, whose stroke covers exactly 10 to 18.
        const platform::Rect body{x + 0.5, top, itemWidth_ - 1, bottom - top};
        if (rising)
            hollow[(i - pos_) % 2].addRect(body);
        else
            filled.addRect(body);
        // A wick stops at the edge of the body and does not run through it, which would show
        // inside a hollow one. A bar whose high is the body's top gets no upper wick.
        if (y(high) < top) {
            upperWicks[rising].moveTo({c, y(high)});
            upperWicks[rising].lineTo({c, top});
        }
        if (y(low) > bottom) {
            lowerWicks[rising].moveTo({c, bottom});
            lowerWicks[rising].lineTo({c, y(low)});
        }
    }
    // Flushes the bodies gathered since the last flat bar, or all of them if there was none.
    drawBodies();
    for (size_t rising : {size_t(1), size_t(0)}) {
        const auto& color = rising ? colors.rise : colors.fall;
        for (auto* wicks : {&upperWicks[rising], &lowerWicks[rising]}) {
            if (wicks->empty()) continue;
            if (color) context.setStrokeColor(*color);
            context.beginPath();
            context.adoptPath(std::move(*wicks));
            context.strokePath();
        }
    }

    // Moving-average lines of the open settings.
    const auto settings = NUV_SystemSetManager::getMALineSetArray();
    // Settings, value lists and colours are matched by position. A closed setting is skipped but
    // keeps its place, so the others keep their own colours.
    for (size_t j = 0; j < settings.size() && j < array_MALines.size(); ++j) {
        if (!settings[j]->isOpen) continue;
        const auto& list = array_MALines[j];
        std::vector<NFloatValue> visible;
        // The average lists are indexed like the bars, so the visible part starts at the scroll
        // position. The copy begins at its own index 0, hence the start of 0 passed below.
        for (int64_t k = pos_; k < pos_ + n && k < int64_t(list.size()); ++k) visible.push_back(list[size_t(k)]);
        drawChartLine(visible, int64_t(visible.size()), 0, j < array_colors.size() ? array_colors[j] : std::nullopt, r,
                      maxPrice_, minPrice_, n, 0, context);
    }

    // Axis values.
    const NFloatValue step = (maxPrice_ - minPrice_).divInt(4);
    const NFloatValue prices[5] = {maxPrice_, maxPrice_ - step, maxPrice_ - step.mulInt(2), maxPrice_ - step.mulInt(3),
                                   minPrice_};
    static const char* const kPriceKeys[5] = {
        "HangQing_Detail_KlineFenShiData_color_high", "HangQing_Detail_KlineFenShiData_color_middle",
        "HangQing_Detail_KlineFenShiData_color_middle", "HangQing_Detail_KlineFenShiData_color_middle",
        "HangQing_Detail_KlineFenShiData_color_low"};
    const NFloatValue zstep = (maxZDF_ - minZDF_).divInt(4);
    const NFloatValue ratios[5] = {maxZDF_, maxZDF_ - zstep, maxZDF_ - zstep.mulInt(2), maxZDF_ - zstep.mulInt(3),
                                   minZDF_};
    for (size_t k = 0; k < 5; ++k) {
        label_KLineValue_[k]->setText(prices[k].toString());
        bindTextColor(*label_KLineValue_[k], colorKey(kPriceKeys[k]));
        // The ratios are fractions, so 0.05 is shown as 5 percent. The colour on the next line is
        // taken from the unscaled ratio, whose sign is the same.
        rightlabel_KLineValue_[k]->setText(NUV_PublicMethod::stringByAppendingPercent(ratios[k].mulInt(100).object()));
        bindTextColor(*rightlabel_KLineValue_[k], NUV_PublicMethod::getColorWithValueString(ratios[k].toString()));
    }
}

// ---- the moving-average value row ----

void NUV_KLineView::drawKLineMA(platform::GraphicsContext& context) {
    // The cross index is corrected in the member, which drawCrossLine() reads as well. With no
    // bars the first line gives -1 and the second brings it back to 0.
    if (nCrossIndex_ >= nKLineCount_) nCrossIndex_ = nKLineCount_ - 1;
    if (nCrossIndex_ <= 0) nCrossIndex_ = 0;
    double x = KLineDirect_ == 1 ? recalculateFloat(48) : jxButtomRect_.maxX() + 10;
    // The font held in fYValueFont_ must be set before a draw: this row dereferences it unless
    // KLineDirect_ is 1, and drawFuQuan() does so in both cases.
    const platform::Font rowFont = KLineDirect_ == 1 ? font(recalculateFloat(11)) : *fYValueFont_;
    const double y = kLineMARect_.minY() + (KLineDirect_ == 1 ? 5 : 1);
    // nuv_drawAtPoint() is given no context, so the one being painted is made current for the rest
    // of this method.
    platform::ScopedCurrentContext current(context);
    const auto settings = NUV_SystemSetManager::getMALineSetArray();
    for (size_t i = 0; i < settings.size() && i < array_MALines.size(); ++i) {
        if (!settings[i]->isOpen) continue;
        const auto& list = array_MALines[i];
        std::optional<NFloatValue> value;
        if (bShowCrossLine_) {
            // The cross index counts slots from the left edge, so the scroll position is added to
            // reach the bar. Without the cross line, the row shows the newest value of the whole
            // list, even when the chart is scrolled back.
            const int64_t index = pos_ + nCrossIndex_;
            if (index >= int64_t(list.size())) break;
            value = list[size_t(index)];
        } else if (!list.empty()) {
            value = list.back();
        }
        const std::string text = settings[i]->MALineNum + ":" + (value ? value->toString() : "0");
        const auto color = i < array_colors.size() ? array_colors[i] : std::nullopt;
        NUV_Manage::nuv_drawAtPoint({x, y}, rowFont, color.value_or(platform::Color::blackColor()), text);
        // Each text starts 5 points after the measured end of the one before, so measuring has to
        // use the font it was drawn in.
        x += sizeWithText(text, rowFont).width + 5;
    }
}

// ---- cross line ----

void NUV_KLineView::drawCrossLine(platform::GraphicsContext& context) {
    const int64_t index = pos_ + nCrossIndex_;
    // A held index past the bars (a newer, shorter reply) draws nothing and leaves the scroll position alone.
    if (nCrossIndex_ < 0 || nCrossIndex_ >= nKLineCount_ || index >= nKLineCount_) return;
    const platform::Rect& r = kLineChartRect_;
    // The line stands in the middle of its slot: slot 3 at a width of 8 lies 28 points from the
    // left edge.
    fCrossIndexXPos_ = r.minX() + (double(nCrossIndex_) + 0.5) * itemWidth_;
    context.setLineWidth(1);
    if (auto c = UQ_SkinCollector::currentColor("FSKLine_Color_FSHorCrossLine")) context.setStrokeColor(*c);
    context.beginPath();
    context.moveTo({fCrossIndexXPos_, r.minY()});
    // The vertical line runs through the price area, the date row and the volume area, so their
    // three heights are added up.
    context.lineTo(
        {fCrossIndexXPos_, r.minY() + r.size.height + volChartRect_.size.height + fuQuanButtonRect_.size.height});
    context.strokePath();
    context.beginPath();
    context.moveTo({r.minX(), fCrossIndexYPos_});
    context.lineTo({r.maxX(), fCrossIndexYPos_});
    context.strokePath();

    // Runs from 0 at the top to 1 at the bottom and undoes the price mapping of drawKLine(). On a
    // scale of 12 to 10, a line a quarter of the way down reads 11.50. A position outside the area
    // would give a value beyond the scale.
    const double ratio = (fCrossIndexYPos_ - r.minY()) / r.size.height;
    const double y = fCrossIndexYPos_;
    const double maxP = maxPrice_.fValue, minP = minPrice_.fValue;
    label_CrossLineLeft->setFrame({2, y - 7.5, 50, 15});
    label_CrossLineLeft->setText(platform::text::format("%.2lf", maxP - (maxP - minP) * ratio));
    const double maxZ = maxZDF_.fValue, minZ = minZDF_.fValue;
    label_CrossLineRight->setFrame({r.size.width - 50 - recalculateFloat(2), y - 7.5, 50, 15});
    // The same position on the percentage scale; the limits are fractions, hence the factor of
    // 100.
    label_CrossLineRight->setText(platform::text::format("%.2lf%%", (maxZ - (maxZ - minZ) * ratio) * 100));

    const double w = design_scale::screenScaled(27), h = design_scale::screenScaled(8);
    // The box is centred on the cross line, so near either edge part of it can reach past the
    // price area.
    label_CrossLineBottom->setFrame(
        {fCrossIndexXPos_ - w / 2, r.size.height + design_scale::screenScaled(5) - h / 2, w, h});
    // Used without a null test, relying on the range check at the top of the method.
    const auto* b = bar(index);
    std::string date = std::to_string(b->ndate());
    if (isMinuteType(KLineType)) date = NUV_PublicMethod::timeFormatWithDate(b->ndate(), b->ntime());
    label_CrossLineBottom->setText(date);

    const auto back = colorKey("HangQing_Detail_KlineCorssBackground_Color");
    // The backgrounds are bound on every draw and the labels are shown here, since the left one is
    // created hidden.
    for (auto* label : {&label_CrossLineLeft, &label_CrossLineRight, &label_CrossLineBottom}) {
        UQ_Skin::setUq_backgroundColorCollector(**label, back);
        NUV_Category::nuv_setCornerRadius(2, back->uq_color(), *label);
        (*label)->layer()->setCornerRadius(2);
        (*label)->setHidden(false);
    }
}

// ---- date row and buttons ----

void NUV_KLineView::drawFuQuan(platform::GraphicsContext& context) {
    const double y = volChartRect_.minY() - fuQuanButtonRect_.size.height + 4;
    const platform::Font dateFont = *fYValueFont_;
    const platform::Color color =
        UQ_SkinCollector::currentColor("FSKLine_Color_KLineDateColor").value_or(platform::Color::grayColor());
    platform::ScopedCurrentContext current(context);
    if (KLineDirect_ == 1) {
        // With KLineDirect_ at 1, the row shows just the dates of the first and last visible bars.
        // A missing bar comes back as null and its date is left out.
        if (auto* first = bar(pos_))
            NUV_Manage::nuv_drawAtPoint({14, y}, dateFont, color, std::to_string(first->ndate()));
        // The last visible bar is the window's end or the newest bar, whichever comes first:
        // position 80 with 50 slots and 100 bars gives index 99.
        if (auto* last = bar(std::min(nKLineCount_, pos_ + numberOfShowing()) - 1)) {
            const std::string text = std::to_string(last->ndate());
            const double x = volChartRect_.minX() + volChartRect_.size.width - sizeWithText(text, dateFont).width - 5;
            NUV_Manage::nuv_drawAtPoint({x, y}, dateFont, color, text);
        }
    } else {
        const bool known = isMinuteType(KLineType) || KLineType == 513 || KLineType == 769 || KLineType == 1025;
        for (int64_t index : array_DateLineArr_) {
            if (index >= nKLineCount_ || !known) continue;
            std::string text = std::to_string(bar(index)->ndate());
            // Eight digits are needed for the two slashes. "20240115" becomes "2024/0115", and the
            // second insertion, counted from the new end, makes it "2024/01/15".
            if (text.size() < 8) continue;
            text.insert(text.size() - 4, "/");
            text.insert(text.size() - 2, "/");
            const double width = NUV_Manage::nuv_stringSize(text, dateFont).width;
            // The text is centred on its bar's slot. A date is drawn only if it fits the area
            // whole, which also drops bars scrolled out of the window.
            const double x = kLineChartRect_.minX() + (double(index - pos_) + 0.5) * itemWidth_ - width / 2;
            if (x >= kLineChartRect_.minX() && x + width <= kLineChartRect_.maxX())
                NUV_Manage::nuv_drawAtPoint({x, y}, dateFont, color, text);
        }
    }

    const double w = design_scale::scaled(32), h = design_scale::scaled(16);
    if (KLineDirect_ == 1) {
        JXSeletcButton()->setFrame({7, 3, w, h});
        // The offset of 63 is the button's width of 58 plus a 5-point margin at the right edge.
        FQButton()->setFrame({bounds().size.width - 63, 3, 58, 20});
        UQ_AdjustImagePosition::uq_imagePosition(*FQButton(), 1, 4);
    } else {
        // The negative y places the button above this view's own bounds, from -18 to -2, so
        // clipping the view to its bounds would hide it.
        JXSeletcButton()->setFrame({0, -18, 32, 16});
        bringSubviewToFront(JXSeletcButton().get());
    }
}
