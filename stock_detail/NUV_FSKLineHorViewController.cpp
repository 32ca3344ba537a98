// The landscape chart screen itself: its life cycle and orientation, the views it builds and their layout.
#include "stock_detail/NUV_FSKLineHorViewController.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_KLineHorTopLabelView.h"
#include "charts/NUV_KLineView.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "quote.pb.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSHorTopLabelView.h"
#include "stock_detail/NUV_FSKLineHorViewController+Private.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_OptionControl.h"
#include "widgets/NUV_ProgressHUD.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIView+NUV_Category.h"

#include <algorithm>
#include <cmath>

using platform::Rect;
using Reply = protobuf::stock_united_rep;
namespace ui = platform::ui;

namespace {

// Builds the view tree on the first viewDidAppear and adjusts it on later ones; the create methods
// test their own members to tell the two cases apart. backView_ holds two containers with one
// shared frame, for time-sharing and K-line, together with the header and the period bar. The
// containers come first because the option columns are added to the K-line one, and the period bar
// comes last because selecting its segment can call back into the views made before it. After that
// a copy of baseData seeds the held state and the first request goes out.
std::shared_ptr<UQ_SkinCollector> colorOf(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }
// Gives a plain colour for properties that take no collector, clear when the key has none. Such a
// value changes only when the code that sets it runs again, as styleOptionControl does on each
// later appearance.
platform::Color resolved(const std::string& key) {
    return UQ_SkinCollector::currentColor(key).value_or(platform::Color::clearColor());
}

// The landscape design's lengths: S and T grow with the short side (T truncated), R with the long side.
double S(double x) { return x * design_scale::widthFactor(); }
double T(double x) { return design_scale::scaled(x); }
double R(double x) { return x * design_scale::screenWidthRatio(); }
bool notched() { return ui::Screen::main().hasNotch(); }

// The order is the index segmentedControl receives: 0 is handled as time-sharing and 4 to 7 as the
// second group of K-line periods. It must match KLineTypeArray_.
constexpr const char* kPeriodKeys[8] = {"HQ_GGXQ_Seg_FS",  "HQ_GGXQ_Seg_RK",   "HQ_GGXQ_Seg_ZK",   "HQ_GGXQ_Seg_YK",
                                        "HQ_GGXQ_Seg_5FK", "HQ_GGXQ_Seg_15FK", "HQ_GGXQ_Seg_30FK", "HQ_GGXQ_Seg_60FK"};

} // namespace

// ---- the screen ------------------------------------------------------------------------------------------------

void NUV_FSKLineHorViewController::viewDidLoad() {
    NUV_HangQingParentViewController::viewDidLoad();
    ui::ViewController::attemptRotationToDeviceOrientation();
    bTouching_ = false;
    // Position for position with kPeriodKeys: index 5 shows the title of HQ_GGXQ_Seg_15FK and
    // requests type 259.
    KLineTypeArray_ = {0, 513, 769, 1025, 257, 259, 262, 268};
    // Starts from the stored choice, which createKLineFQOptionControl later selects in its column.
    fqSelectedIndex_ = NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex;
    // Must exist before a period is chosen, since showCachedPeriod clears its bars without a null
    // check.
    kLineData = std::make_shared<protobuf::stock_kline_rep>();
}

void NUV_FSKLineHorViewController::createView(const Rect&) {
    UQ_Skin::setUq_backgroundColorCollector(*view(), colorOf("HangQing_BackColor_ListTable"));
}

unsigned NUV_FSKLineHorViewController::supportedInterfaceOrientations() const {
    return ui::InterfaceOrientationMaskLandscapeRight;
}

// Has to be one of the orientations the mask above allows.
ui::InterfaceOrientation NUV_FSKLineHorViewController::preferredInterfaceOrientationForPresentation() const {
    return ui::InterfaceOrientation::LandscapeRight;
}

