#include "charts/NUV_FSView.h"

#include "charts/NUV_FSViewDelegate.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>
#include <cstdio>

using platform::Color;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// The tags of the cross line's price, percentage and time labels.
constexpr int64_t kCrossLabelTags[] = {5001, 5002, 5003};
// The cross line hides this long after the finger lifts.
constexpr double kHideDelay = 5;

std::shared_ptr<NFloat> word(int32_t value) { return NFloat::initWithValue(value); }

Color skinColor(const std::string& key) { return UQ_SkinCollector::currentColor(key).value_or(Color::clearColor()); }

// 930 reads 09:30, 1305 reads 13:05.
std::string timeText(int32_t nTime) {
    std::string text = std::to_string(nTime);
    if (text.size() <= 3) text = "0" + text;
    if (text.size() >= 3) text.insert(text.size() - 2, ":");
    return text;
}

} // namespace

void NUV_FSView::touchesBegan(const ui::TouchSet& touches, const ui::Event* event) {
    View::touchesBegan(touches, event);
    if (fsViewType_ != 1) setCrossLineHiddenFromCurrentView();
}

void NUV_FSView::touchesEnded(const ui::TouchSet& touches, const ui::Event* event) {
    View::touchesEnded(touches, event);
    if (fsViewType_ == 1)
        if (auto d = delegate()) d->fsViewHandleTapFromRecognizer(0, true);
}

void NUV_FSView::handleTapFromRecognizer(ui::GestureRecognizer& recognizer) {
    auto* tap = dynamic_cast<ui::TapGestureRecognizer*>(&recognizer);
    if (!tap || tap->numberOfTapsRequired() != 2 || fsViewType_ != 0) return;
    if (auto d = delegate()) d->fsViewHandleTapFromRecognizer(1, true);
}

void NUV_FSView::longPress(ui::GestureRecognizer& recognizer) {
    using State = ui::GestureRecognizerState;
    const Point at = recognizer.locationInView(this);
    const Rect& c = fsChartRect_;
    const Rect grid{c.origin.x, c.origin.y, c.size.width, c.size.height - fPadWidth_ - 2 * fMiddHigth_};
    const auto& points = basefsData_ ? basefsData_->timedivision_data().data_arr()
                                     : protobuf::stock_timeDivision_rep::default_instance().data_arr();
    // The last column that starts at or left of the finger.
    auto search = [&] {
        if (nMaxDataLength_ < 1) return;
        const double x0 = volChartRect_.origin.x + fLeftWZWidth_;
        const double step = (volChartRect_.size.width - x0 - fLeftWZWidth_) / double(nMaxDataLength_);
        for (int64_t i = 0; i < nMaxDataLength_ && i < points.size(); ++i) {
            if (at.x >= x0 + double(i) * step) {
                touchFSData = std::shared_ptr<const protobuf::stock_timeDivision_data>(basefsData_, &points[int(i)]);
                nTouchFSIndext = i;
            }
        }
    };
    switch (recognizer.state()) {
    case State::Began:
        if (fsViewType_ == 1) return;
        if (grid.contains(at)) search();
        if (touchFSData) {
            currentXCordinate_ = at.x;
            currentYCordinate_ = at.y;
        }
        showCrossLineAtTouchedPoint();
        break;
    case State::Changed:
        if (fsViewType_ != 0) return;
        if (grid.contains(at)) {
            currentXCordinate_ = at.x;
            currentYCordinate_ = at.y;
            search();
        }
        showCrossLineAtTouchedPoint();
        break;
    case State::Ended:
        if (fsViewType_ == 1) {
            if (auto d = delegate()) d->fsViewHandleTapFromRecognizer(0, true);
            return;
        }
        isTouching_ = false;
        addTimerToCrosssLine();
        break;
    default: break;
    }
}

void NUV_FSView::showCrossLineAtTouchedPoint() {
    if (!touchFSData) {
        bShowCrossLine_ = false;
        label_jj_->setHidden(true);
        return;
    }
    // The point is read again from the current reply, which may have fewer points than the one it was found in.
    const int count = basefsData_ ? basefsData_->timedivision_data().data_arr_size() : 0;
    if (nTouchFSIndext < 0 || nTouchFSIndext >= count) {
        bShowCrossLine_ = true; // so that hiding runs its whole course
        setCrossLineHiddenFromCurrentView();
        return;
    }
    const auto& point = basefsData_->timedivision_data().data_arr(int(nTouchFSIndext));
    touchFSData = std::shared_ptr<const protobuf::stock_timeDivision_data>(basefsData_, &point);
    isTouching_ = true;
    bShowCrossLine_ = true;
    if (hideTimer_) hideTimer_->invalidate();
    setNeedsDisplay();
    setNeedsLayout();
    if (auto d = delegate()) {
        d->changeTouchFSToSelectFSDataIndex(nTouchFSIndext, true);
        label_jj_->setText(NUV_LocalizedText("HQ_FSKLineHor_JJ") + ": " + word(point.ncjjj())->toString());
        label_jj_->setHidden(false);
    }
}

