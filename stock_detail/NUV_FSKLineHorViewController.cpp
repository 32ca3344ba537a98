#include "stock_detail/NUV_FSKLineHorViewController.h"

#include "account/UQ_BaiduManager.h"
#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "charts/NUV_KLineHorTopLabelView.h"
#include "charts/NUV_KLineView.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/NUV_SystemSetManager.h"
#include "me/UQ_MeSysSettingKLineHorViewController.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSHorTopLabelView.h"
#include "stock_detail/OrderBookPanels.h"
#include "stock_detail/UQ_FSKLineCache.h"
#include "widgets/NUV_OptionControl.h"
#include "widgets/NUV_ProgressHUD.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIView+NUV_Category.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using platform::Rect;
using Reply = protobuf::stock_united_rep;
namespace ui = platform::ui;

namespace {

std::shared_ptr<UQ_SkinCollector> colorOf(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }
platform::Color resolved(const std::string& key) {
    return UQ_SkinCollector::currentColor(key).value_or(platform::Color::clearColor());
}

// The landscape design's lengths: S and T grow with screens taller than 375 points (T truncated), R with the width.
double screenK() { return ui::Screen::main().bounds().size.height / 375; }
double S(double x) { return screenK() < 1 ? x : screenK() * x; }
double T(double x) { return screenK() < 1 ? x : std::trunc(screenK() * x); }
double R(double x) { return x * ui::Screen::main().bounds().size.width / 375; }
bool notched() { return ui::Screen::main().hasNotch(); }

std::string number(int64_t value) {
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%d", int(value));
    return buffer;
}

bool isMinutePeriod(int64_t type) { return type == 257 || type == 259 || type == 262 || type == 268; }

bool isTimeSharingReply(const Reply& reply) {
    return reply.has_timedivision_data() && reply.kline_data().kline_data_arr_size() == 0;
}

constexpr const char* kPeriodKeys[8] = {"HQ_GGXQ_Seg_FS",  "HQ_GGXQ_Seg_RK",   "HQ_GGXQ_Seg_ZK",   "HQ_GGXQ_Seg_YK",
                                        "HQ_GGXQ_Seg_5FK", "HQ_GGXQ_Seg_15FK", "HQ_GGXQ_Seg_30FK", "HQ_GGXQ_Seg_60FK"};

} // namespace

// ---- the screen ------------------------------------------------------------------------------------------------

void NUV_FSKLineHorViewController::viewDidLoad() {
    NUV_HangQingParentViewController::viewDidLoad();
    ui::ViewController::attemptRotationToDeviceOrientation();
    bTouching_ = false;
    KLineTypeArray_ = {0, 513, 769, 1025, 257, 259, 262, 268};
    fqSelectedIndex_ = NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex;
    kLineData = std::make_shared<protobuf::stock_kline_rep>();
}

void NUV_FSKLineHorViewController::createView(const Rect&) {
    UQ_Skin::setUq_backgroundColorCollector(*view(), colorOf("HangQing_BackColor_ListTable"));
}

unsigned NUV_FSKLineHorViewController::supportedInterfaceOrientations() const {
    return ui::InterfaceOrientationMaskLandscapeRight;
}