// Runs on each appearance. Frames, titles and option styles are renewed each time, while the
// views, the handed-over reply and the first request are dealt with once.
void NUV_FSKLineHorViewController::viewDidAppear(bool animated) {
    NUV_HangQingParentViewController::viewDidAppear(animated);
    ui::Application::shared()->setStatusBarHidden(true);
    auto root = view();
    const Rect bounds = root->bounds();
    if (!backView_) {
        backView_ = ui::View::create();
        backView_->setBackgroundColor(platform::Color::clearColor());
        root->addSubview(backView_);
    }
    // The notch and the home indicator keep clear of the long sides.
    backView_->setFrame(notched() ? Rect{44, 0, bounds.size.width - 78, bounds.size.height} : bounds);
    const ui::Screen& screen = ui::Screen::main();
    // With a notch the sizes come from the inset backView_: bounds 812 wide give a width of 734
    // starting at 44, which leaves 34 free on the other side.
    const double W = notched() ? backView_->frame().size.width : screen.bounds().size.width;
    const double H = notched() ? backView_->frame().size.height : screen.bounds().size.height;
    if (ProgressHUK_) ProgressHUK_->setFrame({0, 0, W, H});
    const double header = S(49);
    createFSKLineHorizontalView({0, 3 * H / 320 + header, W, H - header - 9 * H / 320});
    createKLineFQOptionControl();
    createKLineTechOptionControl();
    // This container was added before KLineHorizontalView_ and has the same frame, so it would
    // otherwise lie beneath it.
    backView_->bringSubviewToFront(fsHorizontalView_.get());
    // Comes after the containers and both columns, because the selection at its end may reach
    // segmentedControl, which uses all of them without null checks.
    createTopLabelAndSeg({10, 0, W - 20, header});
    if (viewsCreated_) return; // the reply handed over is shown once
    viewsCreated_ = true;
    if (baseData) {
        // A copy: the merges reorder and extend the held reply, and the opener keeps its own.
        lastStockRes_ = std::make_shared<Reply>(*baseData);
        // Works on the copy, and both saves come before sendRequestData so that the request can
        // build on the state they leave.
        saveKLineData();
        saveReqDateAndTime();
    }
    sendRequestData();
}

