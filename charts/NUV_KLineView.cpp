/*
 * Holds the chart's state and turns replies and gestures into a window of bars, ranges, layer
 * areas and redraws. A reply enters through setKlineRep(), which decodes the bars, lets
 * calculateParam() choose the first visible bar and the ranges, then derives date lines and
 * averages and marks the layers; the drawing happens later in NUV_CALayerDrawLayer(). Pinch and
 * pan change itemWidth_ or pos_ and run the same steps again, with calculateParam() before
 * whatever reads pos_. KLineDirect_ is 1 upright and 0 in the wide layout, where zoom, scroll and
 * cross line work. Cross line positions are slots counted from pos_, so hiding the line goes with
 * each change of the window.
 */
#include "charts/NUV_KLineView.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIButton+UQ_AdjustImagePosition.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "quote.pb.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>
#include <cmath>

namespace {
std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

// Seconds the cross line stays after the finger lifts.
constexpr int64_t kCrossLineSeconds = 5;
} // namespace

NUV_KLineView::~NUV_KLineView() {
    // The timer's block holds the view weakly and would stop at its next tick; this stops it at
    // once.
    if (crossTimer_) crossTimer_->invalidate();
}

void NUV_KLineView::initWithFrame(const platform::Rect& frame) {
    View::initWithFrame(frame);
    // Marks that no window has been chosen yet. Without a reply calculateParam() below returns
    // early and leaves it so.
    pos_ = -1;
    // Set before the first recalculateFloat(), which rounds according to the direction.
    KLineDirect_ = 1;
    itemWidth_ = recalculateFloat(5);
    zhiBiaoType_ = VOL;
    fYValueFont_ = platform::Font::systemFont(recalculateFloat(9.5));
    createYValueLabels();
    calculateParam();
    timerNum_ = kCrossLineSeconds;

    auto self = sharedAs<NUV_KLineView>();
    // Added for both directions; tap() itself ignores it while the chart is upright.
    auto doubleTap = platform::ui::TapGestureRecognizer::create();
    doubleTap->setNumberOfTouchesRequired(1);
    doubleTap->setNumberOfTapsRequired(2);
    doubleTap->addTarget(self, &NUV_KLineView::tap);
    addGestureRecognizer(doubleTap);

    auto topLine = platform::ui::View::create(platform::Rect{0, 0, frame.size.width, 0.5});
    UQ_Skin::setUq_backgroundColorCollector(*topLine, colorKey("FSKLine_Color_KLineTableLine"));
    addSubview(topLine);
}

// ---- configuration ----

void NUV_KLineView::setKLineDirect(int direct) {
    // The direction is stored first because layoutSubviews() below picks its set of rectangles and
    // its rounding by it. The recognisers stay attached after a return to upright, where their
    // handlers return at once.
    KLineDirect_ = direct;
    if (direct == 0 && !gesturesAdded_) {
        // Added once: a second call would stack recognisers that each zoom, scroll and press.
        gesturesAdded_ = true;
        auto self = sharedAs<NUV_KLineView>();
        auto pinch = platform::ui::PinchGestureRecognizer::create();
        pinch->addTarget(self, &NUV_KLineView::scale);
        addGestureRecognizer(pinch);
        auto press = platform::ui::LongPressGestureRecognizer::create();
        press->setMinimumPressDuration(0.2);
        press->addTarget(self, &NUV_KLineView::longPress);
        addGestureRecognizer(press);
        auto drag = platform::ui::PanGestureRecognizer::create();
        drag->setMinimumNumberOfTouches(1);
        drag->setMaximumNumberOfTouches(1);
        drag->addTarget(self, &NUV_KLineView::pan);
        addGestureRecognizer(drag);
    }
    layoutSubviews();
}

void NUV_KLineView::setZhiBiaoType(int type) {
    // No values are computed here: the panel's drawing runs the batch for the type it finds, so a
    // redraw of that layer is enough.
    zhiBiaoType_ = type;
    if (zbLayer_) zbLayer_->setNeedsDisplay();
}

