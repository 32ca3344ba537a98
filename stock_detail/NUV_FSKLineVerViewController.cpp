#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "charts/NUV_KLineView.h"
#include "f10/NUV_FSNewsMainViewController.h"
#include "f10/NUV_FSNewsStockInfo.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "quote.pb.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCell.h"
#include "shell/RouterMessages.h"
#include "shell/ShellNames.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "stock_detail/NUV_FSKLineVerViewController+Private.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_PullRefresh.h"
#include "widgets/NUV_SegmentedControlView.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>

APP_REGISTER_CLASS(NUV_FSKLineVerViewController);

using platform::Rect;
namespace ui = platform::ui;

namespace {

using namespace detail_screen;
using shell_names::kDidEnterForeground;

} // namespace

NUV_FSKLineVerViewController::~NUV_FSKLineVerViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this, kDidEnterForeground);
}

// ---- life cycle ------------------------------------------------------------------------------------------------

void NUV_FSKLineVerViewController::viewDidLoad() {
    NUV_HangQingParentViewController::viewDidLoad();
    hidenNavigationBar = false;
    std::weak_ptr<NUV_FSKLineVerViewController> weak = sharedAs<NUV_FSKLineVerViewController>();
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kDidEnterForeground,
                                                              [weak](const platform::Notification&) {
                                                                  if (auto self = weak.lock()) self->referToolView();
                                                              });
    bRZRQStatus_ = platform::UserDefaults::standard().boolean(kRZRQStatusKey);
    installSwipeRecognizer();
    if (cfgCollectionView_)
        cfgCollectionView_->registerClass<NUV_HangQingGGTCollectionViewCell>(kConstituentCellIdentifier);
    cfgZfDataArr_.clear();
    cfgDfDataArr_.clear();
    cfgZlDataArr_.clear();
    cfgDataArr_.clear();
}

void NUV_FSKLineVerViewController::viewWillAppear(bool animated) {
    NUV_HangQingParentViewController::viewWillAppear(animated);
    showUpright();
    if (auto navigation = navigationController(); navigation && navigation->navigationBarHidden())
        navigation->setNavigationBarHidden(false, false);
    // The landscape screen hides the status bar; back here it shows again.
    if (ui::Application::shared()->statusBarHidden()) {
        ui::Application::shared()->setStatusBarHidden(false);
        // The bar goes back under the status bar.
        if (auto navigation = navigationController()) navigation->view()->setNeedsLayout();
    }
    if (toolView_) toolView_->removeFromSuperview();
    toolView_ = createToolView();
    if (toolView_) view()->addSubview(toolView_);
    placeToolView();
    setScrollViewSubViewFrame(backScrollView_->frame());
    setSegmentDefaultSelectIndex();
    if (fsVerticalView_) setFSVerticalSubViewFrame(fsVerticalView_->frame(), !bIndexType_);
    backScrollView_->setContentOffset(lastContentOffset);
    reqDate = reqTime = 0;
    isBeginAutoRef = true;
    KLineViewFuQuanButtonSelectIndex(NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex);
}

void NUV_FSKLineVerViewController::viewDidAppear(bool animated) {
    NUV_HangQingParentViewController::viewDidAppear(animated);
    paintQuotesNavigationBar();
    setNavigationBarShadow("NavigationBar_Color_HQFSKlineVer");
    sendData(platform::Value(), router_messages::kMsgRefreshStart, router_messages::kFrameSelf);
    placeToolView();
    showOperateGuideIfDue();
    if (KLineView_)
        KLineView_->KLineViewFuQuanButtonSelectIndex(NUV_SupportFunManager::shareInstance()->nFSKLineFQSelectIndex);
    backScrollView_->setUserInteractionEnabled(true);
}

void NUV_FSKLineVerViewController::viewWillDisappear(bool animated) {
    NUV_HangQingParentViewController::viewWillDisappear(animated);
    removeOperateGuide();
    lastContentOffset = backScrollView_->contentOffset();
    if (NUV_SettingManager::shareInstance()->isNewsHiddenNavi && isFromNews) {
        if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
        isFromNews = false;
    }
    setNavigationBarShadow("NavigationBar_Color_HQBackground");
}

