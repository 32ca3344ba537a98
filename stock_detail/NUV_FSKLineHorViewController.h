#pragma once

#include "charts/NUV_BuySellFiveRangeViewDelegate.h"
#include "charts/NUV_FSViewDelegate.h"
#include "charts/NUV_FenBiViewDelegate.h"
#include "charts/NUV_KLineHorTopLabelViewDelegate.h"
#include "charts/NUV_KLineViewDelegate.h"
#include "quotes/NUV_HangQingParentViewController.h"
#include "stock_detail/NUV_FSHorTopLabelViewDelegate.h"
#include "widgets/NUV_OptionControlDelegate.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace protobuf {
class stock_united_rep;
class stock_kline_rep;
class stock_kline_data;
} // namespace protobuf
namespace platform::ui {
class Button;
}
class NUV_BuySellFiveRangeView;
class NUV_FSHorTopLabelView;
class NUV_FSView;
class NUV_FenBiView;
class NUV_KLineHorTopLabelView;
class NUV_KLineView;
class NUV_OptionControl;
class NUV_SegmentedControlView;

// The full-screen landscape chart of one stock: a quote header, the time-sharing chart with the five-level panel
// or the tick list beside it, or the K-line chart with the price-adjustment and indicator columns, and a bar of
// eight periods. The portrait detail screen presents it with the reply it holds (`baseData`) and the period to
// open on; it turns the interface to landscape right and goes back to portrait on a double tap or the close button.
//
// Its data side keeps the reply of the shown mode merged with each refresh, one growing bar list that scrolling
// back extends with older bars, and a memory cache of one reply per period (and adjustment), so a period chosen
// again shows its bars before the new reply arrives.
//
// The class is split by concern: this file's .cpp holds the screen, its views and their layout; +Requests what is
// asked and when; +Replies the replies, the held data and the views fed from them; +Switches the period,
// adjustment and indicator choices; +ViewCallbacks what the charts and the header tell the screen. Main thread
// only.
class NUV_FSKLineHorViewController : public NUV_HangQingParentViewController,
                                     public NUV_FSHorTopLabelViewDelegate,
                                     public NUV_FSViewDelegate,
                                     public NUV_BuySellFiveRangeViewDelegate,
                                     public NUV_FenBiViewDelegate,
                                     public NUV_KLineViewDelegate,
                                     public NUV_KLineHorTopLabelViewDelegate,
                                     public NUV_OptionControlDelegate,
                                     public NUV_SegmentedControlViewDelegate {
    APP_OBJECT(NUV_FSKLineHorViewController, NUV_HangQingParentViewController)

public:
    static constexpr int64_t kPeriodBarTag = 10005;
    static constexpr int64_t kSidePanelSwitchTag = 10004;
    static constexpr int kHistoryPageBars = 186;
    static constexpr int kRefreshBars = 120;
    static constexpr uint64_t kFieldsBitMap = 0x218B03FB0FFull;

    // Handed over by the opener.
    std::shared_ptr<protobuf::stock_united_rep> baseData;
    int64_t segmentIndex = 0;

    // ---- the screen ----
    void viewDidLoad() override;
    void createView(const platform::Rect& frame) override;
    void viewDidAppear(bool animated) override;
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }
    platform::ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;
    // Back to portrait: a push from the left on the window's layer, then the dismissal.
    void changeToVerticalView();
    // Shows a reply in the views (time-sharing or K-line by its content).
    void setFSKLineData(const std::shared_ptr<protobuf::stock_united_rep>& reply);

    // ---- requests ----
    void sendRequestData();
    void handMovementRefresh() override;
    void autoRefresh() override;
    void sendKLineHistoryDataReq(const std::string& date, const std::string& time);
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;
    void saveReqDateAndTime();
    void saveKLineData();
    // The held reply; an empty one is made (and kept) when nothing is held.
    const std::shared_ptr<protobuf::stock_united_rep>& lastStockRes();

    // ---- view callbacks ----
    void clickCloseView() override;
    void NUV_KLineHorTopLabelViewDidClickCloseBtn() override;
    void fsViewHandleTapFromRecognizer(int orientation, bool bChange) override;
    void changeTouchFSToSelectFSDataIndex(int64_t index, bool bTouch) override;
    void KLineViewHandleTapFromRecognizer(int mode, bool bChange) override;
    void KLineViewTouchDataIndex(int64_t index, bool bTouching) override;
    void SetButtonClick() override;
    void KLineViewLoadHistoryDataWithCurrentDateWithTime(const std::string& historyToDate,
                                                         const std::string& historyTime) override;
    void KLineChangeZhiBiaoAndCurrentZhiBiao(int64_t position) override;
    void clickBuySellFiveRangeView() override;
    void clickFenBiView() override;
    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    void NUV_OptionControlDidSelect(NUV_OptionControl& control, int64_t index) override;

    // ---- state (read by tests) ----
    std::array<int64_t, 8> KLineTypeArray_{};
    int64_t currentKLineIndex_ = 0;
    int64_t currentWDMXIndex_ = 0;
    int64_t fqSelectedIndex_ = 0;
    std::vector<int> zbArr_;
    std::optional<std::string> sCode_;
    int64_t nMarketId_ = 0, nCodeType_ = 0;
    bool bIndexType_ = false;
    bool bTouching_ = false;
    // The merged bars of the K-line chart, oldest first.
    std::shared_ptr<protobuf::stock_kline_rep> kLineData;
    std::map<std::string, std::shared_ptr<protobuf::stock_united_rep>> fsKLineDic;
    int64_t reqDate = 0, reqTime = 0, reqFSTime = 0;
    int64_t nSegmentIndex = 0, nFqIndex = 0;
    bool bClickSegMent = false;
    std::optional<std::string> historyReqDate, historyReqTime;

    // ---- views ----
    std::shared_ptr<platform::ui::View> backView_, fsHorizontalView_, KLineHorizontalView_, fqBottomLine;
    std::vector<std::shared_ptr<platform::ui::View>> backStrips_;
    std::shared_ptr<NUV_FSHorTopLabelView> topLabelInforView_;
    std::shared_ptr<NUV_KLineHorTopLabelView> topKLineInfoView_;
    std::shared_ptr<NUV_SegmentedControlView> fsKLineHorSegment_, wdmxSegment_;
    std::shared_ptr<NUV_FSView> FSView_;
    std::shared_ptr<NUV_BuySellFiveRangeView> buySellFiveView_;
    std::shared_ptr<NUV_FenBiView> fenBiView_;
    std::shared_ptr<NUV_KLineView> KLineView_;
    std::shared_ptr<platform::ui::Button> setButton_;
    std::shared_ptr<NUV_OptionControl> optionControlFQ_, optionControl_;
    std::shared_ptr<platform::ui::ViewController> maSettings_;

