// The navigation-bar half of the base screen: bar styling, the back item, the right items chosen by class name
// and the refresh spinner.
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/NavigationBarIcons.h"
#include "shell/RouterMessages.h"
#include "shell/ShellNames.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <initializer_list>

using design_scale::scaled;
using platform::Image;
using platform::Rect;
using platform::ui::Button;
using platform::ui::ButtonType;
using platform::ui::ControlEventTouchUpInside;
using platform::ui::ControlStateNormal;
namespace names = shell_names;

namespace {

// Compares the whole class name, so a subclass that reports a different name does not get the
// items of the screen it derives from.
bool named(const platform::Object& screen, std::initializer_list<const char*> names) {
    const std::string name = screen.className();
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return name == n; });
}

} // namespace

// The empty shadow image is set after the common styling so that it has the last word. A screen
// outside a navigation controller skips this step.
void NUV_BaseViewController::styleNavigationBar() {
    styleNavigationBarCommon();
    if (auto navigation = navigationController()) navigation->navigationBar()->setShadowImage(Image::create());
}

// Runs on each appearance, so the back item and the right items are made anew every time. A screen
// without a back item has its left item cleared, except the news screen, which keeps whatever it
// has put there.
void NUV_BaseViewController::viewWillAppear(bool animated) {
    BaseScreen::viewWillAppear(animated);
    auto item = navigationItem();
    if (isNavItemLeftBack())
        item->setLeftBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(makeBackButton()));
    else if (className() != names::kNewsViewController)
        item->setLeftBarButtonItem(nullptr);
    buildRightItems();
}

bool NUV_BaseViewController::isNavItemRightSearch() {
    return named(*this, {names::kHangQingViewController, names::kHangQingStockListViewController,
                         names::kBKInformationViewController, names::kFSKLineVerViewController,
                         names::kHistoryStockViewController, names::kMarketDPZSViewController});
}

// Overlaps the search list: the stock list, BK information, FSKLine and DPZS screens get both
// items, while the two news screens get refresh alone.
bool NUV_BaseViewController::isNavItemRightRefresh() {
    return named(*this, {names::kHangQingStockListViewController, names::kBKInformationViewController,
                         names::kFSKLineVerViewController, names::kNewsViewController, names::kNewsMoreViewController,
                         names::kMarketDPZSViewController});
}

bool NUV_BaseViewController::isNavItemRightDelete() { return named(*this, {names::kHistoryStockViewController}); }

bool NUV_BaseViewController::isNavItemRightAddZiXuan() { return false; }