// Takes a new reply, or null for none. The steps build on one another: slots and decoded fields
// first, then the bar width, then the window and ranges, and last the date lines and averages that
// read them.
void NUV_KLineView::setKlineRep(const std::shared_ptr<protobuf::stock_kline_rep>& rep) {
    // The bars are never written to (indicator values live in techSlots_), so the volume panel shares them
    // instead of taking a copy of the whole reply on every update.
    volKlineRep = rep;
    klineRep_ = rep;
    nKLineCount_ = rep ? rep->kline_data_arr_size() : 0;
    // The indicator slots belong to these bars.
    techSlots_.assign(size_t(nKLineCount_), TechSlots{});
    // A null reply is fine here: the count is 0, so the loop does not touch klineRep_.
    decodeBars();
    // While the chart follows the newest bars the old count is of no use. After a scroll it is
    // kept, so that calculateParam() can see how many bars were added: from 300 to 500 bars, pos_
    // 20 becomes 220.
    if (!bSwiped) {
        lastDataNum = nKLineCount_;
        historyDatatrigger = 0;
    }
    // Has to precede calculateParam(), which clears the flag and needs the width to know how many
    // bars fit.
    if (bClickOtherSeg) itemWidth_ = recalculateFloat(5);
    // On a notched screen each reply sets this width, whatever was set before.
    if (platform::ui::Screen::main().hasNotch()) itemWidth_ = recalculateFloat(7);
    calculateParam();
    calculateDateLine();
    calculateCustomMA();
    markDataLayers();
}

// Sets the width alone; pos_ and the ranges follow with the next calculateParam().
void NUV_KLineView::setDefaultScaleHor() { itemWidth_ = recalculateFloat(9); }

void NUV_KLineView::setDefaultScaleVer() { itemWidth_ = recalculateFloat(6); }

// From here on calculateParam() places the window at the newest bars again.
void NUV_KLineView::setDefaultSwiped() { bSwiped = false; }

void NUV_KLineView::KLineViewFuQuanButtonSelectIndex(int64_t index) {
    static const char* const kTitles[] = {"HQ_KLineHor_Tec_Bfq", "HQ_KLineHor_Tec_Qfq", "HQ_KLineHor_Tec_Hfq"};
    // An index outside 0 to 2 hands the button no title instead of reading past the table.
    std::optional<std::string> title;
    if (index >= 0 && index < 3) title = NUV_LocalizedText(kTitles[index]);
    FQButton()->setTitle(title, platform::ui::ControlStateNormal);
}

// Built at the first call and kept, so its colours and its touch handler are attached once.
const std::shared_ptr<platform::ui::Button>& NUV_KLineView::FQButton() {
    if (!FQButton_) {
        auto self = sharedAs<NUV_KLineView>();
        FQButton_ = platform::ui::Button::create();
        FQButton_->setTag(10000000);
        FQButton_->setTitle(NUV_LocalizedText("HQ_KLineHor_Tec_Bfq"), platform::ui::ControlStateNormal);
        UQ_Skin::uq_setTitleColorCollector(*FQButton_, colorKey("FSKLine_Color_FQButtonNor_Color"),
                                           platform::ui::ControlStateNormal);
        FQButton_->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 12));
        FQButton_->setImage(platform::Image::named("FSKLine_Color_FQSegmentSel_Image"),
                            platform::ui::ControlStateNormal);
        UQ_Skin::setUq_backgroundColorCollector(*FQButton_, colorKey("FSKLine_Color_FQSegmentSel"));
        UQ_Skin::setUq_borderColorCollector(*FQButton_->layer(), colorKey("FSKLine_Color_FQSegmentSel"));
        FQButton_->layer()->setCornerRadius(10);
        FQButton_->layer()->setBorderWidth(1);
        FQButton_->addTarget(self, &NUV_KLineView::fqButtonClick, platform::ui::ControlEventTouchUpInside);
    }
    return FQButton_;
}

void NUV_KLineView::fqButtonClick() {
    if (block) block(true);
}

void NUV_KLineView::pushToSettingPage() {
    if (auto d = delegate.lock()) d->SetButtonClick();
}

// Built on first use like FQButton(), with its touch leading to the delegate's settings call.
const std::shared_ptr<platform::ui::Button>& NUV_KLineView::JXSeletcButton() {
    if (!JXSeletcButton_) {
        JXSeletcButton_ = NUV_Category::nuv_createButton(platform::Rect{}, 1000);
        JXSeletcButton_->setTitle("MA", platform::ui::ControlStateNormal);
        JXSeletcButton_->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 11));
        JXSeletcButton_->addTarget(sharedAs<NUV_KLineView>(), &NUV_KLineView::pushToSettingPage,
                                   platform::ui::ControlEventTouchUpInside);
        UQ_Skin::uq_setTitleColorCollector(*JXSeletcButton_, colorKey("FSKLine_Color_SettingButton_Title"),
                                           platform::ui::ControlStateNormal);
        UQ_Skin::setUq_borderColorCollector(*JXSeletcButton_->layer(), colorKey("FSKLine_Color_SettingButton_Title"));
        UQ_Skin::setUq_backgroundColorCollector(*JXSeletcButton_, colorKey("FSKLine_Color_SettingButton_Back"));
        JXSeletcButton_->layer()->setCornerRadius(8);
        JXSeletcButton_->layer()->setBorderWidth(1);
    }
    return JXSeletcButton_;
}