void NUV_FSView::drawCrossLine(double G, double Wc, Point start) {
    if (!basefsData_ || nMaxDataLength_ < 1) return;
    const auto& points = basefsData_->timedivision_data().data_arr();
    if (nTouchFSIndext < 0 || nTouchFSIndext >= points.size()) return;
    auto& context = *contextRef_;
    const double P = fPadWidth_, M = fMiddHigth_, vh = volChartRect_.size.height;
    const double sx = start.x, sy = start.y;
    const double X = sx + Wc / double(nMaxDataLength_) * double(nTouchFSIndext);
    context.setStrokeColor(skinColor("FSKLine_Color_FSHorCrossLine"));
    context.setLineWidth(1);
    context.beginPath();
    context.moveTo({sx, currentYCordinate_});
    context.lineTo({sx + Wc, currentYCordinate_});
    context.strokePath();
    context.beginPath();
    context.moveTo({X, sy});
    context.lineTo({X, sy + G + 3 * M + vh - P});
    context.strokePath();
}

void NUV_FSView::placeCrossLineLabels() {
    if (!bShowCrossLine_ || !basefsData_ || nMaxDataLength_ < 1) return;
    const auto& points = basefsData_->timedivision_data().data_arr();
    if (nTouchFSIndext < 0 || nTouchFSIndext >= points.size()) return;
    const auto& details = basefsData_->details_data();
    const Rect& c = fsChartRect_;
    const double w = c.size.width, h = c.size.height;
    const double P = fPadWidth_, M = fMiddHigth_;
    const double W = frame().size.width, H = frame().size.height;

    // A range of its own: the day's high and low, and no fallback for a flat day.
    auto u = word(details.nzrsp());
    auto C = NFloat::max(NFloat::abs(NFloat::sub(NFloat::max(word(details.nzgcj()), getMaxPrice()), u)),
                         NFloat::abs(NFloat::sub(NFloat::min(word(details.nzdcj()), getMinPrice()), u)));
    auto top = NFloat::add(u, C), bottom = NFloat::sub(u, C);

    const double r = (currentYCordinate_ - 5) / (h - P - 2 * M);
    const double Wl = 35 * W / 475, Hl = 12 * H / 185;
    const Color lineColor = skinColor("FSKLine_Color_FSHorCrossLine");
    const Color textColor = skinColor("FSKLine_crossNum_Color");
    const Color background = skinColor("HangQing_Detail_KlineCorssBackground_Color");
    auto make = [&](const Rect& frame, bool rounded) {
        auto label = NUV_PublicMethod::createLable(frame, "", platform::TextAlignment::Center,
                                                   NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 12),
                                                   textColor, background);
        if (rounded) NUV_PublicMethod::setCornerRadius(2, lineColor, label);
        return label;
    };
    // A label shows only a number it can show.
    auto place = [&](size_t which, const Rect& frame, bool rounded, double value, const std::string& text) {
        const auto& label = labelIn(crossLabels_[which], kCrossLabelTags[which], [&] { return make(frame, rounded); });
        label->setFrame(frame);
        label->setText(text);
        label->setHidden(!std::isfinite(value));
    };

    const double topValue = top->fValue, bottomValue = bottom->fValue;
    const double price = topValue - (topValue - bottomValue) * r;
    place(0, {c.origin.x + fLeftWZWidth_, currentYCordinate_ - Hl / 2, Wl, Hl}, false, price,
          platform::text::format("%.2lf", price));

    const double pt = NFloat::div(NFloat::sub(top, u), u)->fValue;
    const double pb = NFloat::div(NFloat::sub(bottom, u), u)->fValue;
    const double percent = (pt - r * (pt - pb)) * 100;
    place(1, {w - Wl, currentYCordinate_ - Hl / 2, Wl, Hl}, true, percent, platform::text::format("%.2lf%%", percent));

    const double tw = design_scale::screenScaled(27), th = design_scale::screenScaled(8);
    const Rect timeFrame{currentXCordinate_ - tw / 2, h - th / 2, tw, th};
    place(2, timeFrame, true, 0, timeText(touchFSData ? touchFSData->ntime() : 0));
}

void NUV_FSView::setCrossLineHiddenFromCurrentView() {
    if (!bShowCrossLine_) return;
    bShowCrossLine_ = false;
    nTouchFSIndext = -1;
    touchFSData.reset();
    if (hideTimer_) hideTimer_->invalidate();
    for (auto& label : crossLabels_) {
        if (label) label->removeFromSuperview();
        label.reset();
    }
    setNeedsDisplay();
    if (auto d = delegate()) d->changeTouchFSToSelectFSDataIndex(-1, false);
    label_jj_->setHidden(true);
}

bool NUV_FSView::hideCountdownRunning() const { return hideTimer_ && hideTimer_->isValid(); }

void NUV_FSView::addTimerToCrosssLine() {
    // One countdown per view, on the main loop: each lift starts it afresh.
    if (hideTimer_) hideTimer_->invalidate();
    std::weak_ptr<NUV_FSView> weak = sharedAs<NUV_FSView>();
    hideTimer_ = platform::RunLoop::main().postDelayed(kHideDelay, [weak] {
        auto self = weak.lock();
        if (self && !self->isTouching_) self->setCrossLineHiddenFromCurrentView();
    });
}
