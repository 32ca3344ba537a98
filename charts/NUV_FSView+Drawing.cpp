#include "charts/NUV_FSView.h"

#include "charts/ChartAxisLabel.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Text.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>
#include <cstdio>

using platform::Color;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;

namespace {

std::shared_ptr<NFloat> word(int32_t value) { return NFloat::initWithValue(value); }

// The number a value shows as: its text read back, as screen positions are computed.
float shown(const std::shared_ptr<NFloat>& value) { return platform::text::floatValue(value->toString()); }

Color skinColor(const std::string& key) { return UQ_SkinCollector::currentColor(key).value_or(Color::clearColor()); }

platform::Font chartFont(double size) { return NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", size); }

} // namespace

const std::shared_ptr<ui::Label>& NUV_FSView::labelIn(std::shared_ptr<ui::Label>& slot, int64_t tag,
                                                      const std::function<std::shared_ptr<ui::Label>()>& make) {
    if (!slot) {
        slot = make();
        slot->setTag(tag);
        addSubview(slot);
    }
    return slot;
}

void NUV_FSView::drawRect(const Rect&) {
    contextRef_ = platform::GraphicsContext::current();
    if (!contextRef_) return;
    drawFenShiView();
    drawTradingVolumeView();
    if (bShowCrossLine_) {
        const Rect& c = fsChartRect_;
        const double x = c.origin.x, y = c.origin.y, w = c.size.width, h = c.size.height;
        const double P = fPadWidth_, L = fLeftWZWidth_, M = fMiddHigth_;
        const double width = fsViewType_ == 1 ? w - (x + L) : w - (x + L) - L;
        drawCrossLine(h - P - 2 * M, width, {x + L, y + P});
    }
    contextRef_ = nullptr;
}

NUV_FSView::PriceGrid NUV_FSView::priceGrid() const {
    const Rect& c = fsChartRect_;
    PriceGrid grid;
    grid.columns = fsViewType_ == 1 ? 1 : 4;
    grid.height = c.size.height - fPadWidth_ - 2 * fMiddHigth_;
    grid.rowHeight = grid.height / 4;
    grid.columnWidth = (c.size.width - c.origin.x) / grid.columns;
    return grid;
}

void NUV_FSView::drawFenShiView() {
    const Rect& c = fsChartRect_;
    const PriceGrid grid = priceGrid();
    drawTables(4, grid.columns, grid.rowHeight, grid.columnWidth, c.origin);
    drawFenShiLines(grid.height, c.size.width - c.origin.x, c.origin);
}

void NUV_FSView::drawTables(int rows, int columns, double rowHeight, double columnWidth, Point start) {
    auto& context = *contextRef_;
    const Color table = skinColor("FSKLine_Color_FSTableLine");
    auto line = [&](Point from, Point to) {
        context.beginPath();
        context.moveTo(from);
        context.lineTo(to);
        context.strokePath();
    };
    context.setStrokeColor(table);
    context.setLineWidth(0.5);
    for (int i = 0; i <= rows; ++i) {
        const double ly = start.y + i * rowHeight;
        line({start.x, ly}, {start.x + columns * columnWidth, ly});
        if (rows == 4 && i == 2) {
            // The previous close: dashed over the plain line.
            context.setStrokeColor(skinColor("FSKLine_Color_FSHorMiddLine"));
            context.setLineWidth(1);
            context.setLineDash(0, {2, 2});
            line({start.x, ly}, {start.x + columns * columnWidth, ly});
            context.setStrokeColor(table);
            context.setLineWidth(0.5);
            context.setLineDash(0, {});
        }
    }
    for (int j = 0; j <= columns; ++j) {
        const double lx = start.x + j * columnWidth;
        line({lx, start.y}, {lx, start.y + rows * rowHeight});
    }
}

void NUV_FSView::placeFenShiDataLabels() {
    auto scale = verticalScale();
    if (!scale) return;
    const PriceGrid grid = priceGrid();
    const int columns = grid.columns;
    const auto& details = basefsData_->details_data();
    const bool portrait = fsViewType_ == 1;
    const bool suspended = details.bsuspended();
    const double H = frame().size.height;
    const double Gl = 10 * H / 185;
    const double w = fsChartRect_.size.width, h = fsChartRect_.size.height, M = fMiddHigth_;
    const double rh = grid.rowHeight, cw = grid.columnWidth;
    const platform::Font font = chartFont(portrait ? 11 : 12);
    const auto& u = scale->u;

    // Left: the top, the previous close and the bottom (rows 1 and 3 stay hidden).
    auto step = NFloat::div(scale->C, NFloat::initWithValue(2, 0, 0));
    auto top = scale->top;
    if (suspended) {
        step = NFloat::div(NFloat::mul(u, 10), 200); // 5 % of the previous close
        top = NFloat::add(u, NFloat::mul(step, 2));
    }
    const double priceTops[] = {2, 2 - Gl + rh, 2 - Gl + 2 * rh, 2 - Gl + 3 * rh, 4 * rh - 2 - Gl};
    const char* priceColors[] = {
        "HangQing_Detail_KlineFenShiData_color_high", "HangQing_Detail_KlineFenShiData_color_high",
        "HangQing_Detail_KlineFenShiData_color_middle", "HangQing_Detail_KlineFenShiData_color_low",
        "HangQing_Detail_KlineFenShiData_color_low"};
    for (int i = 0; i < 5; ++i) {
        std::shared_ptr<NFloat> value = i < 2    ? NFloat::sub(top, NFloat::mul(step, i))
                                        : i == 2 ? u
                                                 : NFloat::sub(u, NFloat::mul(step, i - 2));
        const Rect frame{5, priceTops[i], 50, Gl};
        const auto& label = labelIn(priceLabels_[size_t(i)], 1001 + i, [&] {
            auto made = NUV_PublicMethod::createLable(frame, "", platform::TextAlignment::Left, font, std::nullopt,
                                                      std::nullopt);
            made->setHidden(i == 1 || i == 3);
            return made;
        });
        label->setFrame(frame);
        label->setText(value->toString());
        UQ_Skin::setUq_textColorCollector(*label, UQ_SkinCollector::colorCollector(priceColors[i]));
        if (!std::isfinite(value->fValue)) label->setHidden(true);
        // The price line runs under the values, not through their figures.
        chart_axis::standOnChartBackground(*label, *this);
    }

    // Right: the percentages of the top and the bottom rows.
    auto topPercent = NFloat::mul(NFloat::div(NFloat::sub(top, u), u), 100);
    auto bottomPercent = NFloat::mul(NFloat::div(NFloat::mul(step, 2), u), 100);
    // Two decimals like every other percentage, whatever digits the prices carry (three in Hong Kong).
    const std::string topText = platform::text::format(portrait ? "+%.2f%%" : "%.2f%%", shown(topPercent));
    const std::string bottomText = platform::text::format("-%.2f%%", shown(bottomPercent));
    struct Percent {
        int row;
        const std::string& text;
        bool finite;
    };
    for (const Percent& p : {Percent{0, topText, std::isfinite(topPercent->fValue)},
                             Percent{4, bottomText, std::isfinite(bottomPercent->fValue)}}) {
        const double labelTop = portrait ? priceTops[p.row] : (p.row == 0 ? 3 : p.row * rh - Gl);
        const Rect frame{portrait ? columns * cw - 55 : w - 55, labelTop, 50, Gl};
        const auto& label = labelIn(percentLabels_[p.row == 0 ? 0 : 1], 4001 + p.row, [&] {
            return NUV_PublicMethod::createLable(frame, "", platform::TextAlignment::Right, font, std::nullopt,
                                                 std::nullopt);
        });
        label->setFrame(frame);
        label->setText(p.text);
        label->setHidden(!p.finite);
        // The axis's own rise and fall colours, as the prices beside them: the list colours are made for white
        // rows and fade on the chart's background.
        const double percent = platform::text::floatValue(p.text);
        UQ_Skin::setUq_textColorCollector(
            *label, percent > 0   ? UQ_SkinCollector::colorCollector("HangQing_Detail_KlineFenShiData_color_high")
                    : percent < 0 ? UQ_SkinCollector::colorCollector("HangQing_Detail_KlineFenShiData_color_low")
                                  : NUV_PublicMethod::getColorWithValueString(p.text));
        chart_axis::standOnChartBackground(*label, *this);
    }

    // Under the grid: the trading hours, the first at the left, the last at the right, the others centred.
    const auto times = getTimeWithMarketId(details.marketid(), details.wtype());
    const int count = int(times.size());
    if (timeLabels_.size() < times.size()) timeLabels_.resize(times.size());
    const platform::Font timeFont = chartFont(12);
    for (int i = 0; i < count; ++i) {
        const bool first = i == 0, last = i == count - 1;
        const double width = i == count / 2 ? cw : cw / 2;
        Rect frame{5, h - 2 * M, width, 2 * M};
        if (last && !first) frame.origin.x = columns * cw - 5 - width;
        const auto alignment = first  ? platform::TextAlignment::Left
                               : last ? platform::TextAlignment::Right
                                      : platform::TextAlignment::Center;
        const auto& label = labelIn(timeLabels_[size_t(i)], 2001 + i, [&] {
            return NUV_PublicMethod::createLable(frame, "", alignment, timeFont, std::nullopt, std::nullopt);
        });
        label->setFrame(frame);
        label->setText(times[size_t(i)]);
        UQ_Skin::setUq_textColorCollector(*label,
                                          UQ_SkinCollector::colorCollector("HangQing_Line_BottomDataColor_time"));
        if (!first && !last) {
            const double middleY = h - 2 * M + M;
            if (count == columns - 1)
                label->setCenter({5 + double(columns / 2) * cw, middleY});
            else if (count == columns + 1)
                label->setCenter({5 + i * cw, middleY});
            else if (details.wtype() == 517 || details.wtype() == 529)
                label->setCenter({5 + 0.5 * columns * cw, middleY});
        }
    }
}

void NUV_FSView::drawFenShiLines(double G, double A, Point start) {
    if (!basefsData_) return;
    auto& context = *contextRef_;
    const auto& details = basefsData_->details_data();
    const auto& points = basefsData_->timedivision_data().data_arr();
    const double x = start.x, y = start.y;
    if (points.empty()) {
        if (details.bsuspended()) {
            context.setStrokeColor(skinColor("FSKLine_Color_FSCJJGLine"));
            context.setLineWidth(1);
            context.beginPath();
            context.moveTo({x, y + G / 2});
            context.lineTo({x + getFenShiLineLengthWithTime(*basefsData_, A), y + G / 2});
            context.strokePath();
        }
        if (flashPointLayer_) flashPointLayer_->removeFromSuperlayer();
        flashPointLayer_.reset();
        return;
    }

    const int64_t N = getMaxDataLength(details.marketid(), details.wtype());
    nMaxDataLength_ = N;
    context.setLineWidth(1);
    if (details.wtype() == 1024) {
        context.setStrokeColor(skinColor("FSKLine_Color_FSPJJGLine"));
        context.beginPath();
        context.moveTo({x, y + G / 2});
        context.lineTo({x + A, y + G / 2});
        context.strokePath();
        return;
    }
    auto scale = verticalScale();
    if (!scale) return;

    const double s = A / double(N);
    const int64_t last = std::min<int64_t>(points.size() - 1, N);
    const float range = shown(NFloat::sub(scale->top, scale->bottom));
    // A previous close of 0 on a flat day leaves no range: such heights are not numbers and are left out.
    auto heightOf = [&](int32_t price) { return y + G * shown(NFloat::sub(scale->top, word(price))) / range; };
    std::vector<Point> line;
    for (int64_t i = 0; i <= last; ++i) {
        const double py = heightOf(points[int(i)].nzjcj());
        if (std::isfinite(py)) line.push_back({x + double(i) * s, py});
    }

    context.setStrokeColor(skinColor("FSKLine_Color_FSCJJGLine"));
    if (!line.empty()) {
        context.beginPath();
        context.moveTo(line.front());
        for (size_t i = 1; i < line.size(); ++i) context.lineTo(line[i]);
        context.strokePath();
    }

    const double lastY = heightOf(points[int(last)].nzjcj());
    if (last > 0 && std::isfinite(lastY)) {
        const auto& marker = flashPointLayer();
        if (!marker->superlayer()) layer()->addSublayer(marker);
        marker->setPosition({x + double(last) * s, lastY});
    }

    const Color area = skinColor("FSKLine_Color_FSBackArea");
    context.setFillColor(area.withAlpha(0.5));
    context.beginPath();
    context.moveTo({x, y + G});
    for (const Point& p : line) context.lineTo(p);
    context.lineTo({x + s * double(last), y + G});
    context.closePath();
    context.fillPath();

    // The average line starts at the first point that has an average.
    context.setStrokeColor(skinColor("FSKLine_Color_FSPJJGLine"));
    context.beginPath();
    bool started = false;
    for (int64_t i = 0; i <= last; ++i) {
        const int32_t average = points[int(i)].ncjjj();
        if (word(average)->fValue == 0) continue;
        const double py = heightOf(average);
        if (!std::isfinite(py)) continue;
        if (started)
            context.lineTo({x + double(i) * s, py});
        else
            context.moveTo({x + double(i) * s, py});
        started = true;
    }
    if (started) context.strokePath();
}

void NUV_FSView::drawTradingVolumeView() {
    const Rect& v = volChartRect_;
    const double vx = v.origin.x, vy = v.origin.y, vw = v.size.width, vh = v.size.height;
    const double Gv = vh - 2 * fPadWidth_;
    const double width = vw - vx;
    drawTables(2, 4, Gv / 2, width / 4, {vx, vy + fPadWidth_});
    drawTradingVolumeColumn(Gv, width, {vx, vy + fPadWidth_});
}

void NUV_FSView::placeTradingVolumeLabels() {
    if (!basefsData_) return;
    const double rowHeight = (volChartRect_.size.height - 2 * fPadWidth_) / 2;
    const double Gl = 10 * frame().size.height / 185;
    const double vy = volChartRect_.origin.y;
    auto maxVol = word(basefsData_->timedivision_data().nmaxvol());
    const std::string texts[] = {maxVol->toString(), NFloat::div(maxVol, 2)->toString(), "0"};
    const Color color = skinColor("HangQing_Line_BottomDataColor");
    for (int i = 0; i < 3; ++i) {
        const Rect frame{5, vy + 2 + i * (rowHeight - Gl / 2), 50, Gl};
        const auto& label = labelIn(volumeLabels_[size_t(i)], 3001 + i, [&] {
            auto made = NUV_PublicMethod::createLable(frame, "", platform::TextAlignment::Left, chartFont(12),
                                                      std::nullopt, std::nullopt);
            made->setHidden(i == 1); // half the largest volume is never shown
            return made;
        });
        label->setFrame(frame);
        label->setText(texts[i]);
        label->setTextColor(color);
        chart_axis::standOnChartBackground(*label, *this);
    }
}

void NUV_FSView::drawTradingVolumeColumn(double Gv, double width, Point start) {
    if (!basefsData_ || nMaxDataLength_ < 1) return;
    const auto& points = basefsData_->timedivision_data().data_arr();
    if (points.empty()) return;
    auto& context = *contextRef_;
    const Color rise =
        NUV_PublicMethod::getColorWithValueString(std::string("1"))->uq_color().value_or(Color::clearColor());
    const Color fall =
        NUV_PublicMethod::getColorWithValueString(std::string("-1"))->uq_color().value_or(Color::clearColor());
    // Heights compare whole volumes: a minute's volume and the largest one may be sent in different units.
    const double maxVol = word(basefsData_->timedivision_data().nmaxvol())->fValue;
    const double s = width / double(nMaxDataLength_);
    const double base = start.y + Gv;
    auto previous = word(basefsData_->details_data().nzrsp());
    const int64_t count = std::min<int64_t>(nMaxDataLength_, points.size());
    context.setLineWidth(0.2);
    for (int64_t i = 0; i < count; ++i) {
        const auto& point = points[int(i)];
        auto price = word(point.nzjcj());
        double height = maxVol == 0 ? 0 : Gv * word(point.ncjss())->fValue / maxVol;
        if (!std::isfinite(height)) height = 0;
        height = std::min(height, Gv);
        const Rect column{start.x + double(i) * s, base - height, s, height};
        context.setFillColor(NFloat::compare(price, previous) == -1 ? fall : rise);
        context.fillRect(column);
        context.strokeRect(column);
        previous = price;
    }
}