ui::InterfaceOrientation NUV_FSKLineHorViewController::preferredInterfaceOrientationForPresentation() const {
    return ui::InterfaceOrientation::LandscapeRight;
}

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
    const double W = notched() ? backView_->frame().size.width : screen.bounds().size.width;
    const double H = notched() ? backView_->frame().size.height : screen.bounds().size.height;
    if (ProgressHUK_) ProgressHUK_->setFrame({0, 0, W, H});
    const double header = S(49);
    createFSKLineHorizontalView({0, 3 * H / 320 + header, W, H - header - 9 * H / 320});
    createKLineFQOptionControl();
    createKLineTechOptionControl();
    backView_->bringSubviewToFront(fsHorizontalView_.get());
    createTopLabelAndSeg({10, 0, W - 20, header});
    if (viewsCreated_) return; // the reply handed over is shown once
    viewsCreated_ = true;
    if (baseData) {
        // A copy: the merges reorder and extend the held reply, and the opener keeps its own.
        lastStockRes_ = std::make_shared<Reply>(*baseData);
        saveKLineData();
        saveReqDateAndTime();
    }
    sendRequestData();
}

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
    for (const Rect& strip : {Rect{0, 0, rootW, R(57)}, Rect{0, S(98), rootW, rootH - S(98)}}) {
        auto view = ui::View::create(strip);
        UQ_Skin::setUq_backgroundColorCollector(*view, colorOf("HangQing_Hor_backgroun_Color"));
        backView_->addSubview(view);
        backStrips_.push_back(view);
    }
    const Rect container{rect.origin.x + 10, S(49) + 1, rect.size.width - 20, rect.size.height};
    fsHorizontalView_ = ui::View::create(container);
    KLineHorizontalView_ = ui::View::create(container);
    for (const auto& c : {fsHorizontalView_, KLineHorizontalView_}) {
        UQ_Skin::setUq_backgroundColorCollector(*c, colorOf("HangQing_background_color"));
        NUV_PublicMethod::setCornerRadius(5, resolved("HangQing_Color_DetailSepAratorLineColor"), c);
    }
    auto self = sharedAs<NUV_FSKLineHorViewController>();
    const auto panelBackground = colorOf("HangQing_BackColor_ListTable");

    FSView_ = NUV_FSView::create(Rect{});
    UQ_Skin::setUq_backgroundColorCollector(*FSView_, colorOf("FSKLine_Background_Color"));
    FSView_->fsViewDelegate = self;
    FSView_->setFsViewType(0);
    fsHorizontalView_->addSubview(FSView_);

    wdmxSegment_ = createSegmentedControlView(
        {}, {NUV_LocalizedText("HQ_GGXQ_Seg_WD"), NUV_LocalizedText("HQ_GGXQ_Seg_MX")}, 0, kSidePanelSwitchTag);
    wdmxSegment_->setSegmentControlButtonFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", 13));
    wdmxSegment_->setSegmentControlButtonSelectedFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 14));
    wdmxSegment_->setSegmentControlButtonBackColor(colorOf("HangQing_background_color"),
                                                   colorOf("HangQing_background_color"));
    wdmxSegment_->setSegmentControlButtonFontColor(colorOf("HangQing_Detail_Hor_fbTitle_SelColor"),
                                                   colorOf("HangQing_Detail_Hor_fbTitle_NorColor"));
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
    KLineView_ = NUV_KLineView::create(
        Rect{m, m + 15, KLineHorizontalView_->frame().size.width - 2 * m, notched() ? R(115) : R(138)});
    UQ_Skin::setUq_backgroundColorCollector(*KLineView_, colorOf("HangQing_background_color"));
    KLineView_->setKLineDirect(0);
    KLineView_->delegate = self;
    KLineHorizontalView_->addSubview(KLineView_);

    setButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    setButton_->setFrame({m, m, 32, 16});
    setButton_->addTarget(self, &NUV_FSKLineHorViewController::SetButtonClick, ui::ControlEventTouchUpInside);
    KLineHorizontalView_->addSubview(setButton_);
}

std::shared_ptr<NUV_SegmentedControlView>
NUV_FSKLineHorViewController::createSegmentedControlView(const Rect& frame, const std::vector<std::string>& items,
                                                         double padWidth, int64_t tag) {
    auto bar = NUV_SegmentedControlView::create(frame, items, 0, padWidth, platform::Color::clearColor(),
                                                sharedAs<NUV_FSKLineHorViewController>(), 0, 5);
    bar->setTag(tag);
    bar->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    bar->setSegmentControlButtonType(0);
    bar->setSegmentControlButtonBackColor(colorOf("FSKLine_BackColor_HorSegmentNor"),
                                          colorOf("FSKLine_BackColor_HorSegmentNor"));
    bar->setSegmentControlButtonFontColor(colorOf("FSKLine_Color_AreaSegmentFontSel"),
                                          colorOf("FSKLine_Color_AreaSegmentFontNor"));
    const double size = NUV_Skin::FontSize("FSKLine_FontSize_Segment");
    bar->setSegmentControlButtonFont(platform::Font::systemFont(size));
    bar->setSegmentControlButtonSelectedFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", size + 1));
    bar->isShowBottomLine = true;
    UQ_Skin::setUq_backgroundColorCollector(*bar, colorOf("HangQing_BackColor_ListTable"));
    return bar;
}