// ---- queries ----

int64_t NUV_KLineView::numberOfShowing() const {
    // Gives 0 without a reply or a usable width. The negated comparison also catches a width that
    // is not a number, which would otherwise reach the division.
    if (!klineRep_ || !(itemWidth_ > 0)) return 0;
    // Whole slots only: a chart 346 wide with bars of 7 shows 49, not 49.4.
    return int64_t(std::floor(kLineChartRect_.size.width / itemWidth_));
}

const protobuf::stock_kline_data* NUV_KLineView::getShowCrossLineKLineData() const {
    // The cross line may stand on a slot past the last bar; then, as without a cross line, the
    // newest bar is returned. With no bars bar(-1) gives null, which callers must expect.
    if (bShowCrossLine_ && pos_ + nCrossIndex_ < nKLineCount_) {
        if (auto* b = bar(pos_ + nCrossIndex_)) return b;
    }
    return bar(nKLineCount_ - 1);
}

double NUV_KLineView::recalculateFloat(double x) const {
    const double grown = x * design_scale::widthFactor();
    // Upright sizes are cut to whole points: 5 at a factor of 1.1 gives 5 upright and 5.5 in the
    // wide layout.
    return KLineDirect_ == 1 ? std::trunc(grown) : grown;
}

// ---- ranges ----

void NUV_KLineView::calculateParam() {
    // Chooses pos_ and computes the price, change and volume ranges of the bars from it on. It
    // reads itemWidth_, bSwiped and the decoded fields, so these must be current before the call.
    const int64_t n = numberOfShowing();
    // Cleared before the early return, so that an empty chart keeps no ranges from earlier bars;
    // drawVol() tests for this zero.
    maxPrice_ = minPrice_ = maxZDF_ = minZDF_ = maxCJL_ = maxTech_ = minTech_ = NFloatValue{};
    if (!klineRep_ || nKLineCount_ == 0) return;
    // Acts once: clearing bSwiped makes the next step place the window at the newest bars, and the
    // flag then drops.
    if (bClickOtherSeg) {
        pos_ = 0;
        historyDatatrigger = 0;
        bSwiped = false;
        lastDataNum = nKLineCount_;
        bClickOtherSeg = false;
    }
    // The newest bars fill the chart to its right edge: 300 bars with 49 showing start at 251.
    // With 30 bars the result is -19, which the next line raises to 0.
    if (!bSwiped) pos_ = nKLineCount_ - n;
    pos_ = std::max<int64_t>(pos_, 0);
    // 0 means that there is no earlier count to compare with, so the window is not shifted.
    if (lastDataNum == 0) {
        lastDataNum = nKLineCount_;
    } else if (nKLineCount_ > lastDataNum) {
        // Bars loaded in front of the list keep the same bars on screen.
        if (bSwiped) pos_ += nKLineCount_ - lastDataNum;
        lastDataNum = nKLineCount_;
    }
    const int64_t end = std::min(nKLineCount_, pos_ + n);
    for (int64_t i = pos_; i < end; ++i) maxPrice_ = NFloatValue::max(maxPrice_, highOf(i));
    // The search for the lowest price starts from the highest one; started from 0, it would stay
    // at 0 for ordinary prices.
    minPrice_ = maxPrice_;
    for (int64_t i = pos_; i < end; ++i) minPrice_ = NFloatValue::min(minPrice_, lowOf(i));
    if (pos_ < nKLineCount_) {
        // Changes are measured against the open of the first visible bar: an open of 10 and a high
        // of 11 give 0.1. Scrolling therefore changes the percentages even where the prices stay.
        const NFloatValue open = openOf(pos_);
        maxZDF_ = NFloatValue::div(maxPrice_ - open, open);
        minZDF_ = NFloatValue::div(minPrice_ - open, open);
    }
    // Starts above zero, so that drawVol() has a usable divisor even if no visible bar has any
    // volume.
    maxCJL_ = NFloatValue::make(10, 1, 0);
    for (int64_t i = pos_; i < end; ++i) maxCJL_ = NFloatValue::max(maxCJL_, volumeOf(i));
}