void NUV_FSKLineVerViewController::setNavigationBarShadow(const std::string& key) {
    if (auto navigation = navigationController())
        navigation->navigationBar()->layer()->setShadowColor(UQ_SkinCollector::currentColor(key));
}

void NUV_FSKLineVerViewController::navItemClickBack(platform::Object* sender) {
    if (auto delegate = fsKLineVerDelegate(); delegate && delegate->respondsToNavItemClickBack()) {
        delegate->navItemClickBack();
        return;
    }
    NUV_HangQingParentViewController::navItemClickBack(sender);
}

void NUV_FSKLineVerViewController::placeToolView() {
    if (!toolView_) return;
    const double h = toolView_->frame().size.height;
    toolView_->setFrame({0,
                         design_scale::screenHeight() - h - 44 - design_scale::topInset() - design_scale::bottomInset(),
                         design_scale::screenWidth() + 20, h});
}

void NUV_FSKLineVerViewController::showUpright() {
    // A push keeps the orientation of the screen below; this screen has no landscape layout.
    ui::InterfaceRotation::shared()->turnForScreen(*this);
    if (!backScrollView_ || builtWidth_ == design_scale::screenWidth()) return;
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    backScrollView_->setFrame({0, 0, W, H - 44 - design_scale::topInset() - 50 - design_scale::bottomInset()});
    backdropView_->setFrame({0, -500, W, 500});
    mengbanView_->setFrame({{0, 0}, view()->bounds().size});
    stockInformationView_->setFrame({0, 0, W, stockInformationView_->frame().size.height});
    // The chart views are made for their width: the restyle makes them again, with the fonts of this width.
    createViewAction();
}

// ---- the page --------------------------------------------------------------------------------------------------