// Lays the items out from left to right in one container, with x as the left edge of the next
// icon. With a scale of 1, s is 20, g is 10 and m is 15, so search plus refresh gives a width of
// 15 + 20 + 30 = 65.
void NUV_BaseViewController::buildRightItems() {
    const bool search = isNavItemRightSearch();
    const bool refresh = isNavItemRightRefresh();
    const bool remove = isNavItemRightDelete();
    const bool addZiXuan = isNavItemRightAddZiXuan();
    // With nothing to show, the navigation item's present right items are left as they are, not
    // cleared.
    if (!search && !refresh && !bShowRightRefresh_ && !remove && !addZiXuan) return;

    const double s = scaled(20), g = scaled(10), m = scaled(15);
    const double width = m + (search ? s : 0) + (refresh ? s + g : 0) + (bShowRightRefresh_ ? s + 2 * g : 0) +
                         (remove ? s + g : 0) + (addZiXuan ? s + g : 0);
    auto container = platform::ui::View::create(Rect{0, 0, width, 44});
    // The search icon starts at scaled(-3), left of the container, and clipping would cut its edge
    // off.
    container->setClipsToBounds(false);
    const double y0 = (44 - s) / 2;
    double x = g;
    auto self = sharedAs<NUV_BaseViewController>();

    // Search and delete share this maker and one click handler, so the tag is the only thing that
    // tells them apart in navRightItemClick.
    auto iconButton = [&](const Rect& frame, NavigationBarIcon icon, int64_t tag) {
        auto button = Button::buttonWithType(ButtonType::Custom);
        button->setFrame(frame);
        UQ_Skin::uq_setImageCollector(*button, navigation_bar_icons::collector(*this, icon), ControlStateNormal);
        button->sendSubviewToBack(button->imageView().get());
        button->setTag(tag);
        button->addTarget(self, &NUV_BaseViewController::navRightItemClick, ControlEventTouchUpInside);
        container->addSubview(button);
    };

    if (search) {
        iconButton(Rect{scaled(-3), y0, s, s}, NavigationBarIcon::Search, kSearchItemTag);
        // The next icon starts at 40 when the scale is 1, whatever small shift the search icon
        // has.
        x = s + 2 * g;
    }
    if (refresh || bShowRightRefresh_) {
        navRightItemRefreshButt = Button::buttonWithType(ButtonType::Custom);
        // The old spinner sits in the button just replaced. Dropping it makes the next start
        // create one inside the new button; otherwise the animation would run where nobody sees
        // it.
        refreshSpinner_.reset();
        navRightItemRefreshButt->setFrame(Rect{x, y0, s + 2 * g, 44});
        // Moves the frame set above so that the icon, not the wider touch area, lines up with the
        // row. With a scale of 1, x 40 and y0 12 the centre is (50, 22): the button spans 30 to 70
        // and the icon 40 to 60.
        navRightItemRefreshButt->setCenter({x + s / 2, y0 + s / 2});
        imageView = platform::ui::ImageView::create(Rect{0, 0, s, s});
        // In the button's own coordinates: half its width and half of its height of 44.
        imageView->setCenter({(s + 2 * g) / 2, 22});
        UQ_Skin::setUq_imageCollector(*imageView, navigation_bar_icons::collector(*this, NavigationBarIcon::Refresh));
        navRightItemRefreshButt->addSubview(imageView);
        navRightItemRefreshButt->setTag(kRefreshItemTag);
        navRightItemRefreshButt->addTarget(self, &NUV_BaseViewController::navRightItemClick, ControlEventTouchUpInside);
        container->addSubview(navRightItemRefreshButt);
        x = x + s + g;
    }
    if (remove) {
        const double d = scaled(19);
        // The delete item carries the refresh icon.
        iconButton(Rect{x, y0, d, d}, NavigationBarIcon::Refresh, kDeleteItemTag);
        x = x + g + d;
    }
    if (addZiXuan) {
        const double a = scaled(28);
        NavItemRightZiXuanCreat(Rect{x, y0, a, a}, container, &NUV_BaseViewController::navRightItemClick,
                                kAddZiXuanItemTag, a);
    }

    auto item = navigationItem();
    auto containerItem = platform::ui::BarButtonItem::createWithCustomView(container);
    // Systems before 7.0 get the container alone, without the spacer used below.
    if (!platform::Device::systemVersionAtLeast("7.0")) {
        item->setRightBarButtonItem(containerItem);
        return;
    }
    // The negative space pulls the icons toward the screen's edge.
    const double space = design_scale::screenWidth() > 320 ? scaled(-5) : scaled(-16);
    item->setRightBarButtonItems({platform::ui::BarButtonItem::fixedSpace(space), containerItem});
}

void NUV_BaseViewController::navRightItemClick(Button& sender) {
    switch (sender.tag()) {
    case kSearchItemTag: sendData(platform::Value(), router_messages::kMsgKeyBoard, router_messages::kFrameSelf); break;
    case kRefreshItemTag:
        // Must come before the refresh: setNavRightItemRefreshButtStart returns early while this
        // flag is set, so a tap clears it to let the spinner show.
        NUV_SettingManager::shareInstance()->isAutoRefresh = false;
        handMovementRefresh();
        break;
    case kDeleteItemTag: handMovementDelete(); break;
    default: break;
    }
}