// Creates both containers and their contents once. A later call leaves the frames alone, ignores
// rect, and renews only the side switch's titles and font and the panels' corners.
void NUV_FSKLineHorViewController::createFSKLineHorizontalView(const Rect& rect) {
    auto root = view();
    const double rootW = root->bounds().size.width, rootH = root->bounds().size.height;
    if (fsHorizontalView_) {
        wdmxSegment_->reSetViewTitle({NUV_LocalizedText("HQ_GGXQ_Seg_WD"), NUV_LocalizedText("HQ_GGXQ_Seg_MX")});
        wdmxSegment_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
        NUV_Category::nuv_setCornerRadius(2, std::nullopt, buySellFiveView_);
        NUV_Category::nuv_setCornerRadius(2, std::nullopt, fenBiView_);
        return;
    }
    // Added before the containers, so the two strips form the background behind them. They are
    // measured from the root view, not from the narrower backView_.
    for (const Rect& strip : {Rect{0, 0, rootW, R(57)}, Rect{0, S(98), rootW, rootH - S(98)}}) {
        auto view = ui::View::create(strip);
        UQ_Skin::setUq_backgroundColorCollector(*view, colorOf("HangQing_Hor_backgroun_Color"));
        backView_->addSubview(view);
        backStrips_.push_back(view);
    }
    // Only x, width and height come from rect; the top is fixed just under the header. A rect 568
    // wide gives a container 548 wide, 10 in from each side.
    const Rect container{rect.origin.x + 10, S(49) + 1, rect.size.width - 20, rect.size.height};
    fsHorizontalView_ = ui::View::create(container);
    KLineHorizontalView_ = ui::View::create(container);
    for (const auto& c : {fsHorizontalView_, KLineHorizontalView_}) {
        UQ_Skin::setUq_backgroundColorCollector(*c, colorOf("HangQing_background_color"));
        NUV_PublicMethod::setCornerRadius(5, resolved("HangQing_Color_DetailSepAratorLineColor"), c);
    }
    auto self = sharedAs<NUV_FSKLineHorViewController>();
    const auto panelBackground = colorOf("HangQing_BackColor_ListTable");

    // The chart, the side switch and both panels start with empty frames and get their real ones
    // from setFSHorizontalSubViewFrame.
    FSView_ = NUV_FSView::create(Rect{});
    UQ_Skin::setUq_backgroundColorCollector(*FSView_, colorOf("FSKLine_Background_Color"));
    FSView_->fsViewDelegate = self;
    FSView_->setFsViewType(0);
    fsHorizontalView_->addSubview(FSView_);

    wdmxSegment_ = createSegmentedControlView(
        {}, {NUV_LocalizedText("HQ_GGXQ_Seg_WD"), NUV_LocalizedText("HQ_GGXQ_Seg_MX")}, 0, kSidePanelSwitchTag);
    wdmxSegment_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
    wdmxSegment_->setSegmentControlButtonSelectedFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 14));
    // Replaces the colours createSegmentedControlView has just set, so these calls must follow it.
    wdmxSegment_->setSegmentControlButtonBackColor(colorOf("HangQing_background_color"),
                                                   colorOf("HangQing_background_color"));
    wdmxSegment_->setSegmentControlButtonFontColor(colorOf("HangQing_Detail_Hor_fbTitle_SelColor"),
                                                   colorOf("HangQing_Detail_Hor_fbTitle_NorColor"));
    // The two panels do not exist yet; the null checks in segmentedControl let a report of this
    // selection pass without effect on them.
    wdmxSegment_->setSegmentControlSelectIndex(0);
    fsHorizontalView_->addSubview(wdmxSegment_);

    buySellFiveView_ = NUV_BuySellFiveRangeView::create(Rect{});
    UQ_Skin::setUq_backgroundColorCollector(*buySellFiveView_, panelBackground);
    buySellFiveView_->nuvBuySellFiveDelegate = self;
    buySellFiveView_->buySellType = 1;
    buySellFiveView_->bCountMarkLine = false;
    fsHorizontalView_->addSubview(buySellFiveView_);

    fenBiView_ = NUV_FenBiView::create(Rect{});
    UQ_Skin::setUq_backgroundColorCollector(*fenBiView_, panelBackground);
    fenBiView_->nuvFenBiViewDelegate = self;
    fenBiView_->fsViewType = 0;
    fenBiView_->isShowTitle = true;
    fsHorizontalView_->addSubview(fenBiView_);

    backView_->addSubview(fsHorizontalView_);
    backView_->addSubview(KLineHorizontalView_);

    const double m = S(11);
    // The design's height grows with the screen's long side; on the shortest screen it would reach under the
    // period bar and hide the foot of the indicator panel, so it ends at the bar's top there.
    const double barTop = backView_->frame().size.height - 10 - T(40) - KLineHorizontalView_->frame().origin.y;
    double chartHeight = notched() ? R(115) : R(138);
    // barTop is in the container's coordinates, and the chart starts at m + 15. With barTop 220
    // and m 11 there is room for 194: a height of 196 is cut to 194, while 194.3 falls within the
    // half point allowed and stays.
    if (chartHeight > barTop - (m + 15) + 0.5) chartHeight = barTop - (m + 15);
    KLineView_ = NUV_KLineView::create(Rect{m, m + 15, KLineHorizontalView_->frame().size.width - 2 * m, chartHeight});
    UQ_Skin::setUq_backgroundColorCollector(*KLineView_, colorOf("HangQing_background_color"));
    KLineView_->setKLineDirect(0);
    KLineView_->delegate = self;
    KLineHorizontalView_->addSubview(KLineView_);

    // Fills the strip left above the chart. It gets no title or image here, only a touch area; at
    // 16 high it reaches one point into the chart and, being added later, lies on top there.
    setButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    setButton_->setFrame({m, m, 32, 16});
    setButton_->addTarget(self, &NUV_FSKLineHorViewController::SetButtonClick, ui::ControlEventTouchUpInside);
    KLineHorizontalView_->addSubview(setButton_);
}

