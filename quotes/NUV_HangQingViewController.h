#pragma once

#include "platform/core/Value.h"
#include "quotes/NUV_HangQingParentViewController.h"
#include "shell/RouterMessages.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class View;
}
class NUV_MarketViewController;
class NUV_SegmentedControlView;
class NUV_ZiXuanViewController;

// The root of the quotes tab: a two-item segment bar in the navigation bar choosing between the watch-list screen
// (0) and the market container (1). It forwards the manual refresh and the timer tick to the segment on screen,
// takes the router's jumps (5: a market page, kept until the bar exists; 9: the watch-list) and sends the tab's
// analytics events. Main thread only.
class NUV_HangQingViewController : public NUV_HangQingParentViewController, public NUV_SegmentedControlViewDelegate {
    APP_OBJECT(NUV_HangQingViewController, NUV_HangQingParentViewController)

public:
    static constexpr const char* kSettingNavi = "Notification_SettingNavi";
    static constexpr int64_t kMsgOpenMarketPage = router_messages::kMsgHangQing;
    static constexpr int64_t kMsgShowZiXuan = router_messages::kMsgZiXuan;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    // The rebuild after a skin or language switch, which also keeps the bar hidden flag set.
    void createViewAction() override;
    void setNaviHiden();

    // The segment switch; the selected segment again does nothing.
    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    void reciveData(const platform::Value& data, int64_t msgID) override;
    void handMovementRefresh() override;
    void autoRefresh() override;

    int64_t currentSegmentIndex = 0;
    const std::shared_ptr<NUV_SegmentedControlView>& segmentBar() const { return segmentedControl_; }
    const std::shared_ptr<NUV_ZiXuanViewController>& ziXuanViewController() const { return ziXuanViewController_; }
    const std::shared_ptr<NUV_MarketViewController>& marketViewController() const { return marketViewController_; }
    const std::shared_ptr<platform::ui::View>& statusView() const { return statusView_; }

protected:
    NUV_HangQingViewController() = default;

private:
    std::shared_ptr<NUV_SegmentedControlView> segmentedControl_;
    std::shared_ptr<NUV_ZiXuanViewController> ziXuanViewController_;
    std::shared_ptr<NUV_MarketViewController> marketViewController_;
    std::shared_ptr<platform::ui::View> statusView_;
    bool bFirstReciveDataToHangQing_ = false;
    platform::Value reciveData_;
    int64_t nMsgID_ = 0;
};