protected:
    NUV_FSKLineHorViewController() = default;

private:
    void createFSKLineHorizontalView(const platform::Rect& rect);
    void createTopLabelAndSeg(const platform::Rect& rect);
    void createKLineFQOptionControl();
    void createKLineTechOptionControl();
    void styleOptionControl(NUV_OptionControl& control, const std::vector<std::string>& titles);
    std::shared_ptr<NUV_SegmentedControlView> createSegmentedControlView(const platform::Rect& frame,
                                                                         const std::vector<std::string>& items,
                                                                         double padWidth, int64_t tag);
    void setOptionControlFrameByisFuQuan(bool adjustable);
    void setFSHorizontalSubViewFrame(const platform::Rect& rect, bool sidePanel);
    std::vector<std::string> periodTitles() const;
    bool adjustable(const protobuf::stock_united_rep& reply) const;
    int64_t fqTypeForRequest() const;
    void showTimeSharing(const std::shared_ptr<protobuf::stock_united_rep>& reply);
    void showKLine(const std::shared_ptr<protobuf::stock_united_rep>& reply);
    void getHistoryKLine(const std::shared_ptr<protobuf::stock_united_rep>& reply);
    void feedKLineChart();
    std::string cacheKey(int64_t kLineType, int64_t fq) const;
    void showCachedPeriod(const std::string& key, int64_t kLineType, bool emptyBars);
    void switchToPeriod(int64_t index);
    void chooseAdjustment(int64_t index);
    void clearHistoryRecord();
    // Requests: the time-sharing with ticks, or bars of a type from a point.
    void sendTimeSharingRequest();
    void sendKLineRequest(int64_t type, int64_t date, int64_t time, int count, int64_t fqType, bool newBars);

    bool viewsCreated_ = false;
    bool historyPending_ = false;
    // The period (K-line type) the screen last asked for; replies of another kind are stale.
    int64_t requestedType_ = 0;
    // Whether the stock's prices can be adjusted, as its last bars said.
    std::optional<bool> needFQ_;
    std::shared_ptr<protobuf::stock_united_rep> lastStockRes_;
    std::shared_ptr<protobuf::stock_kline_data> lastKLineData_;
};
