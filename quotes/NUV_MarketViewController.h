#pragma once

#include "platform/core/Value.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "quotes/NUV_HangQingParentViewController.h"
#include "shell/RouterMessages.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::ui {
class BarButtonItem;
class ScrollView;
class View;
} // namespace platform::ui
class NUV_BaseHangQingHomeViewController;
class NUV_SegmentedControlView;

// The market quotes segment of the quotes tab: a title bar over a horizontally paging area with one market page
// per entry of the panel "NUV_HangQingHome_FunctionList" whose screen class exists and is a market page. The
// titles, the pages and the analytics events all index that one list of entries that made a page. A page switch
// (tap or swipe) cancels the requests of the page being left and asks the new page for its data; the manual
// refresh and the timer tick go to the page on screen. Main thread only.
class NUV_MarketViewController : public NUV_HangQingParentViewController,
                                 public NUV_SegmentedControlViewDelegate,
                                 public platform::ui::ScrollViewDelegate {
    APP_OBJECT(NUV_MarketViewController, NUV_HangQingParentViewController)

public:
    static constexpr const char* kPanelID = "NUV_HangQingHome_FunctionList";
    // Jump messages of the router that open a page.
    static constexpr int64_t kMsgOpenPage = router_messages::kMsgHangQing;

    void createView(const platform::Rect& frame) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    // The page switch: cancels the page being left, shows and asks the page at the index.
    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    // A swipe that came to rest on another page selects it (nearest page).
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
    // Opens the page of the kept function entry, or asks the current one again.
    void dealWithShortMenuJumpSubFun();
    void reciveData(const platform::Value& data, int64_t msgID) override;

    void handMovementRefresh() override;
    void autoRefresh() override;

    int64_t currentSegmentIndex = 0;
    const std::vector<std::shared_ptr<NUV_BaseHangQingHomeViewController>>& allFunViewControllerArray() const {
        return allFunViewControllerArray_;
    }
    // The configuration entries that made the pages, in page order.
    const std::vector<platform::Value>& pageEntries() const { return pageEntries_; }
    const std::shared_ptr<NUV_SegmentedControlView>& segmentView() const { return segmentView_; }
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<platform::ui::View>& breakLineSegToScrView() const { return breakLineSegToScrView_; }

protected:
    NUV_MarketViewController() = default;

private:
    std::shared_ptr<NUV_BaseHangQingHomeViewController> pageAt(int64_t index) const;
    std::vector<std::string> pageTitles() const;
    void buildPages(double pageHeight);

    std::shared_ptr<NUV_SegmentedControlView> segmentView_;
    std::shared_ptr<platform::ui::View> breakLineSegToScrView_;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::vector<std::shared_ptr<NUV_BaseHangQingHomeViewController>> allFunViewControllerArray_;
    std::vector<platform::Value> pageEntries_;
    std::shared_ptr<platform::ui::BarButtonItem> preNavLeftBarButton_;
    bool bFirstReciveDataToHangQing_ = false;
    platform::Value reciveData_;
    int64_t nMsgID_ = 0;
};
