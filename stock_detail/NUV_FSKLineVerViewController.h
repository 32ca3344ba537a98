#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "charts/NUV_BuySellFiveRangeViewDelegate.h"
#include "charts/NUV_FSViewDelegate.h"
#include "charts/NUV_FenBiViewDelegate.h"
#include "charts/NUV_KLineViewDelegate.h"
#include "f10/NUV_FSNewsViewHeightDelegate.h"
#include "platform/core/Value.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/IndexPath.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewDelegate.h"
#include "platform/ui/GestureRecognizerDelegate.h"
#include "quotes/NUV_HangQingParentViewController.h"
#include "quotes/pages/NUV_HangQingGGTCollectionViewCellDelegate.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"
#include "shell/StockChartScreen.h"
#include "stock_detail/NUV_StockDetailOperateGuideViewControllerDelegate.h"
#include "stock_detail/NUV_StockInfoToolBarDelegate.h"
#include "stock_detail/NUV_StockInformationViewDelegate.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace protobuf {
class codeList_add_repeated;
class multi_stockRank_rep;
class stock_details_data;
class stock_united_rep;
} // namespace protobuf
namespace platform {
class Image;
class Timer;
} // namespace platform
namespace platform::ui {
class Button;
class CollectionView;
class GestureRecognizer;
class ImageView;
class PanGestureRecognizer;
class ScrollView;
class TapGestureRecognizer;
class View;
class ViewController;
} // namespace platform::ui
class NUV_BuySellFiveRangeView;
class NUV_CodeListData;
class NUV_FSNewsMainViewController;
class NUV_FSView;
class NUV_FenBiView;
class NUV_KLineView;
class NUV_PaiXuData;
class NUV_SegmentedControlView;
class NUV_StockInfoToolBar;
class NUV_StockInformationView;
class NUV_ToolBarItem;
class NUV_ZiXuanData;
class StockTitleView;
struct StockKind;