void NUV_FSKLineVerViewController::createView(const Rect&) {
    const double W = design_scale::screenWidth(), H = design_scale::screenHeight();
    builtWidth_ = W;
    auto root = view();
    UQ_Skin::setUq_backgroundColorCollector(*root, colorOf("FSKLine_Background_Color"));
    fStockInforHeight_ = 120 * design_scale::heightFactor();
    fChangeButtHeight_ = 38;
    fFSKLineViewHeight_ = design_scale::scaled(275);
    fFSKLinePad_Height_ = design_scale::scaled(5);
    fMinKLineSeg_Height_ = design_scale::scaled(119);
    KLineTypeArray_ = {0, 513, 769, 1025, -1};
    MinKLineTypeArray_ = {257, 259, 262, 268};
    if (bFirstCreateView_ && !backScrollView_) {
        auto self = sharedAs<NUV_FSKLineVerViewController>();
        // The page ends where the toolbar starts, which stands above the home indicator.
        backScrollView_ =
            ui::ScrollView::create(Rect{0, 0, W, H - 44 - design_scale::topInset() - 50 - design_scale::bottomInset()});
        backScrollView_->setUserInteractionEnabled(false);
        backScrollView_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(
            std::static_pointer_cast<ui::CollectionViewDelegate>(self)));
        UQ_Skin::setUq_backgroundColorCollector(*backScrollView_, colorOf("FSKLine_Background_Color"));
        backScrollView_->setShowsVerticalScrollIndicator(false);
        backScrollView_->setShowsHorizontalScrollIndicator(false);
        root->addSubview(backScrollView_);
        ui::RefreshHeader::attach(*backScrollView_, NUV_PullRefresh::headerWithRefreshingTarget(
                                                        self, &NUV_FSKLineVerViewController::refreshAction));

        backdropView_ = ui::View::create(Rect{0, -500, W, 500});
        backdropView_->setTag(kBackdropTag);
        UQ_Skin::setUq_backgroundColorCollector(*backdropView_, colorOf("HangQing_HS_Cell_backgrounTop_Color"));
        backScrollView_->addSubview(backdropView_);
        backScrollView_->sendSubviewToBack(backdropView_.get());

        stockInformationView_ = NUV_StockInformationView::create(Rect{0, 0, W, fStockInforHeight_}, lastStockRes,
                                                                 bIndexType_ || bIndexType_HGT_ || bIndexType_SGT_);
        stockInformationView_->setNormalHeight(fStockInforHeight_);
        stockInformationView_->delegate = std::static_pointer_cast<NUV_StockInformationViewDelegate>(self);
        styleStockInformationView();

        mengbanView_ = ui::View::create(Rect{{0, 0}, root->bounds().size});
        mengbanView_->setBackgroundColor(platform::Color::blackColor());
        mengbanView_->setAlpha(0.5);
        mengbanView_->setHidden(true);
        auto tap = ui::TapGestureRecognizer::create();
        std::weak_ptr<NUV_FSKLineVerViewController> weak = self;
        tap->addAction([weak](ui::GestureRecognizer&) {
            if (auto screen = weak.lock()) screen->mengbanClick();
        });
        mengbanView_->addGestureRecognizer(tap);

        const double pageW = backScrollView_->frame().size.width;
        createAllSegmentControlView(Rect{5, 0, pageW - 10, fChangeButtHeight_}, periodTitles(), sidePanelTitles(),
                                    minuteTitles(), constituentTitles());
        createFSKLineVerticalView(Rect{0, 0, pageW, fFSKLineViewHeight_ - fFSKLinePad_Height_});
        createChengFenGuView(Rect{0, 0, pageW, 0});
        if (nCodeType_ != 0) {
            if (bIndexType_) {
                backScrollView_->addSubview(chengfenguSegment_);
                backScrollView_->addSubview(cfgCollectionView_);
            } else if (auto news = newsViewController())
                backScrollView_->addSubview(news->view());
        }
        bListTableReload_ = false;
    } else if (backScrollView_) {
        UQ_Skin::setUq_backgroundColorCollector(*backdropView_, colorOf("HangQing_Color_CollectionBackground"));
        if (fsVerticalView_)
            UQ_Skin::setUq_backgroundColorCollector(*fsVerticalView_, colorOf("FSKLine_Background_Color"));
        UQ_Skin::setUq_backgroundColorCollector(*backScrollView_, colorOf("FSKLine_Background_Color"));
        styleStockInformationView();
        restyleSegmentControls();
        createFSKLineVerticalView(
            Rect{0, 0, backScrollView_->frame().size.width, fFSKLineViewHeight_ - fFSKLinePad_Height_});
    }
    setBarBorders();
    if (lastStockRes) setFSKLineData(lastStockRes);
    if (!bFirstCreateView_ && backScrollView_) showRebuiltCharts();
}

void NUV_FSKLineVerViewController::showRebuiltCharts() {
    // The new chart views take the held bars and the shown period's place at once, so a switch made while the
    // screen shows (or before the next layout pass) leaves no empty or misplaced chart.
    const bool timeSharing = NUV_SupportFunManager::shareInstance()->nFSKLineSegSelectIndex == 0;
    if (lastStockRes && lastStockRes->kline_data().kline_data_arr_size() > 0)
        KLineView_->setKlineRep(std::make_shared<protobuf::stock_kline_rep>(lastStockRes->kline_data()));
    displayFSOrKLineView(timeSharing);
    if (isViewLoaded() && view()->window()) {
        setScrollViewSubViewFrame(backScrollView_->frame());
        setFSVerticalSubViewFrame(fsVerticalView_->frame(), !bIndexType_);
    }
}

void NUV_FSKLineVerViewController::setBarBorders() {
    const auto line = UQ_SkinCollector::currentColor("FSKLine_Color_AreaSegment_line");
    for (const auto& bar : {fsKLineSegment_, chengfenguSegment_}) {
        if (!bar) continue;
        bar->layer()->setBorderWidth(0.5);
        if (line) bar->layer()->setBorderColor(*line);
        bar->setSepLineLabBackgroundColor(colorOf("FSKLine_Color_AreaSegment_line"));
    }
}