std::vector<std::string> NUV_FSKLineHorViewController::periodTitles() const {
    std::vector<std::string> titles;
    for (const char* key : kPeriodKeys) titles.push_back(NUV_LocalizedText(key));
    return titles;
}

void NUV_FSKLineHorViewController::createTopLabelAndSeg(const Rect& r) {
    const double g = T(40);
    const Rect back = backView_->frame();
    const Rect barFrame{11, back.size.height - 10 - g, back.size.width - 22, g};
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
    fsKLineHorSegment_->setSegmentControlSelectIndex(segmentIndex);
}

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
    control.setItemsTitleArr(titles);
}

void NUV_FSKLineHorViewController::createKLineFQOptionControl() {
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
    optionControlFQ_->setHidden(true);
    KLineHorizontalView_->addSubview(optionControlFQ_);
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
    KLineHorizontalView_->addSubview(optionControl_);
    if (zbArr_.empty()) {
        zbArr_ = {NUV_KLineView::VOL, NUV_KLineView::KDJ, NUV_KLineView::MACD, NUV_KLineView::DMA,
                  NUV_KLineView::VR,  NUV_KLineView::OBV, NUV_KLineView::WR,   NUV_KLineView::CR};
        KLineView_->zhiBiaoTypeArray = zbArr_;
    }
}