// The portrait page of one stock, opened from almost every list: the quote-field panel, the period bar, the chart
// area (time-sharing chart with the five-level panel and tick list beside it, or the K-line chart), under it the
// index constituents or the information block, and the toolbar at the bottom. The screen is the host of all of
// them: it builds and lays them out, sends the quote requests of every refresh and spreads each reply over them.
//
// The class is split by concern: this file's .cpp holds the page, the layout pass and the life cycle; +ChartArea
// the chart area and its bars; +Requests what is asked and when; +Replies the reply dispatch, merges and title
// bar; +KLine the K-line chart's callbacks; +Constituents the index constituents; +Swipe swiping between stocks
// and the first-use guide; +Toolbar the toolbar and its actions. Main thread only.
class NUV_FSKLineVerViewController : public NUV_HangQingParentViewController,
                                     public StockChartScreen,
                                     public platform::ui::GestureRecognizerDelegate,
                                     public platform::ui::CollectionViewDelegate, // also the page's scroll delegate
                                     public platform::ui::CollectionViewDataSource,
                                     public NUV_FSViewDelegate,
                                     public NUV_BuySellFiveRangeViewDelegate,
                                     public NUV_FenBiViewDelegate,
                                     public NUV_KLineViewDelegate,
                                     public NUV_StockInfoToolBarDelegate,
                                     public NUV_StockInformationViewDelegate,
                                     public NUV_RegisterViewControllerDelegate,
                                     public NUV_HangQingGGTCollectionViewCellDelegate,
                                     public NUV_FSKLineVerViewControllerDelegate,
                                     public NUV_StockDetailOperateGuideViewControllerDelegate,
                                     public NUV_SegmentedControlViewDelegate,
                                     public NUV_FSNewsViewHeightDelegate {
    APP_OBJECT(NUV_FSKLineVerViewController, NUV_HangQingParentViewController)

public:
    // ---- bar tags and chart codes ----------------------------------------------------------------------------
    static constexpr int64_t kPeriodBarTag = 10001;
    static constexpr int64_t kSidePanelBarTag = 10004;
    static constexpr int64_t kMinuteBarTag = 10005;
    static constexpr int64_t kConstituentsBarTag = 10006;
    static constexpr int64_t kAdjustmentBarTag = 10007;
    static constexpr int64_t kBackdropTag = 2222;
    static constexpr int kChartBars = 186;
    static constexpr uint64_t kFieldsBitMap = 0x218B03FB0FFull;
    static constexpr uint64_t kBondFieldsBitMap = 0x118803F90FFull;

    // Every record a list can open the screen with.
    using StockRecord = std::variant<std::monostate, std::shared_ptr<protobuf::stock_united_rep>,
                                     std::shared_ptr<protobuf::stock_details_data>,
                                     std::shared_ptr<protobuf::codeList_add_repeated>, std::shared_ptr<NUV_ZiXuanData>,
                                     std::shared_ptr<NUV_PaiXuData>, std::shared_ptr<NUV_CodeListData>>;

    // ---- opening (+Requests) ----------------------------------------------------------------------------------
    // The stock to show, from a list record; the caller pushes before or after.
    void setReqStockData(const std::shared_ptr<protobuf::stock_details_data>& record) override;
    void setReqStockData(const std::shared_ptr<protobuf::stock_united_rep>& reply);
    void setReqStockData(const std::shared_ptr<protobuf::codeList_add_repeated>& record);
    void setReqStockData(const std::shared_ptr<NUV_ZiXuanData>& record) override;
    void setReqStockData(const std::shared_ptr<NUV_PaiXuData>& record);
    void setReqStockData(const std::shared_ptr<NUV_CodeListData>& record);
    // A row of the stock-code list ("code", "marketId" or the list's own keys), as the router opens it.
    void setReqStockData(const platform::Value& row) override;
    // The stock by code and market alone; name and code type come with the first reply. Another stock than the
    // shown one starts the screen over (held reply, chart store and continuation point cleared).
    void setCode(const std::string& code, int64_t marketId) override;
    void setFsKLineVerDelegate(const std::weak_ptr<NUV_FSKLineVerViewControllerDelegate>& delegate) override {
        fsKLineVerDelegate_ = delegate;
    }
    std::shared_ptr<NUV_FSKLineVerViewControllerDelegate> fsKLineVerDelegate() const {
        return fsKLineVerDelegate_.lock();
    }
    void setIndexPath(const platform::IndexPath& path) override { indexPath_ = path; }
    const platform::IndexPath& indexPath() const { return indexPath_; }
    // The record the screen was opened with when it is a quote record (what the lists hand over), else null.
    std::shared_ptr<protobuf::stock_details_data> reqStockData() const;
    const platform::Value& reqStockRow() const { return reqStockRow_; }
    const std::string& code() const { return sCode_; }
    int64_t marketId() const { return nMarketId_; }

    // ---- the screen (NUV_FSKLineVerViewController.cpp) ---------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void createViewAction() override;
    bool hidesBottomBarWhenPushed() const override { return true; }
    // The opening list's back handling when it offers one, else the pop.
    void navItemClickBack(platform::Object* sender) override;
    // The layout pass over the page (frame: the page's).
    void setScrollViewSubViewFrame(const platform::Rect& frame);
    // The information block under the chart, made on first read.
    std::shared_ptr<NUV_FSNewsMainViewController> newsViewController();
    // The information block reports its height: it is sized to it and the page ends with it.
    void newsViewControllerContentHeight(platform::ui::ViewController& controller, int64_t height);
    void newsViewController(NUV_FSNewsMainViewController& controller, int64_t contentHeight) override;
    // The refresh item also refreshes the information block.
    void navRightItemClick(platform::ui::Button& sender) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    // A tap on the mask collapses the quote panel.
    void mengbanClick();
    // The navigation bar's shadow in a skin colour.
    void setNavigationBarShadow(const std::string& key);
    // The toolbar at the bottom of the screen, above the home indicator.
    void placeToolView();
    // The screen shows upright only: opened on a phone held on its side, or back from the landscape chart, it turns
    // the interface upright and lays the page out anew when its views were made for another screen width.
    void showUpright();
    // Undoes the local watch-list change the cloud refused.
    void ziXuanSynchronousFileRestoreToTheLastState() override;

    // ---- chart area and bars (+ChartArea) ----------------------------------------------------------------------
    std::shared_ptr<NUV_SegmentedControlView> createSegmentedControlView(const platform::Rect& frame,
                                                                         const std::vector<std::string>& items,
                                                                         double padWidth, int64_t tag);
    void createAllSegmentControlView(const platform::Rect& frame, const std::vector<std::string>& fsKLineItems,
                                     const std::vector<std::string>& wdmxItems,
                                     const std::vector<std::string>& minItems,
                                     const std::vector<std::string>& chengFenGuItems);
    // The bars' titles, colours and fonts again after a skin or language switch.
    void restyleSegmentControls();
    void createFSKLineVerticalView(const platform::Rect& frame);
    void createChengFenGuView(const platform::Rect& frame);
    void setFSVerticalSubViewFrame(const platform::Rect& frame, bool isDisplayFiveAndFenBiView);
    void displayFSOrKLineView(bool fs);
    void setSegmentDefaultSelectIndex();
    void setMinKLineSegmentWithOpen(bool open);
    void setFQSegmentWithOpen(bool open);
    void changeToHorizontalView();
    // Presents the landscape screen with the held reply, on the given landscape period.
    void presentHorizontalView(std::optional<int64_t> segmentIndex);
    void fsViewHandleTapFromRecognizer(int orientation, bool bChange) override;
    void changeTouchFSToSelectFSDataIndex(int64_t index, bool bTouch) override;
    void clickBuySellFiveRangeView() override;
    void clickFenBiView() override;

    // ---- requests and refresh (+Requests) ----------------------------------------------------------------------
    void refreshAction();
    void handMovementRefresh() override;
    void autoRefresh() override;
    void requestCFGData();
    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    // One combined request: the time-sharing (kLineType 0) or the bars of a period, with the ticks.
    void sendStockUnitedRequest(int64_t kLineType, int64_t date, int64_t time, int64_t fqType, int32_t ticks);
    // The adjustment sent for a period: the stored one for day, week and month of an adjustable stock, else 0.
    int64_t fqTypeForPeriod(int64_t kLineType) const;

    // ---- replies and title bar (+Replies) ----------------------------------------------------------------------
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;
    void setFSKLineData(const std::shared_ptr<protobuf::stock_united_rep>& reply);
    void setNavBarTitle(const std::optional<std::string>& name, const std::string& code, int16_t states,
                        bool withSuspended, int64_t date, int64_t time, const std::optional<std::string>& mark);
    void saveReqDateAndTime();
    void saveKLineData();
    // The failure text for an error code (none: the busy text with its three marks).
    static std::string failureText(const std::optional<platform::Error>& error);

    // ---- K-line chart callbacks (+KLine) -----------------------------------------------------------------------
    void KLineViewHandleTapFromRecognizer(int mode, bool bChange) override;
    void KLineViewTouchDataIndex(int64_t index, bool bTouching) override;
    void KLineViewFuQuanButtonSelectIndex(int64_t index) override;
    void SetButtonClick() override;

    // ---- index constituents (+Constituents) --------------------------------------------------------------------
    int64_t collectionViewNumberOfItemsInSection(platform::ui::CollectionView& collectionView,
                                                 int64_t section) override;
    platform::Size sizeForItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                          const platform::IndexPath& indexPath);
    std::shared_ptr<platform::ui::CollectionViewCell>
    collectionViewCellForItemAtIndexPath(platform::ui::CollectionView& collectionView,
                                         const platform::IndexPath& indexPath) override;
    void NUV_HangQingGGTCollectionViewCellDidClick(const platform::IndexPath& indexPath) override;
    // The constituents ranking reply (the dispatch hands it over).
    void takeStockRankReply(const protobuf::multi_stockRank_rep& reply);
    // As delegate of a constituent's detail screen: swipe among the constituents, and back past this screen.
    bool respondsToTranslation() const override;
    void translationWithCurrentStockData(const std::shared_ptr<protobuf::stock_details_data>& record, bool direction,
                                         const platform::IndexPath& indexPath) override;
    bool respondsToNavItemClickBack() const override;
    void navItemClickBack() override;

    // ---- swipe between stocks and the guide (+Swipe) -----------------------------------------------------------
    // The swipe recogniser on the screen's view, waiting for the navigation controller's swipe back.
    void installSwipeRecognizer();
    // Has the swipe wait for the swipe back of the stack the screen is in (again after it moved to another).
    void waitForSwipeBack();
    // The first movement of each gesture asks the opening list for the previous (to the right) or next stock.
    void panRecognizer(platform::ui::PanGestureRecognizer& recognizer);
    // A tap on the guide shows its next page, or removes it after the last.
    void singleTapGestureCaptured(platform::ui::TapGestureRecognizer& recognizer);
    // The guide screen closed: the screen refreshes.
    void StockDetailOperateGuideViewDismiss() override;
    // The guide over the key window, at most once a run and as often in all as "FSKLineOperateGuideNum" says.
    void showOperateGuideIfDue();
    void removeOperateGuide();

    // ---- toolbar and actions (+Toolbar, +Actions) --------------------------------------------------------------
    std::vector<int64_t> getStockInfoToolBarTagArray() const;
    // A new toolbar for the shown stock at the bottom of the screen, not yet added to a view.
    std::shared_ptr<NUV_StockInfoToolBar> createToolView();
    // Replaces the shown toolbar with a new one of the same height.
    void referToolView();
    // Share target 1 (a chat) or 2 (the timeline): the screenshot goes to the messaging app; others do nothing.
    void shareWithType(int64_t type);
    void NUV_StockInfoToolBarDidClick(const std::shared_ptr<NUV_ToolBarItem>& item) override;
    // After a registration that buy or sell asked for: the buy or sell page 0.5 s later and the watch-list upload.
    void registerViewControllerComplete() override;
    void NUV_StockInformationViewDidClick(bool expanded) override;
    // An ordinary or margin trade page (below "trade/views/") for the stock, through registration when the user
    // has no account and through the trade login page while not logged in.
    void jumpToNormalWeb(const std::string& key, const std::string& url);
    void jumpToRZRQWeb(const std::string& key, const std::string& url);
    // The buy or sell page of the last trade button pressed.
    void jumpToLoginWeb();
    // The trade pages' market code of the stock, as decimal text.
    std::string passToTradeWithMarketID() const;
    // The page command that opens the trade function for the stock; each value is a script string literal, so a
    // code from a reply or a push payload stays plain text in the page.
    std::string jumpToViewCommand(const std::string& key) const;

    int64_t bIndex_ = 0;              // the last trade button pressed: 1 buy, 2 sell
    bool registerAfterStatus = false; // a finished registration opens nothing (it came from a page jump)
    std::string rzrqCurrentKey, rzrqCurrentUrl;
    std::shared_ptr<platform::Timer> loginWebTimer_; // the buy or sell page due after a registration

    // ---- state (plain members; tests read them) ----------------------------------------------------------------
    StockRecord reqStockRecord;
    // The held reply, merged with every accepted one; feeds the panels and the landscape screen.
    std::shared_ptr<protobuf::stock_united_rep> lastStockRes;
    // The newest chart point held: where the next chart request continues.
    int64_t reqDate = 0, reqTime = 0;
    // Chart points per period: "fs" the time-sharing points, the period code in decimal for bars. Each entry is
    // a reply holding just those points.
    std::map<std::string, std::shared_ptr<protobuf::stock_united_rep>> fsKLineDic;
    int64_t nKlineType = 0;
    bool isFromNews = false;
    void setIsFromNews(bool fromNews) override { isFromNews = fromNews; }
    platform::Point lastContentOffset;
    bool isBeginAutoRef = false;
    bool bHasRZRQBtn = false;

    // Stock identity.
    std::string sCode_;
    int64_t nMarketId_ = 0;
    std::optional<std::string> sCodeName_;
    int64_t nCodeType_ = 0;
    std::optional<std::string> sPszMark_;

    // Kind flags, taken from each record's kind.
    void takeStockKind(const StockKind& kind);
    bool bIndexType_ = false;
    bool bIndexType_HGT_ = false;
    bool bIndexType_SGT_ = false;
    bool bIndexType_GG_ = false;
    bool bIndexType_GZ_ = false;
    bool bIndexType_LOF_ = false;
    bool bTypeRZRQ_ = false;
    bool bRZRQStatus_ = false;
    bool bListTableReload_ = false;

    // Layout metrics (set at the start of every build).
    double fStockInforHeight_ = 120;
    double fChangeButtHeight_ = 38; // the period bar's and the constituents bar's
    double fFSKLineViewHeight_ = 275;
    double fFSKLinePad_Height_ = 5;
    double fMinKLineSeg_Height_ = 119;
    double expandInfoHeight_ = 0;

    // Period tables: by period-bar index (0 the time-sharing, -1 the minutes entry) and by minute-bar index.
    std::array<int64_t, 5> KLineTypeArray_{0, 513, 769, 1025, -1};
    std::array<int64_t, 4> MinKLineTypeArray_{257, 259, 262, 268};

    // ---- views -------------------------------------------------------------------------------------------------
    std::shared_ptr<StockTitleView> titleView_; // made by the first setNavBarTitle
    std::shared_ptr<platform::ui::ScrollView> backScrollView_;
    std::shared_ptr<platform::ui::View> backdropView_; // above the page's top, seen while it is pulled down
    std::shared_ptr<NUV_StockInformationView> stockInformationView_;
    std::shared_ptr<platform::ui::View> mengbanView_;
    std::shared_ptr<platform::ui::View> grayView_; // the spacer under the chart
    std::shared_ptr<NUV_StockInfoToolBar> toolView_;
    double builtWidth_ = 0; // the screen width the page was laid out for
    std::shared_ptr<NUV_SegmentedControlView> fsKLineSegment_, minKLineSegment_, fqSegment, wdmxSegment_,
        chengfenguSegment_;
    std::shared_ptr<platform::ui::View> fsVerticalView_, fsVerticalViewBottomLine_, wdmxTopLine_, fsVerticalTopLine_;
    std::shared_ptr<NUV_FSView> FSView_;
    std::shared_ptr<NUV_BuySellFiveRangeView> buySellFiveView_;
    std::shared_ptr<NUV_FenBiView> fenBiView_;
    std::shared_ptr<NUV_KLineView> KLineView_;
    std::vector<int> zbArr_;

    // Index constituents: the collection and its rows (rising, falling, turnover, shown).
    std::shared_ptr<platform::ui::CollectionView> cfgCollectionView_;
    std::vector<std::shared_ptr<protobuf::stock_details_data>> cfgZfDataArr_, cfgDfDataArr_, cfgZlDataArr_, cfgDataArr_;

    // Sharing and the swipe.
    std::shared_ptr<platform::Image> screenImge_; // the key window's screenshot being shared
    std::shared_ptr<platform::ui::PanGestureRecognizer> panRecognizer_;
    std::weak_ptr<platform::ui::GestureRecognizer> swipeBackRecognizer_; // the one panRecognizer_ waits for
    bool bNewPanGesture_ = false;
    std::shared_ptr<platform::ui::ImageView> yindaotuImageView; // the first-use guide while it shows

    // The landscape screen while it is presented.
    std::shared_ptr<platform::ui::ViewController> horizontalViewController_;

    ~NUV_FSKLineVerViewController() override;

protected:
    NUV_FSKLineVerViewController() = default;

private:
    // Drops everything shown of the previous stock when the identity changes.
    void clearForNewStock();
    // The stock's code, market, name and code type; another stock than the shown one starts the screen over.
    void takeStockIdentity(const std::string& code, int64_t marketId, const std::optional<std::string>& name,
                           int64_t codeType);
    void styleStockInformationView();
    void setBarBorders();
    // The information block replaced for the new identity.
    void replaceNewsViewController();
    // Removes the information block from the screen and the page; the next read makes one for the shown stock.
    void dropNewsViewController();
    // Lays out and asks for the stock just set when the screen is already on show.
    void startIfShown();
    // After a restyle: the rebuilt charts show the held data in the shown period's place.
    void showRebuiltCharts();
    // The K-line chart's adjustment button, hidden for indices, connect listings and bonds.
    void showAdjustmentButtonByKind();

    std::weak_ptr<NUV_FSKLineVerViewControllerDelegate> fsKLineVerDelegate_;
    platform::Value reqStockRow_;
    platform::IndexPath indexPath_;
    std::shared_ptr<NUV_FSNewsMainViewController> newsViewController_;
    bool viewsBuilt_ = false;
};