// Gives both bars their common look and this screen as delegate. The caller adds the bar to a
// parent and may override colours and fonts afterwards.
std::shared_ptr<NUV_SegmentedControlView>
NUV_FSKLineHorViewController::createSegmentedControlView(const Rect& frame, const std::vector<std::string>& items,
                                                         double padWidth, int64_t tag) {
    auto bar = NUV_SegmentedControlView::create(frame, items, 0, padWidth, platform::Color::clearColor(),
                                                sharedAs<NUV_FSKLineHorViewController>(), 0, 5);
    // segmentedControl goes by the tag alone, so it has to be set before a caller selects a
    // segment.
    bar->setTag(tag);
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    bar->setSegmentControlButtonType(0);
    bar->setSegmentControlButtonBackColor(colorOf("FSKLine_BackColor_HorSegmentNor"),
                                          colorOf("FSKLine_BackColor_HorSegmentNor"));
    bar->setSegmentControlButtonFontColor(colorOf("FSKLine_Color_AreaSegmentFontSel"),
                                          colorOf("FSKLine_Color_AreaSegmentFontNor"));
    const double size = NUV_Skin::FontSize("FSKLine_FontSize_Segment");
    bar->setSegmentControlButtonFont(platform::Font::systemFont(size));
    // The selected title is set one size larger, so a skin size of 14 gives 15.
    bar->setSegmentControlButtonSelectedFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", size + 1));
    bar->isShowBottomLine = true;
    UQ_Skin::setUq_backgroundColorCollector(*bar, colorOf("HangQing_BackColor_ListTable"));
    return bar;
}

// Looks the titles up on each call, which lets a later appearance pick up changed texts.
std::vector<std::string> NUV_FSKLineHorViewController::periodTitles() const {
    std::vector<std::string> titles;
    for (const char* key : kPeriodKeys) titles.push_back(NUV_LocalizedText(key));
    return titles;
}

void NUV_FSKLineHorViewController::createTopLabelAndSeg(const Rect& r) {
    const double g = T(40);
    const Rect back = backView_->frame();
    // Measured up from the bottom of backView_: for 734 by 375 and g = 40 the bar is at x 11, y
    // 325, and is 712 wide.
    const Rect barFrame{11, back.size.height - 10 - g, back.size.width - 22, g};
    // A later appearance only lays out again and renews the titles. It does not select
    // segmentIndex, so the period chosen meanwhile is kept.
    if (topLabelInforView_) {
        topLabelInforView_->setFrame(r);
        topLabelInforView_->reSetSubViewFrame(r);
        topKLineInfoView_->setFrame(r);
        topKLineInfoView_->reSetSubViewFrame(r);
        fsKLineHorSegment_->reSetViewWithFrame(barFrame);
        fsKLineHorSegment_->setFrame(barFrame);
        fsKLineHorSegment_->reSetViewTitle(periodTitles());
        return;
    }
    auto self = sharedAs<NUV_FSKLineHorViewController>();
    topLabelInforView_ = NUV_FSHorTopLabelView::create(r);
    topLabelInforView_->fsHorInforDelegate = self;
    backView_->addSubview(topLabelInforView_);
    // Fed like a header but never shown: the header above shows both modes.
    topKLineInfoView_ = NUV_KLineHorTopLabelView::create(r);
    UQ_Skin::setUq_backgroundColorCollector(*topKLineInfoView_, colorOf("HangQing_BackColor_ListTable"));
    topKLineInfoView_->delegate = self;

    fsKLineHorSegment_ = createSegmentedControlView(barFrame, periodTitles(), 0.5, kPeriodBarTag);
    fsKLineHorSegment_->layer()->setMasksToBounds(true);
    fsKLineHorSegment_->setSepLineLabBackgroundColor(colorOf("FSKLine_Color_AreaSegment_line"));
    fsKLineHorSegment_->setSegmentControlButtonBackColor(colorOf("FSKLine_Color_AreaSegmentBg_Sel"),
                                                         colorOf("FSKLine_Color_AreaSegmentBg_Nor"));
    fsKLineHorSegment_->segmentDirection = 0;
    backView_->addSubview(fsKLineHorSegment_);
    // Opens on the period the opener asked for. It stays last, when fsKLineHorSegment_ is assigned
    // and each view segmentedControl touches exists.
    fsKLineHorSegment_->setSegmentControlSelectIndex(segmentIndex);
}