void NUV_KLineView::calculateDateLine() {
    // Collects the indices of bars whose date, or month, differs from the bar before, thinned out
    // so that the lines keep a distance. Other values of KLineType end with an empty list.
    array_DateLineArr_.clear();
    const bool byMonth = KLineType == 513 || KLineType == 769 || KLineType == 1025;
    const bool byDay = KLineType == 257 || KLineType == 259 || KLineType == 262 || KLineType == 268;
    if (!byMonth && !byDay) return;
    // A seventh of the chart's width, doubled upright: at a width of 350 that is 100 upright and
    // 50 in the wide layout.
    const double gap = (KLineDirect_ == 0 ? 1.0 : 2.0) * kLineChartRect_.size.width / 7;
    if (pos_ >= 0) {
        const int64_t end = std::min(nKLineCount_, pos_ + numberOfShowing());
        int64_t recorded = 0;
        for (int64_t i = pos_; i < end; ++i) {
            const int64_t date = bar(i)->ndate();
            // Dropping the last two digits leaves the month: 20240331 and 20240401 become 202403
            // and 202404 and so count as a change.
            const int64_t key = byMonth ? date / 100 : date;
            // The first visible bar has nothing before it to compare with and gets no line.
            if (i == pos_) {
                recorded = key;
                continue;
            }
            if (key != recorded && recorded != 0) {
                // With a gap of 100 and bars of 7, 13 bars on is 97.5 and too close, 14 is 105 and
                // gets a line. A change that comes too early is dropped, and the next line waits
                // for a later change.
                if (array_DateLineArr_.empty() || double(i - array_DateLineArr_.back()) * (itemWidth_ + 0.5) > gap)
                    array_DateLineArr_.push_back(i);
            }
            // Moves on even when no line was added, so a dropped change is not reported again at
            // the next bar.
            recorded = key;
        }
    }
    if (gridLayer_) gridLayer_->setNeedsDisplay();
}

void NUV_KLineView::markDataLayers() {
    // The layers exist from the first layout on, and a reply may come earlier. The grid is left to
    // calculateDateLine(), which marks it together with the lines.
    for (auto* layer : {&zbLayer_, &fuQuanLayer_, &kLineLayer_, &KLineMALayer_})
        if (*layer) (*layer)->setNeedsDisplay();
}

void NUV_KLineView::markCrossLayers() {
    // The indicator layer is among them because its title row switches between the plain title and
    // the values of the bar under the cross line.
    for (auto* layer : {&crossLayer_, &KLineMALayer_, &zbLayer_})
        if (*layer) (*layer)->setNeedsDisplay();
}

// ---- layout ----