void NUV_FSKLineVerViewController::styleStockInformationView() {
    if (!stockInformationView_) return;
    auto& panel = *stockInformationView_;
    panel.setView_topBakcgroundView_Color(colorOf("HangQing_HS_Cell_backgrounTop_Color"));
    panel.setView_BottomBakcgroundView_Color(colorOf("News_Color_ListCellSeparator"));
    panel.setView_ContentBakcgroundView_Color(colorOf("HangQing_HS_Cell_background_Color"));
    panel.setTitleFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Regular", design_scale::ratioScaled(12)));
    panel.setXjFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", design_scale::ratioScaled(32)));
    panel.setZdFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", design_scale::ratioScaled(13)));
    panel.setOtherFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Semibold", design_scale::ratioScaled(13)));
    panel.setTitleColor(colorOf("FSKLine_FontColor_ZiDuanTitle"));
    panel.setOtherColor(colorOf("FSKLine_FontColor_ZiDuanValue"));
    panel.setNormalMoreImageName("hangqing_detail_More");
    panel.setSelectMoreImageName("hangqing_detail_Close");
}

void NUV_FSKLineVerViewController::createViewAction() {
    if (fsVerticalView_) {
        const auto subviews = fsVerticalView_->subviews();
        for (const auto& sub : subviews)
            if (sub != wdmxSegment_) sub->removeFromSuperview();
    }
    FSView_.reset();
    buySellFiveView_.reset();
    fenBiView_.reset();
    wdmxTopLine_.reset();
    fsVerticalTopLine_.reset();
    fsVerticalViewBottomLine_.reset();
    hidenNavigationBar = false;
    if (KLineView_) KLineView_->removeFromSuperview();
    KLineView_.reset();
    NUV_HangQingParentViewController::createViewAction();
}

// ---- the layout pass -------------------------------------------------------------------------------------------

void NUV_FSKLineVerViewController::setScrollViewSubViewFrame(const Rect& frame) {
    if (!backScrollView_) return;
    const double w = frame.size.width;
    const double viewW = view()->frame().size.width;
    const double f = fStockInforHeight_ + fChangeButtHeight_ + 5;
    const double c = fFSKLineViewHeight_ - design_scale::scaled(4);
    const double E = f + c;
    if (!grayView_) {
        grayView_ = ui::View::create();
        UQ_Skin::setUq_backgroundColorCollector(*grayView_, colorOf("HangQing_Detail_GrayViewColor"));
    }
    backScrollView_->addSubview(grayView_);
    backScrollView_->addSubview(stockInformationView_);
    view()->addSubview(mengbanView_);

    // The bars were built 10 points narrower; their items follow the new width.
    fsKLineSegment_->setFrame({0, fStockInforHeight_, w, fChangeButtHeight_});
    fsKLineSegment_->reSetViewWithFrame(fsKLineSegment_->frame());
    backScrollView_->addSubview(fsKLineSegment_);
    fsVerticalView_->setFrame({0, f + 4, w, fFSKLineViewHeight_});
    const Rect area = fsVerticalView_->frame();
    fsVerticalViewBottomLine_->setFrame({0, area.size.height - 1, area.size.width, 1});
    KLineView_->setFrame({0, f, w, c});
    minKLineSegment_->setFrame(
        {w - design_scale::scaled(85), f + 0.5, design_scale::scaled(85), minKLineSegment_->frame().size.height});
    const double g = 22 * design_scale::heightFactor();
    fqSegment->setFrame(
        {w - design_scale::scaled(85), f + g, design_scale::ratioScaled(113), fqSegment->frame().size.height});
    backScrollView_->addSubview(fsVerticalView_);
    backScrollView_->addSubview(KLineView_);
    backScrollView_->addSubview(minKLineSegment_);
    backScrollView_->addSubview(fqSegment);

    wdmxSegment_->setSegmentControlSelectIndex(NUV_SupportFunManager::shareInstance()->nWDMXSegSelectIndex);

    double contentHeight = 0;
    if (!bIndexType_) {
        chengfenguSegment_->setHidden(true);
        grayView_->setFrame({0, E, viewW, 15});
        double blockHeight = 0;
        // The block joins once the kind is known; an index never shows it.
        if (nCodeType_ != 0 && nCodeType_ != 16) {
            const bool loading = !newsViewController()->isViewLoaded();
            auto block = newsViewController()->view();
            // The block styles the navigation bar as a screen of its own would while it loads; the detail screen
            // keeps the quotes look.
            if (loading) paintQuotesNavigationBar();
            backScrollView_->addSubview(block);
            block->setFrame({0, E + 15, w, block->frame().size.height});
            blockHeight = block->frame().size.height;
        }
        contentHeight = E + blockHeight + c + 10;
    } else {
        bListTableReload_ = true;
        const auto settings = NUV_SupportFunManager::shareInstance();
        if (settings->bSupportFSKLineCFG && !bIndexType_HGT_ && !bIndexType_SGT_ && !bIndexType_GG_ &&
            !cfgDataArr_.empty()) {
            const double hc = constituentsListHeight();
            grayView_->setFrame({0, E, viewW, 15});
            chengfenguSegment_->setHidden(false);
            chengfenguSegment_->setFrame({0, E + 15, w, fChangeButtHeight_});
            chengfenguSegment_->reSetViewWithFrame(chengfenguSegment_->frame());
            cfgCollectionView_->setFrame({0, E + 53, w, hc});
            backScrollView_->addSubview(chengfenguSegment_);
            backScrollView_->addSubview(cfgCollectionView_);
            contentHeight = E + 53 + hc + 10;
        } else {
            contentHeight = E + c + 20;
        }
    }
    backScrollView_->setContentSize({w, contentHeight});
}