// Serves both columns, at creation and on each later appearance, so colours and fonts are resolved
// afresh. It leaves frame, selection and hidden state alone.
void NUV_FSKLineHorViewController::styleOptionControl(NUV_OptionControl& control,
                                                      const std::vector<std::string>& titles) {
    control.borderWidth = 0;
    control.backColor = resolved("FSKLine_ZhiBiaoColor_BackGround");
    control.borderColor.reset();
    control.itemHeight = R(12);
    control.itemGap = R(3);
    control.itemTextColor = resolved("FSKLine_ZhiBiaoColor_Nor");
    control.itemTextHighlightColor = resolved("FSKLine_ZhiBiaoColor_Sel");
    control.itemTextFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", S(11));
    control.itemTextHighlightFont = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", S(11));
    // The lines above are plain assignments, so this call stays behind them in case the control
    // builds its items here.
    control.setItemsTitleArr(titles);
}

void NUV_FSKLineHorViewController::createKLineFQOptionControl() {
    // The row number is itself the adjustment index, which is stored in the settings and put in
    // the cache key; another order would change what a stored choice means.
    const std::vector<std::string> titles = {NUV_LocalizedText("HQ_KLineHor_Tec_Bfq"),
                                             NUV_LocalizedText("HQ_KLineHor_Tec_Qfq"),
                                             NUV_LocalizedText("HQ_KLineHor_Tec_Hfq")};
    if (optionControlFQ_) {
        styleOptionControl(*optionControlFQ_, titles);
        return;
    }
    optionControlFQ_ = NUV_OptionControl::create(Rect{});
    styleOptionControl(*optionControlFQ_, titles);
    optionControlFQ_->delegate = sharedAs<NUV_FSKLineHorViewController>();
    // Both columns stay hidden until a K-line period is chosen.
    optionControlFQ_->setHidden(true);
    KLineHorizontalView_->addSubview(optionControlFQ_);
    // If the control reports this selection, chooseAdjustment finds period 0 still current and at
    // most stores the same index again, without a request.
    optionControlFQ_->setSelectIndex(fqSelectedIndex_);
}

void NUV_FSKLineHorViewController::createKLineTechOptionControl() {
    const std::vector<std::string> titles = {
        NUV_LocalizedText("HQ_KLineHor_Tec_VOL"), "KDJ", "MACD", "DMA", "VR", "OBV", "WR", "CR"};
    if (optionControl_) {
        styleOptionControl(*optionControl_, titles);
        return;
    }
    optionControl_ = NUV_OptionControl::create(Rect{});
    styleOptionControl(*optionControl_, titles);
    optionControl_->delegate = sharedAs<NUV_FSKLineHorViewController>();
    optionControl_->setHidden(true);
    // Added after the adjustment column, and therefore above it, which is what lets it cover that
    // column when the two overlap.
    KLineHorizontalView_->addSubview(optionControl_);
    if (zbArr_.empty()) {
        // Same order as the titles above: row 2 is MACD in both. The chart receives this list too,
        // so the position it reports back can select the matching row.
        zbArr_ = {NUV_KLineView::VOL, NUV_KLineView::KDJ, NUV_KLineView::MACD, NUV_KLineView::DMA,
                  NUV_KLineView::VR,  NUV_KLineView::OBV, NUV_KLineView::WR,   NUV_KLineView::CR};
        KLineView_->zhiBiaoTypeArray = zbArr_;
    }
}