void NUV_FSKLineHorViewController::setOptionControlFrameByisFuQuan(bool fuQuan) {
    const Rect K = KLineView_->frame();
    const double c = S(50), q = S(89), x = K.origin.x + K.size.width - c;
    optionControlFQ_->setFrame({x, K.origin.y, c, q});
    if (fuQuan) {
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

void NUV_FSKLineHorViewController::setFSHorizontalSubViewFrame(const Rect& rect, bool sidePanel) {
    const double Wc = rect.size.width;
    if (!sidePanel) {
        FSView_->setFrame({10, 10, Wc - 20, R(140)});
        for (const auto& v :
             std::initializer_list<std::shared_ptr<ui::View>>{wdmxSegment_, buySellFiveView_, fenBiView_})
            v->setHidden(true);
        return;
    }
    const double sw = ui::Screen::main().bounds().size.width;
    const double a = T(27), b = S(11);
    const double f = sw <= 568 ? 400 : notched() ? S(500) : S(460);
    const double e = sw <= 568 ? R(130) : notched() ? R(115) : R(130);
    FSView_->setFrame({b, 20, f, e});
    const double o = std::trunc(b + f + 10), g = std::trunc(R(8)), p = std::trunc(Wc - 20 - b - f);
    wdmxSegment_->setFrame({o, g, p, a});
    wdmxSegment_->reSetViewWithFrame({o, g, p, a});
    wdmxSegment_->setHidden(false);
    buySellFiveView_->setFrame({o, a + g, p, (20 + e) - (g + a)});
    fenBiView_->setFrame({o, std::trunc(a + g), p, std::trunc((20 + e) - (g + a))});
    buySellFiveView_->setHidden(false);
    fenBiView_->setHidden(false);
}

bool NUV_FSKLineHorViewController::adjustable(const Reply& reply) const {
    if (!NUV_SystemSetManager::bSupportFSKLineFQ()) return false;
    if (reply.has_kline_data()) return reply.kline_data().needfq();
    return NUV_PublicMethod::isHasFQWithCodeType(nCodeType_, nMarketId_);
}

void NUV_FSKLineHorViewController::setFSKLineData(const std::shared_ptr<Reply>& reply) {
    if (!reply || !fsHorizontalView_) return;
    const bool timeSharing = isTimeSharingReply(*reply);
    if (!timeSharing && !reply->has_kline_data()) return;
    const auto& d = reply->details_data();
    sCode_ = d.stock_code();
    nMarketId_ = d.marketid();
    nCodeType_ = d.wtype();
    bIndexType_ = d.wtype() == 16;
    if (timeSharing)
        showTimeSharing(reply);
    else
        showKLine(reply);
}

void NUV_FSKLineHorViewController::showTimeSharing(const std::shared_ptr<Reply>& reply) {
    setFSHorizontalSubViewFrame({0, 0, fsHorizontalView_->frame().size.width, fsHorizontalView_->frame().size.height},
                                !bIndexType_);
    topLabelInforView_->setBasefsData(reply);
    if (!bTouching_) topLabelInforView_->setCurrSelectIndex(10000, false);
    FSView_->setBasefsData(reply);
    FSView_->setNeedsDisplay();
    if (!bIndexType_) {
        showOrderBookAndTicks(*buySellFiveView_, *fenBiView_, reply, 12);
        fsHorizontalView_->bringSubviewToFront(currentWDMXIndex_ == 1 ? static_cast<ui::View*>(fenBiView_.get())
                                                                      : buySellFiveView_.get());
    }
    setOptionControlFrameByisFuQuan(adjustable(*reply));
}

void NUV_FSKLineHorViewController::showKLine(const std::shared_ptr<Reply>& reply) {
    if (reply->kline_data().kline_data_arr_size() > 0) needFQ_ = reply->kline_data().needfq();
    topLabelInforView_->setBasefsData(reply);
    if (!bTouching_) topLabelInforView_->setCurrSelectIndex(10000, true);
    if (NUV_SupportFunManager::shareInstance()->bHistoryKLineView) {
        getHistoryKLine(reply);
    } else {
        *kLineData = lastStockRes()->kline_data();
        feedKLineChart();
    }
    const std::string& mark = reply->details_data().pszmark();
    if (mark == "HGT" || mark == "HK" || mark == "SGT") KLineView_->bIsHK = true;
    topKLineInfoView_->KLineType = KLineTypeArray_[size_t(currentKLineIndex_)];
    topKLineInfoView_->setData(reply);
    topKLineInfoView_->kLineDataArr.assign(kLineData->kline_data_arr().begin(), kLineData->kline_data_arr().end());
    topLabelInforView_->setKLinedata(reply);
    topLabelInforView_->setKLineData(kLineData);
    if (!bTouching_) topLabelInforView_->setCurrSelectIndex(10000, true);
    setOptionControlFrameByisFuQuan(adjustable(*reply));
}

void NUV_FSKLineHorViewController::feedKLineChart() {
    const int64_t type = KLineTypeArray_[size_t(currentKLineIndex_)];
    auto bars = std::make_shared<protobuf::stock_kline_rep>(*kLineData);
    bars->set_wkxtype(int32_t(type));
    KLineView_->KLineType = type;
    KLineView_->setKlineRep(bars);
}

void NUV_FSKLineHorViewController::getHistoryKLine(const std::shared_ptr<Reply>& reply) {
    auto& bars = *reply->mutable_kline_data();
    if (kLineData->kline_data_arr_size() == 0) {
        nSegmentIndex = currentKLineIndex_;
        nFqIndex = fqSelectedIndex_;
    }
    UQ_FSKLineCache::orderBarsOldestFirst(bars);
    bool askOlder = false;
    if (bClickSegMent) {
        bClickSegMent = false;
        if (nSegmentIndex == currentKLineIndex_ && nFqIndex == fqSelectedIndex_) {
            KLineView_->bClickOtherSeg = false;
        } else {
            nSegmentIndex = currentKLineIndex_;
            nFqIndex = fqSelectedIndex_;
            kLineData->clear_kline_data_arr();
            KLineView_->bClickOtherSeg = true;
            askOlder = bars.kline_data_arr_size() > 0 && bars.kline_data_arr_size() <= kHistoryPageBars;
        }
    }
    if (kLineData->kline_data_arr_size() == 0) {
        kLineData->set_wkxtype(bars.wkxtype());
        kLineData->set_needfq(bars.needfq());
    }
    const auto change = UQ_FSKLineCache::mergeBarList(*kLineData, bars, bars.wkxtype());
    if (change.prepended > 0) historyPending_ = false;
    feedKLineChart();
    if (kLineData->kline_data_arr_size() > 0) {
        const auto& oldest = kLineData->kline_data_arr(0);
        const std::string date = number(oldest.ndate()), time = number(oldest.ntime());
        // Nothing older arrived: the same point may be asked again.
        if (date == KLineView_->historyToDate && time == KLineView_->historyTime) clearHistoryRecord();
        KLineView_->historyToDate = date;
        KLineView_->historyTime = time;
        lastKLineData_ = std::make_shared<protobuf::stock_kline_data>(oldest);
        if (askOlder) KLineViewLoadHistoryDataWithCurrentDateWithTime(date, time);
    }
}

// ---- data ------------------------------------------------------------------------------------------------------

const std::shared_ptr<Reply>& NUV_FSKLineHorViewController::lastStockRes() {
    if (!lastStockRes_) lastStockRes_ = std::make_shared<Reply>();
    return lastStockRes_;
}

std::string NUV_FSKLineHorViewController::cacheKey(int64_t kLineType, int64_t fq) const {
    if (kLineType == 513 || kLineType == 769 || kLineType == 1025) return number(kLineType) + "_" + number(fq);
    if (isMinutePeriod(kLineType)) return number(kLineType);
    return {};
}

void NUV_FSKLineHorViewController::saveKLineData() {
    const auto& held = lastStockRes();
    const std::string key = cacheKey(held->kline_data().wkxtype(), fqSelectedIndex_);
    if (key.empty()) return;
    auto copy = std::make_shared<Reply>(*held);
    copy->mutable_kline_data()->mutable_kline_data_arr()->CopyFrom(kLineData->kline_data_arr());
    fsKLineDic[key] = copy;
}

void NUV_FSKLineHorViewController::saveReqDateAndTime() {
    if (currentKLineIndex_ != 0) {
        const auto& rep = KLineView_ ? KLineView_->klineRep() : nullptr;
        const bool has = rep && rep->kline_data_arr_size() > 0;
        reqDate = has ? rep->kline_data_arr(rep->kline_data_arr_size() - 1).ndate() : 0;
        reqTime = has ? rep->kline_data_arr(rep->kline_data_arr_size() - 1).ntime() : 0;
        return;
    }
    const auto& points = lastStockRes()->timedivision_data().data_arr();
    reqFSTime = points.empty() ? 0 : points.Get(points.size() - 1).ntime();
    reqDate = 0;
}

int64_t NUV_FSKLineHorViewController::fqTypeForRequest() const {
    if (!NUV_SystemSetManager::bSupportFSKLineFQ() || currentKLineIndex_ > 3) return 0;
    // A held reply without bars (a period not loaded yet) says nothing: the stock's last word holds.
    bool canAdjust = NUV_PublicMethod::isHasFQWithCodeType(nCodeType_, nMarketId_);
    if (lastStockRes_ && lastStockRes_->kline_data().kline_data_arr_size() > 0)
        canAdjust = lastStockRes_->kline_data().needfq();
    else if (needFQ_)
        canAdjust = *needFQ_;
    return canAdjust ? fqSelectedIndex_ : 0;
}

void NUV_FSKLineHorViewController::sendTimeSharingRequest() {
    if (!sCode_) return;
    using M = NUV_ProtobufReqManager;
    auto stock = M::nuv_stockUnitedReq(nMarketId_, sCode_, 0, 0);
    stock->set_fields_bitmap(kFieldsBitMap);
    const bool cache = NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe;
    M::nuv_stockUnitedReq(stock, nullptr, M::nuv_fsReq(0, cache ? reqFSTime : 0), M::nuv_fbReq(20));
    M::nuv_sendMultiStockUnitedReq({stock}, this);
}

void NUV_FSKLineHorViewController::sendKLineRequest(int64_t type, int64_t date, int64_t time, int count, int64_t fqType,
                                                    bool newBars) {
    if (!sCode_) return;
    using M = NUV_ProtobufReqManager;
    auto stock = M::nuv_stockUnitedReq(nMarketId_, sCode_, 0, 0);
    stock->set_fields_bitmap(kFieldsBitMap);
    auto kline = M::nuv_klineReq(type, date, time, count, fqType, newBars);
    if (!newBars) kline->clear_reqnewklines();
    M::nuv_stockUnitedReq(stock, kline, nullptr, nullptr);
    M::nuv_sendMultiStockUnitedReq({stock}, this);
}

void NUV_FSKLineHorViewController::sendRequestData() {
    if (!lastStockRes_) return;
    setFSKLineData(lastStockRes_);
    if (!isTimeSharingReply(*lastStockRes_) && lastStockRes_->has_kline_data()) {
        // The held reply carries the bars as merged, and the next refresh continues from the newest.
        lastStockRes_->mutable_kline_data()->mutable_kline_data_arr()->CopyFrom(kLineData->kline_data_arr());
        saveKLineData();
        saveReqDateAndTime();
    } else if (isTimeSharingReply(*lastStockRes_)) {
        fsKLineDic["fs"] = lastStockRes_;
    }
    const int held = kLineData->kline_data_arr_size();
    if (held > 0 && held < kRefreshBars && NUV_SupportFunManager::shareInstance()->bHistoryKLineView) {
        const auto& first = kLineData->kline_data_arr(0);
        KLineViewLoadHistoryDataWithCurrentDateWithTime(number(first.ndate()), number(first.ntime()));
    }
}

void NUV_FSKLineHorViewController::handMovementRefresh() {
    NUV_HangQingParentViewController::handMovementRefresh(); // cancels what is pending, history included
    if (historyPending_) clearHistoryRecord();
    if (!sCode_) return;
    if (currentKLineIndex_ == 0) {
        sendTimeSharingRequest();
        return;
    }
    const auto* funs = NUV_SupportFunManager::shareInstance().get();
    const bool cache = funs->bSupportFSKLineCashe;
    sendKLineRequest(KLineTypeArray_[size_t(currentKLineIndex_)], cache ? reqDate : 0, cache ? reqTime : 0,
                     funs->bHistoryKLineView ? kRefreshBars : kHistoryPageBars, fqTypeForRequest(), true);
}

void NUV_FSKLineHorViewController::autoRefresh() {
    if (NUV_PublicMethod::isTradeTime(nMarketId_)) handMovementRefresh();
}

void NUV_FSKLineHorViewController::clearHistoryRecord() {
    historyReqDate.reset();
    historyReqTime.reset();
    historyPending_ = false;
}

void NUV_FSKLineHorViewController::KLineViewLoadHistoryDataWithCurrentDateWithTime(const std::string& date,
                                                                                   const std::string& time) {
    // One request per oldest point until its answer, a failure or a cancel clears the record.
    if (historyReqDate == date && historyReqTime == time) return;
    if (currentKLineIndex_ < 1 || !sCode_) return;
    historyReqDate = date;
    historyReqTime = time;
    sendKLineHistoryDataReq(date, time);
}

void NUV_FSKLineHorViewController::sendKLineHistoryDataReq(const std::string& date, const std::string& time) {
    if (currentKLineIndex_ < 1 || !sCode_) return;
    historyPending_ = true;
    sendKLineRequest(KLineTypeArray_[size_t(currentKLineIndex_)], std::strtoll(date.c_str(), nullptr, 10),
                     time == "0" ? 0 : std::strtoll(time.c_str(), nullptr, 10), kHistoryPageBars, fqTypeForRequest(),
                     false);
}

void NUV_FSKLineHorViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    NUV_HangQingParentViewController::URLDataReceiverDidFinish(reply);
    auto multi = reply ? reply->messageAs<protobuf::multi_stock_united_rep>() : nullptr;
    if (!multi || multi->reps_size() == 0) return;
    auto N = std::make_shared<Reply>(multi->reps(0));
    const bool cache = NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe;
    // Only the kind last asked for: a late reply of the period left behind is stale.
    if (requestedType_ == 0) {
        if (!isTimeSharingReply(*N)) return;
        lastStockRes_ = cache ? UQ_FSKLineCache::mergeFenShiZHResWithLatterRes(N, lastStockRes()) : N;
        if (cache) {
            fsKLineDic["fs"] = lastStockRes_;
            saveReqDateAndTime();
        }
        setFSKLineData(lastStockRes_);
        return;
    }
    if (!N->has_kline_data() || N->kline_data().wkxtype() != requestedType_) return;
    lastStockRes_ = N;
    setFSKLineData(N);
    N->mutable_kline_data()->mutable_kline_data_arr()->CopyFrom(kLineData->kline_data_arr());
    if (cache) saveKLineData();
    saveReqDateAndTime();
}

void NUV_FSKLineHorViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) {
    NUV_HangQingParentViewController::URLDataReceiverDidFinishButError(reply);
    clearHistoryRecord();
}