void NUV_KLineView::layoutSubviews() {
    // Computes the rectangles that drawing, gestures and layers share, places the labels for the
    // direction, creates the tap view and the layers at the first pass, and gives the layers their
    // areas at each pass.
    View::layoutSubviews();
    const double W = bounds().size.width, H = bounds().size.height;
    auto s = [this](double x) { return recalculateFloat(x); };
    fYValueFont_ = platform::Font::systemFont(s(10));
    maTextRect_ = {s(8), s(22), W - s(150), s(12)};
    const double h = s(9);
    auto place = [](const std::shared_ptr<platform::ui::Label>& label, platform::Rect frame) {
        label->setFrame(frame);
    };
    if (KLineDirect_ == 1) {
        const double candleHeight = design_scale::scaled(153);
        kLineChartRect_ = {s(8), s(22), W - 2 * s(8), candleHeight};
        kLineMARect_ = {s(48), 0, W, s(22)};
        fuQuanButtonRect_ = {s(8), kLineChartRect_.maxY(), W - 2 * s(8), s(38)};
        // Reaches from the button row to 5 points above the view's bottom edge; the s(38) is the
        // height of that row.
        volChartRect_ = {s(8), fuQuanButtonRect_.maxY(), W - 2 * s(8), H - s(38) - kLineChartRect_.maxY() - 5};
        label_ZbLabel_->setFrame({14, volChartRect_.minY() - 15, W, 15});
        const double C = kLineChartRect_.size.height;
        // The middle grid line's label, from which the lower two are a quarter and a half of the
        // height away. With C = 160, h = 9 and the chart at 22 it is 88; the line is at 102, 5
        // points under the label.
        double y3 = s(22) + C / 2 - 5 - h;
        // Each value sits above its grid line, 5 points clear, the top one under the chart's top edge.
        const double ys[5] = {s(22) + 5, s(22) + C / 4 - 5 - h, y3, y3 + C / 4, y3 + C / 2};
        for (int i = 0; i < 5; ++i) place(label_KLineValue_[size_t(i)], {14, ys[i], 50, h});
        // The scale value starts at the panel's top line: a bar reaching the top shows no stray stroke above it.
        place(label_VOLValue1_, {14, volChartRect_.minY() + 0.5, 50, label_VOLValue1_->font().lineHeight()});
        place(label_VOLValue2_, {volChartRect_.minX() + 3, volChartRect_.maxY() - h, 50, h});
        for (auto& label : label_KLineValue_) bringSubviewToFront(label.get());
        bringSubviewToFront(label_VOLValue1_.get());
        bringSubviewToFront(label_VOLValue2_.get());
    } else {
        const double E = 50 * design_scale::widthFactor();
        const double width = W - E - 10;
        // The price values take a column of their own left of the candles, as the percentages take one on the
        // right: drawn inside the plot they hid its first candles and bars.
        const double L = E;
        // Candles and panel share the height 4 to 2 after the button row is taken off. At H = 300
        // and a factor of 1 the candles get about 171 and the panel about 78; the extra s(22) off
        // the panel's share leaves free space below it.
        kLineChartRect_ = {L, 0, width - L, (H - s(38) - 5) * 4 / 6};
        fuQuanButtonRect_ = {L, kLineChartRect_.maxY(), width - L, s(38)};
        // The chart starts at y = 0 here, so this button and the averages row lie above the view's
        // own top edge, at -18.
        jxButtomRect_ = {0, kLineChartRect_.minY() - 18, 32, 16};
        kLineMARect_ = {32 + 10, kLineChartRect_.minY() - 18, s(500), s(22)};
        volChartRect_ = {L, fuQuanButtonRect_.maxY(), width - L, (H - s(38) - s(22) - 5) * 2 / 6};
        // The indicator row ends 2 points above the panel's top line and the scale value starts at it: neither is
        // struck through by the line nor lies over the other.
        const double zbLine = label_ZbLabel_->font().lineHeight();
        label_ZbLabel_->setFrame({0, volChartRect_.minY() - zbLine - 2, W, zbLine});
        const double C = kLineChartRect_.size.height, y = kLineChartRect_.minY();
        // As upright: each value 5 points above its grid line, the top one 5 points under the top edge.
        const double ys[5] = {y + 5, y + C / 4 - h - 5, y + C / 2 - h - 5, y + 3 * C / 4 - h - 5, y + C - h - 5};
        for (int i = 0; i < 5; ++i) place(label_KLineValue_[size_t(i)], {5, ys[i], 45, h});
        // A chart too low for the second value between the top one and its line shows the others only.
        label_KLineValue_[1]->setHidden(ys[1] - ys[0] < label_KLineValue_[1]->font().lineHeight() + 1);
        // ys[4] is the lowest price label, and from there the steps lead to the panel's bottom: at
        // a factor of 1 the minimum label ends 2 points above volChartRect_.maxY().
        const double value1 = ys[4] + s(38) + s(13);
        place(label_VOLValue1_, {5, volChartRect_.minY() + 0.5, 45, label_VOLValue1_->font().lineHeight()});
        place(label_VOLValue2_, {5, value1 + volChartRect_.size.height - s(10), 45, h});
        // The middle percentage is centred on its grid line, unlike the price labels, which stand
        // above theirs.
        double r3 = (C - h) / 2;
        const double rs[5] = {0, C / 4 - h, r3, r3 + C / 4, r3 + C / 2};
        for (int i = 0; i < 5; ++i) place(rightlabel_KLineValue_[size_t(i)], {width + 10, rs[i], E, h});
        for (auto& label : label_KLineValue_) bringSubviewToFront(label.get());
        for (auto& label : rightlabel_KLineValue_) bringSubviewToFront(label.get());
        for (auto* label : {&label_VOLValue1_, &label_VOLValue2_, &label_CrossLineLeft, &label_CrossLineRight,
                            &label_CrossLineBottom})
            bringSubviewToFront(label->get());
    }

    const double scale = platform::ui::Screen::main().scale();
    layer()->setContentsScale(scale);
    // Created once, because another view at every layout would bring another recogniser and one
    // tap would change the indicator several times.
    if (!changeZBlayerView_) {
        changeZBlayerView_ = platform::ui::View::create(volChartRect_);
        auto tapPanel = platform::ui::TapGestureRecognizer::create();
        tapPanel->addTarget(sharedAs<NUV_KLineView>(), &NUV_KLineView::changeZbType);
        changeZBlayerView_->addGestureRecognizer(tapPanel);
        addSubview(changeZBlayerView_);
    }
    if (!layersCreated_) {
        layersCreated_ = true;
        // The view holds the layers, so they are handed a weak pointer to it; a strong one could
        // keep both alive.
        std::weak_ptr<NUV_CALayerDelegate> self =
            std::dynamic_pointer_cast<NUV_CALayerDelegate>(sharedAs<NUV_KLineView>());
        size_t index = 0;
        for (auto* slot : {&gridLayer_, &zbLayer_, &kLineLayer_, &KLineMALayer_, &crossLayer_, &fuQuanLayer_}) {
            *slot = NUV_CALayer::create();
            (*slot)->layerDelegate = self;
            (*slot)->setContentsScale(scale);
            // In this order below the subviews' layers, so that the labels and buttons show above the drawing.
            layer()->insertSublayer(*slot, index++);
        }
    }
    const platform::Rect whole = bounds();
    // The bounds keep the area's origin, so a layer draws in the view's own coordinates and
    // drawVol() can use volChartRect_ as it stands. The position is the centre: an area at (8,
    // 200) of 300 by 100 is placed at (158, 250).
    auto setArea = [](const std::shared_ptr<NUV_CALayer>& l, const platform::Rect& area) {
        l->setBounds(area);
        l->setPosition({area.midX(), area.midY()});
    };
    setArea(gridLayer_, whole);
    setArea(crossLayer_, whole);
    setArea(zbLayer_, volChartRect_);
    setArea(fuQuanLayer_, fuQuanButtonRect_);
    setArea(kLineLayer_, kLineChartRect_);
    setArea(KLineMALayer_, kLineMARect_);
    backInPlotLabels();
    gridLayer_->setNeedsDisplay();
}

