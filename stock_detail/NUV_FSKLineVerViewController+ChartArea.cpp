// The chart area of the detail screen: the five segment bars, the time-sharing part with its side panel, the
// K-line chart over the same place, the two drop-downs, the constituents collection and the way into landscape.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_KLineView.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"
#include "quote.pb.h"
#include "quotes/pages/NUV_HangQingViewFlowLayout.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSKLineHorViewController.h"
#include "stock_detail/NUV_FSKLineVerViewController+Private.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>

using platform::Rect;
namespace ui = platform::ui;

using namespace detail_screen;

namespace {

// Sizes passed through this follow the design scale. Bare numbers in the code below, such as the
// 0.5 line widths, are used as they stand.
double s(double x) { return design_scale::scaled(x); }

} // namespace

// ---- the bars --------------------------------------------------------------------------------------------------

std::shared_ptr<NUV_SegmentedControlView>
NUV_FSKLineVerViewController::createSegmentedControlView(const Rect& frame, const std::vector<std::string>& items,
                                                         double padWidth, int64_t tag) {
    // Gives the period, constituents and side panel bars their shared look. Callers override
    // single settings afterwards, so a change here reaches a bar only where its caller does not
    // set the same thing again. The screen is handed to each bar, and the tag set next gives each
    // one its own identity.
    auto bar = NUV_SegmentedControlView::create(frame, items, 0, padWidth, platform::Color::clearColor(),
                                                sharedAs<NUV_FSKLineVerViewController>(), 0, 2);
    bar->setTag(tag);
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    bar->setSegmentControlButtonType(NUV_SupportFunManager::shareInstance()->fsKLineSegType);
    bar->setSegmentControlButtonBackColor(colorOf("FSKLine_Color_AreaSegmentSel"),
                                          colorOf("FSKLine_Color_AreaSegmentNor"));
    bar->setSegmentControlButtonFontColor(colorOf("FSKLine_Color_AreaSegmentFontSel"),
                                          colorOf("FSKLine_Color_AreaSegmentFontNor"));
    bar->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", s(14)));
    bar->setSegmentControlButtonSelectedFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 15));
    UQ_Skin::setUq_backgroundColorCollector(*bar, colorOf("FSKLine_Background_Color"));
    bar->isShowBottomLine = true;
    return bar;
}