void NUV_FSKLineHorViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                                                       const std::optional<platform::Error>& error) {
    NUV_HangQingParentViewController::URLDataReceiverFail(reply, error);
    clearHistoryRecord();
}

// ---- switches --------------------------------------------------------------------------------------------------

void NUV_FSKLineHorViewController::segmentedControl(NUV_SegmentedControlView& control, int64_t index) {
    if (control.tag() == kSidePanelSwitchTag) {
        currentWDMXIndex_ = index;
        if (index == 0 && buySellFiveView_) fsHorizontalView_->bringSubviewToFront(buySellFiveView_.get());
        if (index == 1 && fenBiView_) fsHorizontalView_->bringSubviewToFront(fenBiView_.get());
        return;
    }
    if (control.tag() != kPeriodBarTag || index < 0 || index >= 8 || index == currentKLineIndex_) return;
    currentKLineIndex_ = index;
    requestedType_ = KLineTypeArray_[size_t(index)];
    if (index == 0) {
        optionControlFQ_->setHidden(true);
        optionControl_->setHidden(true);
        KLineHorizontalView_->setHidden(true);
        fsHorizontalView_->setHidden(false);
        backView_->bringSubviewToFront(fsHorizontalView_.get());
        backView_->bringSubviewToFront(fsKLineHorSegment_.get());
        if (!sCode_) return;
        cancelRequest();
        if (historyPending_) clearHistoryRecord();
        if (NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe) {
            auto it = fsKLineDic.find("fs");
            lastStockRes_ = it != fsKLineDic.end() ? it->second : nullptr;
            saveReqDateAndTime();
        }
        sendTimeSharingRequest();
        return;
    }
    KLineView_->setDefaultScaleHor();
    KLineView_->setDefaultSwiped();
    bClickSegMent = true;
    optionControlFQ_->setHidden(false);
    optionControl_->setHidden(false);
    KLineHorizontalView_->setHidden(false);
    fsHorizontalView_->setHidden(true);
    setOptionControlFrameByisFuQuan(false);
    auto funs = NUV_SupportFunManager::shareInstance();
    funs->nFSKLineSegSelectIndex = std::min<int64_t>(index, 4);
    if (index >= 4) funs->nMinKLineSegSelectIndex = index - 4;
    if (sCode_) switchToPeriod(index);
}