// ---- layer dispatch ----

void NUV_KLineView::NUV_CALayerDrawLayer(NUV_CALayer& layer, platform::GraphicsContext& context) {
    // The grid comes before the test for bars, so an empty chart still shows it; the other layers
    // draw nothing without data.
    if (&layer == gridLayer_.get()) {
        drawGrid(context);
        return;
    }
    if (nKLineCount_ <= 0) return;
    if (&layer == zbLayer_.get()) {
        switch (zhiBiaoType_) {
        case VOL: drawVol(context); break;
        case MACD: drawMACD(context); break;
        case DMI: drawDMI(context); break;
        case WR: drawWR(context); break;
        case BOLL: drawBOLL(context); break;
        case KDJ: drawKDJ(context); break;
        case OBV: drawOBV(context); break;
        case RSI: drawRSI(context); break;
        case SAR: drawSAR(context); break;
        case DMA: drawDMA(context); break;
        case VR: drawVR(context); break;
        case CR: drawCR(context); break;
        default: break;
        }
        backInPlotLabels();
    } else if (&layer == kLineLayer_.get()) {
        drawKLine(context);
        backInPlotLabels();
    } else if (&layer == KLineMALayer_.get()) {
        drawKLineMA(context);
    } else if (&layer == crossLayer_.get()) {
        // A slot left of the first would index in front of the window.
        if (bShowCrossLine_ && nCrossIndex_ >= 0) drawCrossLine(context);
    } else if (&layer == fuQuanLayer_.get()) {
        // The window can be unset or lie past a shorter reply at this point; it is chosen anew
        // before drawing reads it.
        if (pos_ < 0 || pos_ >= nKLineCount_) {
            pos_ = 0;
            calculateParam();
        }
        drawFuQuan(context);
    }
}

// ---- gestures ----

void NUV_KLineView::changeZbType() {
    const auto& types = zhiBiaoTypeArray;
    size_t i = size_t(std::find(types.begin(), types.end(), zhiBiaoType_) - types.begin());
    // Steps through the list and wraps: after the last entry comes index 0. A current type that is
    // not in the list gives i = size and also leads to 0; with an empty list the next line falls
    // back to VOL.
    size_t next = i + 1 >= types.size() ? 0 : i + 1;
    setZhiBiaoType(next < types.size() ? types[next] : VOL);
    // The delegate is told the position in zhiBiaoTypeArray, not the type.
    if (auto d = delegate.lock()) d->KLineChangeZhiBiaoAndCurrentZhiBiao(int64_t(next));
}