// Must run before the chart and constituents views are built and before the stored selections are
// restored, because those steps use these bars without testing for null. The bars are only created
// and styled here. None is added to a parent view, so placing them is left to later steps.
void NUV_FSKLineVerViewController::createAllSegmentControlView(const Rect& r,
                                                               const std::vector<std::string>& fsKLineItems,
                                                               const std::vector<std::string>& wdmxItems,
                                                               const std::vector<std::string>& minItems,
                                                               const std::vector<std::string>& chengFenGuItems) {
    auto self = sharedAs<NUV_FSKLineVerViewController>();
    fsKLineSegment_ = createSegmentedControlView(r, fsKLineItems, 0.5, kPeriodBarTag);
    fsKLineSegment_->setSepLineLabBackgroundColor(colorOf("FSKLine_Color_AreaSegment_line"));
    // Replaces the back colours the shared helper has just set, so this call has to come after it.
    // The constituents bar below does the same, while the side panel bar keeps the helper's pair.
    fsKLineSegment_->setSegmentControlButtonBackColor(colorOf("FSKLine_Color_AreaSegmentBg_Sel"),
                                                      colorOf("FSKLine_Color_AreaSegmentBg_Nor"));
    fsKLineSegment_->setSegmentControlLastButtonPoint(3);

    chengfenguSegment_ = createSegmentedControlView(r, chengFenGuItems, 0.5, kConstituentsBarTag);
    chengfenguSegment_->setSepLineLabBackgroundColor(colorOf("FSKLine_Color_AreaSegment_line"));
    chengfenguSegment_->setSegmentControlButtonBackColor(colorOf("FSKLine_Color_AreaSegmentBg_Sel"),
                                                         colorOf("FSKLine_Color_AreaSegmentBg_Nor"));

    // The frame is empty because the side panel's place depends on the chart layout.
    // setFSVerticalSubViewFrame gives the bar its real frame when the panel is shown.
    wdmxSegment_ = createSegmentedControlView(Rect{}, wdmxItems, 0, kSidePanelBarTag);
    wdmxSegment_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", s(13)));
    wdmxSegment_->setSegmentControlButtonSelectedFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", s(13)));

    // Both drop-downs use this frame, flush with the right edge of the given width. With a width
    // of 375 and s(85) equal to 85, x is 290 and the right edge is 375. Only the size of r counts
    // here, its origin does not.
    const Rect dropFrame{r.size.width - s(85), 0.5, s(85), fMinKLineSeg_Height_};
    // Built directly instead of through createSegmentedControlView, because the drop-downs need a
    // separator colour and different trailing arguments from the horizontal bars. Styling added to
    // that helper therefore does not reach this bar or the adjustment bar below.
    minKLineSegment_ = NUV_SegmentedControlView::create(
        dropFrame, minItems, 1, 0.5,
        UQ_SkinCollector::currentColor("HangQing_Color_SeparatorLine").value_or(platform::Color::clearColor()), self, 0,
        0.5);
    minKLineSegment_->setTag(kMinuteBarTag);
    minKLineSegment_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    minKLineSegment_->setSegmentControlButtonType(NUV_SupportFunManager::shareInstance()->fsKLineSegType);
    minKLineSegment_->setSegmentControlButtonBackColor(colorOf("FSKLine_Detail_FQ_Back_Color_Sel"),
                                                       colorOf("FSKLine_Detail_FQ_Back_Color_Nor"));
    minKLineSegment_->setSegmentControlButtonFontColor(colorOf("FSKLine_Detail_FQ_Title_Color_Sel"),
                                                       colorOf("FSKLine_Detail_FQ_Title_Color_Nor"));
    minKLineSegment_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", s(14)));
    UQ_Skin::setUq_backgroundColorCollector(*minKLineSegment_, colorOf("FSKLine_Background_Color"));

    // The skin may have no such colour. In that case the bar is created with a clear separator,
    // and the border colour further down is left untouched instead of being set to clear.
    const auto cellLine = UQ_SkinCollector::currentColor("HangQing_HS_Cell_Line_Color");
    fqSegment = NUV_SegmentedControlView::create(
        dropFrame, localized({"HQ_KLineHor_Tec_Bfq", "HQ_KLineHor_Tec_Qfq", "HQ_KLineHor_Tec_Hfq"}), 1, 0.5,
        cellLine.value_or(platform::Color::clearColor()), self, 0, 0.5);
    fqSegment->setTag(kAdjustmentBarTag);
    fqSegment->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    fqSegment->setSegmentControlButtonType(NUV_SupportFunManager::shareInstance()->fsKLineSegType);
    fqSegment->setSegmentControlButtonBackColor(colorOf("FSKLine_Detail_FQ_Back_Color_Sel"),
                                                colorOf("FSKLine_Detail_FQ_Back_Color_Nor"));
    fqSegment->setSegmentControlButtonFontColor(colorOf("FSKLine_Detail_FQ_Title_Color_Sel"),
                                                colorOf("FSKLine_Detail_FQ_Title_Color_Nor"));
    fqSegment->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", s(13)));
    if (cellLine) fqSegment->layer()->setBorderColor(*cellLine);
    fqSegment->layer()->setBorderWidth(0.5);
    fqSegment->setSepLineLabBackgroundColor(colorOf("HangQing_HS_Cell_Line_Color"));
    UQ_Skin::setUq_backgroundColorCollector(*fqSegment, colorOf("FSKLine_Background_Color"));
}

