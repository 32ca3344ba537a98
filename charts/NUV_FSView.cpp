#include "charts/NUV_FSView.h"

#include "charts/NUV_FSViewDelegate.h"
#include "foundation/NSDate+NUV_Manage.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

namespace {

std::shared_ptr<NFloat> word(int32_t value) { return NFloat::initWithValue(value); }

} // namespace

NUV_FSView::~NUV_FSView() {
    if (hideTimer_) hideTimer_->invalidate();
}

void NUV_FSView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    nMaxDataLength_ = 242;
    const double k = std::max(1.0, design_scale::screenWidthRatio());
    label_jj_ = ui::Label::create(Rect{35 * k, 0, 50, 11 * k});
    label_jj_->setFont(platform::Font::systemFont(NUV_Skin::FontSize("FontSize_5")));
    if (auto color = NUV_Skin::color("FSKLine_Color_FSJJColor")) label_jj_->setTextColor(*color);
    label_jj_->setBackgroundColor(Color::clearColor());
    label_jj_->setTextAlignment(platform::TextAlignment::Left);
    // The read-out's frame is a fixed 50 points: a longer price shrinks the text rather than losing its digits.
    label_jj_->setAdjustsFontSizeToFitWidth(true);
    label_jj_->setHidden(true);
    addSubview(label_jj_);
}

void NUV_FSView::setFsViewType(int type) {
    fsViewType_ = type;
    if (type == 0) {
        auto self = sharedAs<NUV_FSView>();
        auto doubleTap = ui::TapGestureRecognizer::create();
        doubleTap->setNumberOfTapsRequired(2);
        doubleTap->addTarget(self, &NUV_FSView::handleTapFromRecognizer);
        addGestureRecognizer(doubleTap);
        auto press = ui::LongPressGestureRecognizer::create();
        press->setMinimumPressDuration(0.2);
        press->addTarget(self, &NUV_FSView::longPress);
        addGestureRecognizer(press);
    }
    setNeedsLayout();
    setNeedsDisplay();
}

void NUV_FSView::setBasefsData(const std::shared_ptr<protobuf::stock_united_rep>& data) {
    basefsData_ = data;
    setNeedsLayout();
    if (!bShowCrossLine_) return;
    // The held point is read from the newest reply, which may hold fewer points than the one it was found in.
    const int count = data ? data->timedivision_data().data_arr_size() : 0;
    if (nTouchFSIndext < 0 || nTouchFSIndext >= count) {
        setCrossLineHiddenFromCurrentView();
        return;
    }
    touchFSData = std::shared_ptr<const protobuf::stock_timeDivision_data>(
        data, &data->timedivision_data().data_arr(int(nTouchFSIndext)));
}

std::shared_ptr<NUV_FSViewDelegate> NUV_FSView::delegate() const { return fsViewDelegate.lock(); }

void NUV_FSView::layoutSubviews() {
    View::layoutSubviews();
    const Rect B = bounds();
    const double W = frame().size.width, H = frame().size.height;
    if (fsViewType_ == 1) {
        fPadWidth_ = 2 * W / 210;
        fLeftWZWidth_ = W / 10;
        fMiddHigth_ = 5 * H / 185;
        const double h = design_scale::scaled(190);
        fsChartRect_ = {B.origin.x, B.origin.y + 1, B.size.width - fPadWidth_, h};
    } else {
        fPadWidth_ = 2 * W / 475;
        fLeftWZWidth_ = 2 * W / 475;
        fMiddHigth_ = 10 * H / 263;
        fsChartRect_ = {B.origin.x + fPadWidth_, B.origin.y + 1, B.size.width - fPadWidth_, 130 * B.size.height / 185};
    }
    const double vy = fsChartRect_.origin.y + fsChartRect_.size.height + fMiddHigth_;
    volChartRect_ = {fsChartRect_.origin.x, vy, fsChartRect_.size.width, B.size.height - vy};
    placeFenShiDataLabels();
    placeTradingVolumeLabels();
    placeCrossLineLabels();
}

// --- Tables -----------------------------------------------------------------------------------------------------