void NUV_KLineView::tap(platform::ui::GestureRecognizer& recognizer) {
    auto* taps = dynamic_cast<platform::ui::TapGestureRecognizer*>(&recognizer);
    if (KLineDirect_ != 0 || !taps || taps->numberOfTapsRequired() != 2) return;
    if (recognizer.state() != platform::ui::kGestureRecognized) return;
    // Reports a double tap as 1; the upright chart reports a plain touch as 0 from touchesEnded().
    if (auto d = delegate.lock()) d->KLineViewHandleTapFromRecognizer(1, true);
}

void NUV_KLineView::scale(platform::ui::GestureRecognizer& recognizer) {
    if (KLineDirect_ != 0) return;
    auto& pinch = static_cast<platform::ui::PinchGestureRecognizer&>(recognizer);
    using State = platform::ui::GestureRecognizerState;
    switch (recognizer.state()) {
    case State::Began: pinchStartScale_ = pinch.scale(); break;
    case State::Changed:
        // Only the side of the starting scale counts, not the amount: each event widens or narrows
        // the bars by 0.5, within 3 and 15 scaled points. Spreading and then closing the fingers
        // narrows the bars only once the scale is below its start.
        if (pinch.scale() >= pinchStartScale_)
            itemWidth_ = std::min(itemWidth_ + 0.5, recalculateFloat(15));
        else
            itemWidth_ = std::max(itemWidth_ - 0.5, recalculateFloat(3));
        // The new width changes how many bars fit, so the window and ranges come first and the
        // date lines, which read both, after them.
        calculateParam();
        calculateDateLine();
        markDataLayers();
        // The cross line's slot was found with the old bar width and would now name another bar.
        hideCrossLineIfShown();
        break;
    case State::Ended:
    case State::Cancelled:
    case State::Failed: pinchStartScale_ = 0; break;
    default: break;
    }
}

void NUV_KLineView::pan(platform::ui::GestureRecognizer& recognizer) {
    // Moves the window by a step per event, taken from the drag's speed instead of its distance,
    // and keeps the count that decides when older bars are requested.
    if (KLineDirect_ != 0) return;
    auto& drag = static_cast<platform::ui::PanGestureRecognizer&>(recognizer);
    if (!kLineChartRect_.contains(recognizer.locationInView(this))) return;
    const double v = drag.velocityInView(this).x;
    const double screenFactor = design_scale::widthFactor();
    // Faster drags and narrower bars move further. At 1000 points a second, bars of 7.5 and a
    // factor of 1 this is 1 + 2 - 0.96 = 2.04 bars.
    double step = std::fabs(v) / 1000 + recalculateFloat(15) / itemWidth_ - 0.96 * screenFactor;
    // Narrow bars move four times as far, still at most 8: bars of 3 at speed 500 give 4.54, then
    // 18.16, cut to 8.
    if (itemWidth_ <= 1.5 * recalculateFloat(3)) step *= 4;
    step = std::clamp(step, 1.0, 8.0);
    historyDatatrigger = std::min(historyDatatrigger, nKLineCount_);
    // Dragging right brings in older bars, so pos_ falls. The result is cut to a whole index: 20 -
    // 2.04 gives 17, while the other way 20 + 2.04 gives 22.
    if (v > 0) {
        pos_ = std::max<int64_t>(0, int64_t(double(pos_) - step));
        // Counts drag events and not bars moved. With 300 bars the request goes out from a count
        // of 210 on, after 70 events to the right from 0, and is repeated by further ones.
        historyDatatrigger += 3;
        if (NUV_SupportFunManager::shareInstance()->bHistoryKLineView && nKLineCount_ - historyDatatrigger <= 90)
            if (auto d = delegate.lock())
                d->KLineViewLoadHistoryDataWithCurrentDateWithTime(historyToDate, historyTime);
    } else if (v < 0) {
        // Stops with the last bar in the last slot. With fewer bars than slots this goes below 0,
        // which calculateParam() corrects.
        pos_ = std::min<int64_t>(int64_t(double(pos_) + step), nKLineCount_ - numberOfShowing());
        historyDatatrigger = historyDatatrigger <= 3 ? 0 : historyDatatrigger - 3;
    }
    // Must be set before calculateParam(), which would otherwise move the window straight back to
    // the newest bars.
    bSwiped = true;
    calculateParam();
    calculateDateLine();
    markDataLayers();
    hideCrossLineIfShown();
}

