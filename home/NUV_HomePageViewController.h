#pragma once

#include "home/NUV_BaseHomePageViewController.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
struct Notification;
}
namespace platform::ui {
class BarButtonItem;
class Button;
class Control;
class ImageView;
class Label;
class View;
} // namespace platform::ui
class BadgeCounter;
class HomeRollNewsList;
class UQ_ArcView;

// The framework's configurable home page: the advert banner at the top under a clear bar, the shortcut grid
// under it; the bar carries today's date, a search button and the message button with the count of unread pushed
// messages, kept up by "Notification_ReceivePushMessage". The message button opens the broker's card home page
// titled "发现". The dome over the grid, the bar's fade and the guide overlays are built but shown by nothing.
// Main thread only.
class NUV_HomePageViewController : public NUV_BaseHomePageViewController, public platform::ui::ScrollViewDelegate {
    APP_OBJECT(NUV_HomePageViewController, NUV_BaseHomePageViewController)

public:
    static constexpr int64_t kSearchButtonTag = 153;
    static constexpr int64_t kFadingScrollViewTag = 3585;
    static constexpr const char* kMessageLeadKey = "Message_Lead_Homepage";

    ~NUV_HomePageViewController() override;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void createNavBarView() override;
    std::shared_ptr<platform::ui::View> createNavSearchView();
    void searchAction();
    void addNewsInforArray() override;
    void titleClicked(platform::ui::Control& sender) override;
    std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> getShortcutMenuDataArray() override;
    virtual void refreshRedDot(const platform::Notification& notification);
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    void setNavBackgroundColor(double alpha);
    const std::shared_ptr<platform::ui::View>& leadView();
    const std::shared_ptr<platform::ui::View>& msgLeadView();
    void msgLeadButtonAction();
    void leadButtonAction();
    void creatNavigationBarRightItems();
    void creatNavigationBarLeftItems();
    // A new message button, bar item and badge on every call.
    std::shared_ptr<platform::ui::BarButtonItem> msgButton();
    void msgButtonClick();
    // The banner's height: the designed 112 scaled, the status bar and the bar.
    static double bannerHeight();

    // A rolling news list that runs while the page shows; nothing assigns one here.
    std::shared_ptr<HomeRollNewsList> rollVC;
    std::shared_ptr<platform::ui::Button> messageBtn;
    std::shared_ptr<platform::ui::BarButtonItem> msgButtonItem;
    std::shared_ptr<BadgeCounter> badgeView;
    const std::shared_ptr<platform::ui::View>& navTitleView() const { return navTitleView_; }
    const std::shared_ptr<UQ_ArcView>& shortMenuTopArcView() const { return shortMenuTopArcView_; }

protected:
    NUV_HomePageViewController() = default;

    void applyBarItems() override;
    // Under the clear bar when the bar carries the search button.
    double scrollViewTop() const override;

private:
    std::shared_ptr<platform::ui::View> navTitleView_;
    std::shared_ptr<UQ_ArcView> shortMenuTopArcView_;
    // Under the clear bar, over the banner's top: the bar's light items read on any picture.
    std::shared_ptr<platform::ui::ImageView> bannerShade_;
    std::shared_ptr<platform::ui::Label> dateLabel_;
    std::shared_ptr<platform::ui::View> leadView_;
    std::shared_ptr<platform::ui::View> msgLeadView_;
    bool observingPushMessages_ = false;
};