std::vector<std::string> NUV_FSView::getTimeWithMarketId(int64_t marketId, int64_t goodCode) {
    auto between = [&](int64_t a, int64_t b) { return goodCode >= a && goodCode <= b; };
    auto oneOf = [&](std::initializer_list<int64_t> codes) {
        return std::find(codes.begin(), codes.end(), goodCode) != codes.end();
    };
    const std::vector<std::string> day = {"09:00", "", "15:00"}, night = {"21:00", "", "15:00"};
    switch (marketId) {
    case 18: return between(539, 546) ? day : night;
    case 19: return oneOf({551, 555, 556, 557, 558, 561, 564, 565}) ? day : night;
    case 20: return between(570, 582) && goodCode != 572 ? night : day;
    case 21:
        return oneOf({590, 591}) ? std::vector<std::string>{"09:15", "", "15:15"}
                                 : std::vector<std::string>{"09:30", "", "15:00"};
    default:
        // The markets that trade Hong Kong's sessions are those whose day has Hong Kong's point count.
        return oneOf({517, 529}) || getMaxDataLength(marketId) == getMaxDataLength(5)
                   ? std::vector<std::string>{"09:30", "12:00/13:00", "16:00"}
                   : std::vector<std::string>{"09:30", "11:30/13:00", "15:00"};
    }
}

int64_t NUV_FSView::getMaxDataLength(int64_t marketId, int64_t goodCode) {
    auto oneOf = [&](std::initializer_list<int64_t> codes) {
        return std::find(codes.begin(), codes.end(), goodCode) != codes.end();
    };
    switch (marketId) {
    case 18: return goodCode >= 539 && goodCode <= 546 ? 228 : 379;
    case 19: return oneOf({551, 555, 556, 557, 558, 561, 564, 565}) ? 228 : 379;
    case 20:
        if (oneOf({570, 571, 573, 574})) return 349;
        if (oneOf({575, 576, 577, 579, 581, 582})) return 469;
        if (oneOf({578, 580})) return 559;
        return 228;
    case 21: return oneOf({590, 591}) ? 272 : 242;
    default: return getMaxDataLength(marketId);
    }
}

int64_t NUV_FSView::getMaxDataLength(int64_t marketId) {
    switch (marketId) {
    case 5:
    case 6:
    case 32:
    case 33: return 332;
    case 17: return 115;
    case 24: return 137;
    default: return 242;
    }
}

double NUV_FSView::getFenShiLineLengthWithTime(const protobuf::stock_united_rep& data, double width) {
    const auto& details = data.details_data();
    // The market's own sessions, as its time axis shows them: Hong Kong's 09:30-12:00 and 13:00-16:00, the others'
    // 09:30-11:30 and 13:00-15:00.
    const bool hongKong = getTimeWithMarketId(details.marketid(), details.wtype())[1] == "12:00/13:00";
    const std::string morningEnd = hongKong ? "1200" : "1130", close = hongKong ? "1600" : "1500";
    const int64_t morning = hongKong ? 150 : 120, lunch = hongKong ? 60 : 90, day = hongKong ? 330 : 240;
    // The quote time is [M]MDDHHMM: its last four digits are the time of day.
    const std::string stamp = std::to_string(details.nrqsj());
    if (stamp.size() < 7) return 0;
    std::string hhmm = stamp.substr(stamp.size() >= 8 ? 4 : 3);
    const int64_t value = platform::text::integerValue(hhmm);
    // The midday break counts as its start.
    if (value >= platform::text::integerValue(morningEnd) && value <= 1300) hhmm = morningEnd;
    if (value >= platform::text::integerValue(close)) hhmm = close;
    const std::string today = NUV_Manage::nuv_dateStrWithToday();
    int64_t minutes = NUV_Manage::nuv_timeStartTime(today + " 093000", today + " " + hhmm + "00", "yyyyMMdd HHmmss");
    if (minutes > morning) minutes -= lunch;
    return double(minutes) * width / double(day);
}

// --- The scale --------------------------------------------------------------------------------------------------

NUV_FSView::Extremes NUV_FSView::getZGCJAndZDCJ() const {
    Extremes out;
    if (!basefsData_) return out;
    float highest = 0, lowest = FLT_MAX;
    for (const auto& point : basefsData_->timedivision_data().data_arr()) {
        const float price = platform::text::floatValue(word(point.nzjcj())->toString());
        if (price > highest) {
            highest = price;
            out.zgcj = &point;
        }
        if (price < lowest) {
            lowest = price;
            out.zdcj = &point;
        }
    }
    return out;
}