std::shared_ptr<NUV_FSNewsMainViewController> NUV_FSKLineVerViewController::newsViewController() {
    if (newsViewController_) return newsViewController_;
    auto info = NUV_FSNewsStockInfo::create();
    info->stockName = sCodeName_.value_or("");
    info->stockCode = sCode_;
    info->marketCode = std::to_string(nMarketId_);
    info->stockType = std::to_string(nCodeType_);
    auto news = NUV_FSNewsMainViewController::create();
    news->setDelegate(std::static_pointer_cast<NUV_FSNewsViewHeightDelegate>(sharedAs<NUV_FSKLineVerViewController>()));
    news->setStockInfo(info);
    newsViewController_ = news;
    addChildViewController(news);
    return news;
}

void NUV_FSKLineVerViewController::dropNewsViewController() {
    if (!newsViewController_) return;
    auto old = std::move(newsViewController_);
    old->removeFromParentViewController();
    if (old->isViewLoaded()) old->view()->removeFromSuperview();
}

void NUV_FSKLineVerViewController::replaceNewsViewController() {
    // The next layout pass adds the new block to the page when the stock is not an index.
    dropNewsViewController();
    newsViewController();
}

void NUV_FSKLineVerViewController::newsViewController(NUV_FSNewsMainViewController& controller, int64_t contentHeight) {
    newsViewControllerContentHeight(controller, contentHeight);
}

void NUV_FSKLineVerViewController::navRightItemClick(ui::Button& sender) {
    NUV_HangQingParentViewController::navRightItemClick(sender);
    if (sender.tag() == kRefreshItemTag) newsViewController()->refreshfundData();
}

void NUV_FSKLineVerViewController::newsViewControllerContentHeight(ui::ViewController& controller, int64_t height) {
    auto block = controller.view();
    block->setFrame({block->frame().origin, {block->frame().size.width, double(height)}});
    if (!backScrollView_) return;
    const double y = std::trunc(block->frame().origin.y);
    backScrollView_->setContentSize({backScrollView_->contentSize().width, y + double(height)});
}

void NUV_FSKLineVerViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    if (&scrollView != backScrollView_.get() || !lastStockRes) return;
    const auto& d = lastStockRes->details_data();
    setNavBarTitle(d.stock_name(), d.stock_code(), int16_t(d.wstockstatus()), d.bsuspended(), d.nrqsj(), d.nrqsj(),
                   sPszMark_);
}

void NUV_FSKLineVerViewController::mengbanClick() {
    if (stockInformationView_) stockInformationView_->changeMoreStatus();
}

void NUV_FSKLineVerViewController::ziXuanSynchronousFileRestoreToTheLastState() {
    // The synchroniser keeps the undo record of the last cloud change.
    UQ_ZiXuanSynchronouManager::ziXuanSynchronousFileRestoreToTheLastState();
    referToolView();
}