void NUV_BaseViewController::NavItemRightZiXuanCreat(const Rect&, const std::shared_ptr<platform::ui::View>&,
                                                     void (NUV_BaseViewController::*)(Button&), int64_t, double) {}

// Shows the spinner once per tap on refresh. The flag it sets at the end is not cleared by the
// stop, so later starts do nothing until the next tap. The flag lives in the shared settings, so
// this holds across screens.
void NUV_BaseViewController::setNavRightItemRefreshButtStart() {
    auto settings = NUV_SettingManager::shareInstance();
    if (!navRightItemRefreshButt || settings->isAutoRefresh) return;
    // Made on first use and kept for later starts, until buildRightItems replaces the button.
    if (!refreshSpinner_) {
        refreshSpinner_ = platform::ui::ActivityIndicatorView::create(platform::ui::ActivityIndicatorViewStyle::White);
        refreshSpinner_->setTag(kRefreshSpinnerTag);
        if (imageView) refreshSpinner_->setCenter(imageView->center());
        refreshSpinner_->setColor(NUV_HexToUIColor::nuv_colorWithHexString("333333"));
        navRightItemRefreshButt->addSubview(refreshSpinner_);
    }
    refreshSpinner_->setHidden(false);
    refreshSpinner_->startAnimating();
    // The spinner has the icon's centre, so the picture is taken away while it turns; the stop
    // method puts it back.
    if (imageView) imageView->setImage(nullptr);
    settings->isAutoRefresh = true;
}

// Also works without an earlier start: there is then no spinner to halt and the icon is just set
// again.
void NUV_BaseViewController::setNavRightItemRefreshButtStop() {
    if (!navRightItemRefreshButt) return;
    if (refreshSpinner_) {
        refreshSpinner_->stopAnimating();
        refreshSpinner_->setHidden(true);
    }
    if (!imageView) return;
    // The picture comes from the skin collector attached in buildRightItems, since the start
    // method cleared the image without saving it.
    if (auto icon = UQ_Skin::uq_imageCollector(*imageView)) imageView->setImage(icon->uq_image());
}

// Finds the screen whose refresh button should spin. A screen with its own button wins; otherwise
// a child page uses its container's. The HangQing screen is accepted as parent or grandparent, the
// news and market screens only as direct parent.
std::shared_ptr<NUV_BaseViewController> NUV_BaseViewController::refreshItemOwner() {
    if (navRightItemRefreshButt) return sharedAs<NUV_BaseViewController>();
    auto parent = parentViewController();
    auto grandParent = parent ? parent->parentViewController() : nullptr;
    auto is = [](const std::shared_ptr<platform::ui::ViewController>& screen, const char* name) {
        return screen && screen->className() == name;
    };
    std::shared_ptr<platform::ui::ViewController> container;
    if (is(parent, names::kHangQingViewController))
        container = parent;
    else if (is(grandParent, names::kHangQingViewController))
        container = grandParent;
    else if (is(parent, names::kNewsViewController) || is(parent, names::kMarketViewController))
        container = parent;
    // The cast gives null both when no container was found and when it is not a base screen. A
    // container without a refresh button counts as no owner too.
    auto owner = std::dynamic_pointer_cast<NUV_BaseViewController>(container);
    return owner && owner->navRightItemRefreshButt ? owner : nullptr;
}

// Lets a child page drive the spinner without knowing which screen holds the button; with no owner
// the call does nothing. The owner is looked up again on each start and stop, so none is kept
// between them.
void NUV_BaseViewController::startNavRightItemRefresh() {
    if (auto owner = refreshItemOwner()) owner->setNavRightItemRefreshButtStart();
}

void NUV_BaseViewController::stopNavRightItemRefresh() {
    if (auto owner = refreshItemOwner()) owner->setNavRightItemRefreshButtStop();
}