void NUV_FSKLineHorViewController::showCachedPeriod(const std::string& key, int64_t kLineType, bool emptyBars) {
    auto it = fsKLineDic.find(key);
    if (it != fsKLineDic.end()) {
        lastStockRes_ = it->second;
    } else {
        // Typed as asked, so only replies of this period are taken for it.
        lastStockRes_ = std::make_shared<Reply>();
        lastStockRes_->mutable_kline_data()->set_wkxtype(int32_t(kLineType));
    }
    if (emptyBars) kLineData->clear_kline_data_arr();
    const auto& bars = lastStockRes_->kline_data().kline_data_arr();
    if (bars.empty()) {
        reqDate = reqTime = 0;
        // The chart shows no bars of the period left behind under the new title.
        if (emptyBars) feedKLineChart();
        return;
    }
    reqDate = bars.Get(bars.size() - 1).ndate();
    reqTime = bars.Get(bars.size() - 1).ntime();
    setFSKLineData(lastStockRes_);
}

void NUV_FSKLineHorViewController::switchToPeriod(int64_t index) {
    const int64_t type = KLineTypeArray_[size_t(index)];
    cancelRequest();
    if (historyPending_) clearHistoryRecord();
    const bool cache = NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe;
    if (cache) showCachedPeriod(cacheKey(type, fqSelectedIndex_), type, true);
    sendKLineRequest(type, cache ? reqDate : 0, cache ? reqTime : 0, kHistoryPageBars, fqTypeForRequest(), true);
}