int64_t NUV_KLineView::crossIndexAt(double x) const {
    // The slot under x: with the chart at 8 and bars of 7, x = 50 gives 6. Callers check that the
    // point is inside the chart, so the result does not go below 0; the strip right of the last
    // whole slot is counted to that slot.
    int64_t index = int64_t((x - kLineChartRect_.minX()) / getItemWidth());
    if (index >= numberOfShowing()) index = numberOfShowing() - 1;
    return index;
}

void NUV_KLineView::longPress(platform::ui::GestureRecognizer& recognizer) {
    if (KLineDirect_ != 0) return;
    using State = platform::ui::GestureRecognizerState;
    const platform::Point at = recognizer.locationInView(this);
    const bool inside = kLineChartRect_.contains(at);
    switch (recognizer.state()) {
    case State::Began:
    case State::Changed:
        // A finger that slides out of the candles leaves the line at its last place.
        if (!inside) return;
        // Holds the countdown of an earlier press while the finger is down.
        isTouching_ = true;
        bShowCrossLine_ = true;
        fCrossIndexYPos_ = at.y;
        nCrossIndex_ = crossIndexAt(at.x);
        // The delegate gets the index in the whole reply, not the slot on screen.
        if (auto d = delegate.lock()) d->KLineViewTouchDataIndex(pos_ + nCrossIndex_, true);
        markCrossLayers();
        break;
    case State::Ended:
        if (inside) nCrossIndex_ = crossIndexAt(at.x);
        isTouching_ = false;
        addTimerToCrosssLine();
        break;
    default: break;
    }
}

void NUV_KLineView::addTimerToCrosssLine() {
    // One countdown per view on the main loop, restarted at every press end: the line hides five seconds after
    // the finger lifts, and a view that goes stops its countdown.
    timerNum_ = kCrossLineSeconds;
    if (crossTimer_) crossTimer_->invalidate();
    std::weak_ptr<NUV_KLineView> weak = sharedAs<NUV_KLineView>();
    crossTimer_ = platform::RunLoop::main().scheduleTimer(1.0, true, [weak](platform::Timer& timer) {
        auto view = weak.lock();
        if (!view) {
            timer.invalidate();
            return;
        }
        // Ticks during a touch do not count, so the line cannot vanish under the finger.
        if (view->isTouching_) return;
        // Counts down from 5 with one tick a second, so the fifth tick hides the line.
        if (--view->timerNum_ > 0) return;
        timer.invalidate();
        view->crossTimer_.reset();
        if (view->bShowCrossLine_) view->setCrossLineHiddenFromCurrentView();
    });
}

void NUV_KLineView::hideCrossLineIfShown() {
    // The test keeps the delegate from hearing of a line that was not shown.
    if (bShowCrossLine_) setCrossLineHiddenFromCurrentView();
}

void NUV_KLineView::setCrossLineHiddenFromCurrentView() {
    // Sent while pos_ and nCrossIndex_ still name the bar the line stood on; false tells the
    // delegate that the line goes.
    if (auto d = delegate.lock()) d->KLineViewTouchDataIndex(pos_ + nCrossIndex_, false);
    bShowCrossLine_ = false;
    // The line can be hidden by a touch, a zoom or a scroll before its time is up, and a countdown
    // left running would then serve no line.
    if (crossTimer_) {
        crossTimer_->invalidate();
        crossTimer_.reset();
    }
    // These labels are subviews and not part of the cross layer's drawing, so a redraw alone would
    // leave them on screen.
    for (auto* label : {&label_CrossLineLeft, &label_CrossLineRight, &label_CrossLineBottom})
        if (*label) (*label)->setHidden(true);
    markCrossLayers();
}

void NUV_KLineView::touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    View::touchesBegan(touches, event);
    // In the wide layout a new touch takes the line away at once; a long press that follows shows
    // it again.
    if (KLineDirect_ == 0) hideCrossLineIfShown();
}

void NUV_KLineView::touchesEnded(const platform::ui::TouchSet& touches, const platform::ui::Event* event) {
    View::touchesEnded(touches, event);
    // Upright, where the gesture recognisers do nothing, the end of any touch counts as a tap and
    // is reported with 0.
    if (KLineDirect_ == 1)
        if (auto d = delegate.lock()) d->KLineViewHandleTapFromRecognizer(0, true);
}