// Places both columns at the chart's right edge. With c = 50, q = 89 and a chart at x 11, y 26,
// 526 by 194, x is 487. When fuQuan is set, the adjustment rows take 26 to 115 and the indicators
// 115 to 210; otherwise the indicators take 26 to 210. The lower end is the same in both cases.
void NUV_FSKLineHorViewController::setOptionControlFrameByisFuQuan(bool fuQuan) {
    const Rect K = KLineView_->frame();
    const double c = S(50), q = S(89), x = K.origin.x + K.size.width - c;
    optionControlFQ_->setFrame({x, K.origin.y, c, q});
    if (fuQuan) {
        // The dividing line is made once, at the foot of the adjustment column, and keeps its
        // first frame.
        if (!fqBottomLine) {
            fqBottomLine = ui::View::create(Rect{0, q - 1, c, 1});
            UQ_Skin::setUq_backgroundColorCollector(*fqBottomLine, colorOf("HangQing_fqBottomLine_Color"));
            optionControlFQ_->addSubview(fqBottomLine);
        }
        optionControl_->setFrame({x, K.origin.y + q, c, K.size.height - 10 - q});
    } else {
        // The indicator column covers the adjustment column.
        optionControl_->setFrame({x, K.origin.y, c, K.size.height - 10});
    }
}

// Lays out the time-sharing container with or without the side panels. Only the width of rect is
// used; heights come from the design lengths.
void NUV_FSKLineHorViewController::setFSHorizontalSubViewFrame(const Rect& rect, bool sidePanel) {
    const double Wc = rect.size.width;
    if (!sidePanel) {
        FSView_->setFrame({10, 10, Wc - 20, R(140)});
        // Without side panels the chart takes the full width, so the switch and both panels must
        // not stay visible over it.
        for (const auto& v :
             std::initializer_list<std::shared_ptr<ui::View>>{wdmxSegment_, buySellFiveView_, fenBiView_})
            v->setHidden(true);
        return;
    }
    const double sw = ui::Screen::main().bounds().size.width;
    const double a = T(27), b = S(11);
    // Screens up to 568 wide get a fixed chart width of 400 instead of a scaled one, which leaves
    // room for the panels.
    const double f = sw <= 568 ? 400 : notched() ? S(500) : S(460);
    const double e = sw <= 568 ? R(130) : notched() ? R(115) : R(130);
    FSView_->setFrame({b, 20, f, e});
    // The panels start 10 past the chart and end about 10 before the container's edge: Wc 647, b
    // 11 and f 460 give o = 481 and p = 156, ending at 637. Truncation can take off up to a point
    // each.
    const double o = std::trunc(b + f + 10), g = std::trunc(R(8)), p = std::trunc(Wc - 20 - b - f);
    wdmxSegment_->setFrame({o, g, p, a});
    wdmxSegment_->reSetViewWithFrame({o, g, p, a});
    wdmxSegment_->setHidden(false);
    // Ends level with the chart: with e 130, a 27 and g 8 the panel starts at 35 and is 115 high,
    // so it ends at 150, which is 20 + e. The tick list below drops the fraction of that height.
    buySellFiveView_->setFrame({o, a + g, p, (20 + e) - (g + a)});
    fenBiView_->setFrame({o, std::trunc(a + g), p, std::trunc((20 + e) - (g + a))});
    // Undoes the hiding of an earlier layout without panels. Both panels share one place, so their
    // stacking order decides which is seen.
    buySellFiveView_->setHidden(false);
    fenBiView_->setHidden(false);
}
