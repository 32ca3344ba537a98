#pragma once

#include "web/NUV_BaseTradeViewController.h"
#include "widgets/NUV_SegmentedControlViewDelegate.h"

#include <cstdint>
#include <memory>

class NUV_RZRQWebViewController;
class NUV_SecuritiesWebViewController;
class NUV_SegmentedControlView;

namespace platform::ui {
class Label;
}

// The trade tab, made by class name from the tab configuration: the ordinary trade pages and, where margin trading
// is offered (setting supportRZRQ other than "0"), the margin ones behind a segmented title. Each appearance shows
// the index page of a logged-in account and the header page otherwise; a time-out runs in the page that holds that
// login. Main thread only.
class NUV_TradeViewController : public NUV_BaseTradeViewController, public NUV_SegmentedControlViewDelegate {
    APP_OBJECT(NUV_TradeViewController, NUV_BaseTradeViewController)

public:
    void createView(const platform::Rect& frame) override;
    // Paints the bar in the colour of the unselected segment.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Only a segment other than the shown one switches the page (and counts once).
    void segmentedControl(NUV_SegmentedControlView& control, int64_t index) override;
    void NUV_TimerManagerTimeout(const std::string& timerName) override;
    // Message 6 shows the ordinary segment again.
    void reciveData(const platform::Value& data, int64_t msgID) override;
    void enterBackgroundHandle() override;
    void becomeActiveHandle() override;

    int64_t currentSegmentIndex = 0;
    const std::shared_ptr<NUV_SegmentedControlView>& segmentedControl() const { return segmentedControl_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<NUV_SecuritiesWebViewController>& securitiesViewController() const {
        return securitiesViewController_;
    }
    const std::shared_ptr<NUV_RZRQWebViewController>& rzrqWebController() const { return rzrqWebController_; }

protected:
    NUV_TradeViewController() = default;

private:
    // The page a time-out of that name runs in, with `top` the top screen of the tab's stack; none for another
    // name, or for margin trading without its screen.
    std::shared_ptr<NUV_BaseWebViewController> timeoutTarget(const std::string& timerName,
                                                             const std::shared_ptr<platform::ui::ViewController>& top);
    void showSegmentView(const std::shared_ptr<platform::ui::ViewController>& screen);
    void paintNavigationBar();

    std::shared_ptr<NUV_SegmentedControlView> segmentedControl_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<NUV_SecuritiesWebViewController> securitiesViewController_;
    std::shared_ptr<NUV_RZRQWebViewController> rzrqWebController_;
};