void NUV_FSKLineHorViewController::chooseAdjustment(int64_t index) {
    NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex = index;
    if (!sCode_) return;
    if (currentKLineIndex_ == 0) {
        fqSelectedIndex_ = index;
        return;
    }
    fqSelectedIndex_ = index;
    bClickSegMent = true;
    cancelRequest();
    if (historyPending_) clearHistoryRecord();
    const int64_t type = KLineTypeArray_[size_t(currentKLineIndex_)];
    const bool cache = NUV_SupportFunManager::shareInstance()->bSupportFSKLineCashe;
    if (cache) showCachedPeriod(cacheKey(type, index), type, false);
    sendKLineRequest(type, cache ? reqDate : 0, cache ? reqTime : 0, kHistoryPageBars, index, true);
}

void NUV_FSKLineHorViewController::NUV_OptionControlDidSelect(NUV_OptionControl& control, int64_t index) {
    if (&control == optionControl_.get()) {
        if (index >= 0 && index < int64_t(zbArr_.size())) KLineView_->setZhiBiaoType(zbArr_[size_t(index)]);
        return;
    }
    if (&control == optionControlFQ_.get() && index >= 0 && index < 3) chooseAdjustment(index);
}

// ---- view callbacks --------------------------------------------------------------------------------------------

