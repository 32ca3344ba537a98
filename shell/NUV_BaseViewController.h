#pragma once

#include "shell/BaseScreen.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class ActivityIndicatorView;
class Button;
class ImageView;
class View;
} // namespace platform::ui

// The framework's screen base class: a two-phase view build that runs again when the user switches skin or
// language, and a navigation bar with a back item and the right items (search, refresh, delete) its class name
// asks for. Subclasses build their views in createView, creating subviews only while bFirstCreateView_ is set and
// only re-applying texts and styles on the later rebuilds. Main thread only.
class NUV_BaseViewController : public BaseScreen {
    APP_OBJECT(NUV_BaseViewController, BaseScreen)

public:
    // Item tags of the bar, and the spinner's inside the refresh item.
    static constexpr int64_t kSearchItemTag = 1001;
    static constexpr int64_t kRefreshItemTag = 1002;
    static constexpr int64_t kDeleteItemTag = 1003;
    static constexpr int64_t kAddZiXuanItemTag = 1004;
    static constexpr int64_t kRefreshSpinnerTag = 10001;

    // Binds the background to the skin, styles the bar, makes the indicator where one is kept, builds the views once
    // with the view's frame (bFirstCreateView_ set) and starts listening for the skin and language switches.
    void viewDidLoad() override;
    // Rebuilds the back item and the right items.
    void viewWillAppear(bool animated) override;

    // Also stops the refresh spinner that serves this screen.
    void stopActivity() override;
    // Uploads the whole local watch-list to the cloud when the user synchronises and the list is not empty.
    void ziXuanSynchronousLoadAllFavors() override;

    // The navigation bar ---------------------------------------------------------------------------------------------
    // Right items by the exact name of the screen's class.
    virtual bool isNavItemRightSearch();
    virtual bool isNavItemRightRefresh();
    virtual bool isNavItemRightDelete();
    virtual bool isNavItemRightAddZiXuan();
    // Search asks the router for the stock search; refresh marks the next request as the user's and refreshes;
    // delete calls handMovementDelete.
    virtual void navRightItemClick(platform::ui::Button& sender);
    // Hook for an add-to-watch-list item; nothing here.
    virtual void NavItemRightZiXuanCreat(const platform::Rect& rect,
                                         const std::shared_ptr<platform::ui::View>& superView,
                                         void (NUV_BaseViewController::*action)(platform::ui::Button&), int64_t tag,
                                         double item);
    // This screen's own refresh item to the spinner and back.
    void setNavRightItemRefreshButtStart();
    void setNavRightItemRefreshButtStop();
    // The same for the refresh item that serves this screen: its own, or that of the container it is a page of.
    void startNavRightItemRefresh();
    void stopNavRightItemRefresh();

    // The refresh item and its icon, new at every appearance (none without a refresh item).
    std::shared_ptr<platform::ui::Button> navRightItemRefreshButt;
    std::shared_ptr<platform::ui::ImageView> imageView;

protected:
    NUV_BaseViewController() = default;

    void startRefreshSpinner() override { startNavRightItemRefresh(); }

private:
    void styleNavigationBar();
    void buildRightItems();
    // The screen whose refresh item serves this one; null when none does.
    std::shared_ptr<NUV_BaseViewController> refreshItemOwner();

    // The refresh item's spinner, made at its first start.
    std::shared_ptr<platform::ui::ActivityIndicatorView> refreshSpinner_;
};