// Reapplies titles, colours and fonts to the bars that exist. Each bar is tested first, so this
// can run before they are created. Titles are set again along with the colours, so a change in the
// text the title helpers return is picked up too.
void NUV_FSKLineVerViewController::restyleSegmentControls() {
    const auto fontSel = colorOf("FSKLine_Color_AreaSegmentFontSel");
    const auto fontNor = colorOf("FSKLine_Color_AreaSegmentFontNor");
    if (fsKLineSegment_) {
        // This puts the standard title back on every period button, including the one at index 4.
        // The chosen minute title is therefore written again at the end of this block and must
        // stay after this call.
        fsKLineSegment_->reSetViewTitle(periodTitles());
        fsKLineSegment_->setSegmentControlButtonBackColor(colorOf("FSKLine_Color_AreaSegmentBg_Sel"),
                                                          colorOf("FSKLine_Color_AreaSegmentBg_Nor"));
        fsKLineSegment_->setSegmentControlButtonFontColor(fontSel, fontNor);
        fsKLineSegment_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", s(14)));
        fsKLineSegment_->setSegmentControlButtonSelectedFont(
            NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", s(15)));
        // The minute period's own title stays on the period bar.
        const int64_t p = NUV_SupportFunManager::shareInstance()->nFSKLineSegSelectIndex;
        // Index 4 on the period bar is the minute button. With a stored period of 4 and a stored
        // minute index of 2, that button takes the third minute title. A stored minute index
        // outside the list leaves the standard title in place.
        if (p >= 4 && minKLineSegment_) {
            const auto minTitles = minuteTitles();
            const int64_t m = NUV_SupportFunManager::shareInstance()->nMinKLineSegSelectIndex;
            if (m >= 0 && m < int64_t(minTitles.size()))
                fsKLineSegment_->setSegmentControlButtonNameWithIndex(4, minTitles[size_t(m)]);
        }
    }
    if (wdmxSegment_) {
        wdmxSegment_->reSetViewTitle(sidePanelTitles());
        wdmxSegment_->setSegmentControlButtonBackColor(colorOf("FSKLine_Color_AreaSegmentSel"),
                                                       colorOf("FSKLine_Color_AreaSegmentNor"));
        wdmxSegment_->setSegmentControlButtonFontColor(fontSel, fontNor);
        wdmxSegment_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", s(13)));
        wdmxSegment_->setSegmentControlButtonSelectedFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", s(13)));
    }
    if (minKLineSegment_) {
        minKLineSegment_->reSetViewTitle(minuteTitles());
        minKLineSegment_->setSegmentControlButtonBackColor(colorOf("FSKLine_Color_AreaSegmentSel"),
                                                           colorOf("FSKLine_Color_AreaSegmentNor"));
        minKLineSegment_->setSegmentControlButtonFontColor(fontSel, fontNor);
        minKLineSegment_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", s(14)));
    }
    if (chengfenguSegment_) {
        chengfenguSegment_->reSetViewTitle(constituentTitles());
        chengfenguSegment_->setSegmentControlButtonBackColor(colorOf("FSKLine_Color_AreaSegmentBg_Sel"),
                                                             colorOf("FSKLine_Color_AreaSegmentBg_Nor"));
        chengfenguSegment_->setSegmentControlButtonFontColor(fontSel, fontNor);
        chengfenguSegment_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", s(14)));
        chengfenguSegment_->setSegmentControlButtonSelectedFont(
            NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", s(15)));
    }
}

// ---- the chart views -------------------------------------------------------------------------------------------

void NUV_FSKLineVerViewController::createFSKLineVerticalView(const Rect& r) {
    // Can be called again: the container and its bottom line are each created once, and FSView_
    // marks whether the rest has been built. A later call with another r does not resize what
    // already exists. The container gets its children here, but neither it nor the K-line view is
    // added to the screen's view.
    auto self = sharedAs<NUV_FSKLineVerViewController>();
    const auto line = colorOf("HangQing_Zixuangu_editBack_color");
    if (!fsVerticalView_) {
        fsVerticalView_ = ui::View::create(r);
        fsVerticalView_->setBackgroundColor(view()->backgroundColor());
    }
    if (!fsVerticalViewBottomLine_) {
        fsVerticalViewBottomLine_ = ui::View::create(Rect{0, r.size.height - 0.5, r.size.width, 0.5});
        UQ_Skin::setUq_backgroundColorCollector(*fsVerticalViewBottomLine_, line);
        fsVerticalView_->addSubview(fsVerticalViewBottomLine_);
    }
    // FSView_ stands for the whole group built below. Whatever is added to this method after this
    // line is also created only once.
    if (FSView_) return;

    // The time-sharing chart and both side panels start with empty frames and stay without a size
    // until setFSVerticalSubViewFrame runs.
    FSView_ = NUV_FSView::create(Rect{});
    UQ_Skin::setUq_backgroundColorCollector(*FSView_, colorOf("FSKLine_Background_Color"));
    FSView_->fsViewDelegate = std::static_pointer_cast<NUV_FSViewDelegate>(self);
    FSView_->setFsViewType(1);
    fsVerticalView_->addSubview(FSView_);
    fsVerticalView_->addSubview(wdmxSegment_);

    buySellFiveView_ = NUV_BuySellFiveRangeView::create(Rect{});
    UQ_Skin::setUq_backgroundColorCollector(*buySellFiveView_, colorOf("FSKLine_Background_Color"));
    buySellFiveView_->nuvBuySellFiveDelegate = std::static_pointer_cast<NUV_BuySellFiveRangeViewDelegate>(self);
    buySellFiveView_->buySellType = 1;
    buySellFiveView_->bCountMarkLine = false;
    buySellFiveView_->bShowBottomLine = true;
    fsVerticalView_->addSubview(buySellFiveView_);

    // This panel later receives the same frame as the five-range panel and both are unhidden
    // together, so their stacking order decides which one the user sees.
    fenBiView_ = NUV_FenBiView::create(Rect{});
    UQ_Skin::setUq_backgroundColorCollector(*fenBiView_, colorOf("FSKLine_Background_Color"));
    fenBiView_->nuvFenBiViewDelegate = std::static_pointer_cast<NUV_FenBiViewDelegate>(self);
    fenBiView_->fsViewType = 1;
    fenBiView_->isShowTitle = true;
    fenBiView_->isShowBottomLine = true;
    fsVerticalView_->addSubview(fenBiView_);

    // Filled only when empty, so a list of indicators already held by the screen survives the
    // building of the views. The order here is the order handed to the K-line view at the end.
    if (zbArr_.empty())
        zbArr_ = {NUV_KLineView::VOL, NUV_KLineView::KDJ, NUV_KLineView::MACD, NUV_KLineView::DMA,
                  NUV_KLineView::VR,  NUV_KLineView::OBV, NUV_KLineView::WR,   NUV_KLineView::CR};

    // Takes the same rectangle as the time-sharing container but is not made a child of it. That
    // lets displayFSOrKLineView hide one and show the other.
    KLineView_ = NUV_KLineView::create(r);
    UQ_Skin::setUq_backgroundColorCollector(*KLineView_, colorOf("FSKLine_Background_Color"));
    KLineView_->setKLineDirect(1);
    KLineView_->delegate = std::static_pointer_cast<NUV_KLineViewDelegate>(self);
    // The screen owns the chart and the chart keeps this callback. Capturing the screen strongly
    // would make the two hold each other, and neither would be released.
    std::weak_ptr<NUV_FSKLineVerViewController> weak = self;
    KLineView_->block = [weak](bool open) {
        if (auto screen = weak.lock()) screen->setFQSegmentWithOpen(open);
    };
    // Has to follow the creation of KLineView_, since the method returns at once without it. The
    // adjustment drop-down is then closed so that the screen starts with it folded away.
    showAdjustmentButtonByKind();
    setFQSegmentWithOpen(false);

    // Starts one point left of the scaled chart width used in setFSVerticalSubViewFrame. With
    // s(197) equal to 197 it begins at x = 196, so it meets the edge of the chart. It keeps the
    // full container width and so runs on past the right side.
    wdmxTopLine_ = ui::View::create(Rect{s(197) - 1, 0, r.size.width, 0.5});
    UQ_Skin::setUq_backgroundColorCollector(*wdmxTopLine_, line);
    fsVerticalView_->addSubview(wdmxTopLine_);
    // A second line at x = the container's height, as the layout has always had it.
    fsVerticalTopLine_ = ui::View::create(Rect{r.size.height - 0.5, 0, r.size.width, 0.5});
    UQ_Skin::setUq_backgroundColorCollector(*fsVerticalTopLine_, line);
    fsVerticalView_->addSubview(fsVerticalTopLine_);

    // Time-sharing points that are already held are shown as soon as the views exist. Only the
    // list of points is copied into lastStockRes, and its other time-division fields keep their
    // values. An empty held list is skipped, so it cannot wipe points lastStockRes already has.
    if (auto held = fsKLineDic.find("fs"); held != fsKLineDic.end() && held->second && lastStockRes &&
                                           held->second->timedivision_data().data_arr_size() > 0) {
        *lastStockRes->mutable_timedivision_data()->mutable_data_arr() = held->second->timedivision_data().data_arr();
        setFSKLineData(lastStockRes);
    }
    KLineView_->zhiBiaoTypeArray = zbArr_;
}

// The button is hidden if any of the four kind flags is set, and shown otherwise. The flags are
// read only at the time of the call, so call this again when the stock's kind changes.
void NUV_FSKLineVerViewController::showAdjustmentButtonByKind() {
    if (!KLineView_) return;
    if (auto button = KLineView_->FQButton())
        button->setHidden(bIndexType_ || bIndexType_HGT_ || bIndexType_SGT_ || bIndexType_GZ_);
}

// Makes a new collection view on each call and replaces the one held. Only the width of r is used:
// the height comes from constituentsListHeight and the origin is zero. The constituents bar must
// already exist, because its first segment is selected at the end, after the delegate and data
// source are in place.
void NUV_FSKLineVerViewController::createChengFenGuView(const Rect& r) {
    auto self = sharedAs<NUV_FSKLineVerViewController>();
    const double hc = constituentsListHeight();
    cfgCollectionView_ = ui::CollectionView::create(Rect{0, 0, r.size.width, hc}, NUV_HangQingViewFlowLayout::create());
    cfgCollectionView_->setDelegate(std::static_pointer_cast<ui::CollectionViewDelegate>(self));
    cfgCollectionView_->setDataSource(std::static_pointer_cast<ui::CollectionViewDataSource>(self));
    cfgCollectionView_->setOpaque(false);
    UQ_Skin::setUq_backgroundColorCollector(*cfgCollectionView_, colorOf("HangQing_BackColor_ListTable"));
    chengfenguSegment_->setSegmentControlSelectIndex(0);
}

// Lays out the time-sharing area either as chart plus side panel or as chart alone. The single
// FSView_ test covers the panels and the line as well, since createFSKLineVerticalView builds them
// together.
void NUV_FSKLineVerViewController::setFSVerticalSubViewFrame(const Rect& r, bool show) {
    if (!FSView_) return;
    if (show) {
        const double A = s(197);
        FSView_->setFrame({0, 0, A, r.size.height - s(4)});
        // The panel takes the screen width left beside the chart and is then aligned to the
        // container's right edge. With both widths 375 and s(197) equal to 197, P is 178 and x is
        // 197, exactly where the chart ends. If the container were 365 wide, x would be 187 and
        // the panel would overlap the chart by 10.
        const double P = view()->frame().size.width - A;
        const double x = r.size.width - P;
        const Rect barFrame{x, 0, P, s(30)};
        wdmxSegment_->setFrame(barFrame);
        // The bar was created with an empty frame, so it is also told to lay itself out for the
        // real one.
        wdmxSegment_->reSetViewWithFrame(barFrame);
        wdmxSegment_->setHidden(false);
        wdmxTopLine_->setHidden(false);
        // Values are cut to whole points. With x = 197, P = 178, a container height of 250 and a
        // scale of 1, the panel is at (195, 30) and measures 178 by 214. Its right edge falls at
        // 373, two points short of the container's.
        const Rect panel{std::trunc(x - 2), s(30), std::trunc(P), std::trunc(r.size.height - s(30) - 2 - s(4))};
        buySellFiveView_->setFrame(panel);
        fenBiView_->setFrame(panel);
        buySellFiveView_->setHidden(false);
        fenBiView_->setHidden(false);
    } else {
        // Without the side panel the chart takes the whole container, including the s(4) strip
        // left free at the bottom in the other layout. The hidden views keep their old frames,
        // which are worked out again the next time they are shown.
        FSView_->setFrame({0, 0, r.size.width, r.size.height});
        wdmxSegment_->setHidden(true);
        wdmxTopLine_->setHidden(true);
        buySellFiveView_->setHidden(true);
        fenBiView_->setHidden(true);
    }
}

// The two charts cover the same place, so exactly one is left visible when both exist. Either may
// still be missing.
void NUV_FSKLineVerViewController::displayFSOrKLineView(bool fs) {
    if (fsVerticalView_) fsVerticalView_->setHidden(!fs);
    if (KLineView_) KLineView_->setHidden(fs);
}

// Restores the stored selections and needs every bar to exist. The minute bar is touched only when
// the stored period is 4, the minute button, and keeps its current selection for any other period.
void NUV_FSKLineVerViewController::setSegmentDefaultSelectIndex() {
    const auto settings = NUV_SupportFunManager::shareInstance();
    fsKLineSegment_->setSegmentControlSelectIndex(settings->nFSKLineSegSelectIndex);
    if (settings->nFSKLineSegSelectIndex == 4)
        minKLineSegment_->setSegmentControlSelectIndex(settings->nMinKLineSegSelectIndex);
    chengfenguSegment_->setSegmentControlSelectIndex(settings->nCFGSegSelectIndex);
    fqSegment->setSegmentControlSelectIndex(settings->nFSKLineFQSelectIndex);
}

namespace {

// Animates only the height, between 0 and fullHeight, and keeps the bar's position and width. The
// callbacks hold the bar weakly, so a running animation does not keep it alive. If an opening
// follows during a closing, the height is already fullHeight when the closing's completion runs,
// so its test for 0 fails and the bar stays visible.
void animateDropDown(const std::shared_ptr<NUV_SegmentedControlView>& bar, bool open, double fullHeight) {
    if (!bar) return;
    std::weak_ptr<NUV_SegmentedControlView> weak = bar;
    ui::View::animateWithDuration(
        0.3,
        [weak, open, fullHeight] {
            auto b = weak.lock();
            if (!b) return;
            b->setHidden(!open);
            Rect frame = b->frame();
            frame.size.height = open ? fullHeight : 0;
            b->setFrame(frame);
        },
        [weak, open](bool) {
            // A later opening cuts this closing short; the last call decides.
            if (auto b = weak.lock(); b && !open && b->frame().size.height == 0) b->setHidden(true);
        });
}

} // namespace

// The full height is the same value the bar was created with, so opening brings back its original
// size.
void NUV_FSKLineVerViewController::setMinKLineSegmentWithOpen(bool open) {
    animateDropDown(minKLineSegment_, open, fMinKLineSeg_Height_);
}

// Called when the screen is built and then by the K-line chart's callback. It shares the minute
// drop-down's height because both bars were created with the same frame.
void NUV_FSKLineVerViewController::setFQSegmentWithOpen(bool open) {
    animateDropDown(fqSegment, open, fMinKLineSeg_Height_);
}

// ---- landscape -------------------------------------------------------------------------------------------------

void NUV_FSKLineVerViewController::changeToHorizontalView() {
    // A view that is not in a window has nothing to animate. presentHorizontalView still presents
    // the landscape screen in that case, just without the transition.
    auto window = view()->window();
    if (!window) return;
    auto transition = ui::Transition::animation();
    transition->duration = 0.5;
    transition->timingFunction = ui::MediaTimingFunction::EaseInEaseOut;
    transition->type = "push";
    transition->subtype = "fromRight";
    // The transition goes on the window's layer and not on this view's, so it covers the change
    // from one screen to the other.
    window->layer()->addAnimation(transition, "transition");
}

// The landscape screen gets the last quote reply before it is presented. With no segment index
// given, it keeps its own starting value.
void NUV_FSKLineVerViewController::presentHorizontalView(std::optional<int64_t> segmentIndex) {
    auto horizontal = NUV_FSKLineHorViewController::create();
    horizontal->baseData = lastStockRes;
    if (segmentIndex) horizontal->segmentIndex = *segmentIndex;
    // The transition has to be in place before the screens change. The presentation itself is not
    // animated, so that the two effects do not run together.
    changeToHorizontalView();
    presentViewController(horizontal, false, {});
}

// Only a tap reported with orientation 0 and bChange set opens landscape, and other combinations
// are ignored. No segment index is passed on.
void NUV_FSKLineVerViewController::fsViewHandleTapFromRecognizer(int orientation, bool bChange) {
    if (orientation == 0 && bChange) presentHorizontalView(std::nullopt);
}

// The index of the touched point is not used on this screen, so the callback does nothing.
void NUV_FSKLineVerViewController::changeTouchFSToSelectFSDataIndex(int64_t, bool) {}

// A tap on the five-range panel selects segment 1, and a tap on the other panel selects segment 0,
// so repeated taps go back and forth. The change goes through the bar instead of switching the
// panels here.
void NUV_FSKLineVerViewController::clickBuySellFiveRangeView() {
    if (wdmxSegment_) wdmxSegment_->setSegmentControlSelectIndex(1);
}

void NUV_FSKLineVerViewController::clickFenBiView() {
    if (wdmxSegment_) wdmxSegment_->setSegmentControlSelectIndex(0);
}