void NUV_FSKLineHorViewController::changeToVerticalView() {
    if (auto window = view()->window()) {
        auto transition = ui::Transition::animation();
        transition->duration = 0.5;
        transition->timingFunction = ui::MediaTimingFunction::EaseInEaseOut;
        transition->type = "push";
        transition->subtype = "fromLeft";
        window->layer()->addAnimation(transition, "transition");
    }
    dismissViewControllerAnimated(false, [] {});
}

void NUV_FSKLineHorViewController::clickCloseView() { changeToVerticalView(); }

void NUV_FSKLineHorViewController::NUV_KLineHorTopLabelViewDidClickCloseBtn() { changeToVerticalView(); }

void NUV_FSKLineHorViewController::fsViewHandleTapFromRecognizer(int orientation, bool bChange) {
    if (orientation == 1 && bChange) changeToVerticalView();
}

void NUV_FSKLineHorViewController::KLineViewHandleTapFromRecognizer(int mode, bool bChange) {
    if (mode == 1 && bChange) changeToVerticalView();
}

void NUV_FSKLineHorViewController::changeTouchFSToSelectFSDataIndex(int64_t index, bool bTouch) {
    bTouching_ = bTouch;
    topLabelInforView_->setIsCorss(bTouch);
    topLabelInforView_->setCurrSelectIndex(bTouch ? index : 100000, false);
}

void NUV_FSKLineHorViewController::KLineViewTouchDataIndex(int64_t index, bool bTouching) {
    optionControlFQ_->setHidden(bTouching);
    optionControl_->setHidden(bTouching);
    topLabelInforView_->setIsCorss(bTouching);
    bTouching_ = bTouching;
    topLabelInforView_->setCurrSelectIndex(bTouching ? index : 100000, true);
}

void NUV_FSKLineHorViewController::KLineChangeZhiBiaoAndCurrentZhiBiao(int64_t position) {
    optionControl_->setSelectIndex(position);
}

void NUV_FSKLineHorViewController::clickBuySellFiveRangeView() { wdmxSegment_->setSegmentControlSelectIndex(1); }

void NUV_FSKLineHorViewController::clickFenBiView() { wdmxSegment_->setSegmentControlSelectIndex(0); }

void NUV_FSKLineHorViewController::SetButtonClick() {
    UQ_BaiduManager::setBaiduEventWithLogString("market005", "MA均线设置");
    auto settings = UQ_MeSysSettingKLineHorViewController::create();
    std::weak_ptr<NUV_FSKLineHorViewController> weak = sharedAs<NUV_FSKLineHorViewController>();
    settings->setBlock([weak] {
        if (auto self = weak.lock()) self->handMovementRefresh();
    });
    addChildViewController(settings);
    view()->addSubview(settings->view());
    settings->view()->setFrame(view()->bounds());
    maSettings_ = settings;
}