std::shared_ptr<NFloat> NUV_FSView::getMaxPrice() const {
    auto best = NFloat::zero();
    if (!basefsData_) return best;
    for (const auto& point : basefsData_->timedivision_data().data_arr()) {
        auto average = word(point.ncjjj());
        if (average->fValue != 0 && NFloat::compare(average, best) > 0) best = average;
    }
    return best;
}

std::shared_ptr<NFloat> NUV_FSView::getMinPrice() const {
    auto best = word(basefsData_ ? basefsData_->details_data().nzrsp() : 0);
    if (!basefsData_) return best;
    for (const auto& point : basefsData_->timedivision_data().data_arr()) {
        auto average = word(point.ncjjj());
        if (average->fValue != 0 && NFloat::compare(average, best) < 0) best = average;
    }
    return best;
}

std::optional<NUV_FSView::Scale> NUV_FSView::verticalScale() const {
    if (!basefsData_) return std::nullopt;
    const auto& details = basefsData_->details_data();
    Scale s;
    s.u = word(details.nzrsp());
    std::shared_ptr<NFloat> hi = word(details.nzgcj()), lo = word(details.nzdcj());
    const Extremes extremes = getZGCJAndZDCJ();
    if (!extremes.empty()) {
        hi = extremes.zgcj ? word(extremes.zgcj->nzjcj()) : nullptr;
        lo = extremes.zdcj ? word(extremes.zdcj->nzjcj()) : nullptr;
    }
    if (!hi || !lo) return std::nullopt;
    // Before the first trade the day's high and low are zero: the day is flat at the previous close so far.
    if (hi->fValue == 0 && lo->fValue == 0) hi = lo = s.u;
    s.C = NFloat::max(NFloat::abs(NFloat::sub(NFloat::max(hi, getMaxPrice()), s.u)),
                      NFloat::abs(NFloat::sub(NFloat::min(lo, getMinPrice()), s.u)));
    // A flat day: a tenth of the previous close either way (a twentieth for type 8192).
    if (platform::text::floatValue(s.C->toString()) <= 0) s.C = NFloat::div(s.u, details.wtype() == 8192 ? 20 : 10);
    s.top = NFloat::add(s.u, s.C);
    s.bottom = NFloat::sub(s.u, s.C);
    return s;
}

// --- The pulse marker -------------------------------------------------------------------------------------------

const std::shared_ptr<ui::Layer>& NUV_FSView::flashPointLayer() {
    if (!flashPointLayer_) {
        const double side = fsViewType_ == 0 ? 6 : 4.5;
        const Color color =
            UQ_SkinCollector::colorCollector("FSKLine_Color_FSCJJGLine")->uq_color().value_or(Color::clearColor());
        flashPointLayer_ = ui::Layer::layer();
        flashPointLayer_->setBounds({0, 0, side, side});
        flashPointLayer_->setCornerRadius(side / 2);
        flashPointLayer_->setBackgroundColor(color);
        setupAnimationInLayer(*flashPointLayer_, {15, 15}, color);
    }
    return flashPointLayer_;
}

void NUV_FSView::setupAnimationInLayer(ui::Layer& layer, platform::Size size, const Color& tint) {
    const Rect b = layer.bounds();
    for (int i = 0; i < 2; ++i) {
        auto pulse = ui::Layer::layer();
        pulse->setBounds({0, 0, size.width, size.height});
        pulse->setAnchorPoint({0.5, 0.5});
        pulse->setPosition({b.size.width / 2, b.size.height / 2});
        pulse->setBackgroundColor(tint);
        pulse->setOpacity(0.8);
        pulse->setCornerRadius(size.height / 2);
        pulse->setTransform(platform::Transform3D::scale(0, 0, 0));

        auto grow = ui::BasicAnimation::animationWithKeyPath("transform");
        grow->fromValue = platform::Transform3D::scale(0, 0, 0);
        grow->toValue = platform::Transform3D::scale(1, 1, 0);
        auto fade = ui::BasicAnimation::animationWithKeyPath("opacity");
        fade->fromValue = 0.8;
        fade->toValue = 0.0;
        auto group = ui::AnimationGroup::animation();
        group->removedOnCompletion = false;
        group->beginTime = ui::Animation::currentMediaTime() + 0.2 * i;
        group->repeatCount = ui::Animation::kRepeatForever;
        group->duration = 1.2;
        group->animations = {grow, fade};
        pulse->addAnimation(group, "animation");
        layer.addSublayer(pulse);
    }
}
