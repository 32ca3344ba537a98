/*
 * Sets up the look and the standing parts of a broker screen when its view loads, on top of what
 * BaseScreen does there, and names the picture for each kind of icon alert. The base call comes
 * first, and the switch observers are added last, once the bar, back item and progress display are
 * in place.
 */
#include "shell/TavBaseViewController.h"

#include "platform/core/Device.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/View.h"
#include "skin/NUV_Skin.h"

void TavBaseViewController::viewDidLoad() {
    BaseScreen::viewDidLoad();
    if (platform::Device::systemVersionAtLeast("7.0")) setEdgesForExtendedLayout(platform::ui::RectEdgeNone);
    // Read once: a style switch does not change it.
    view()->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));

    styleNavigationBarCommon();
    // A screen loaded outside a navigation controller has no bar to style, so this step is
    // skipped.
    if (auto navigation = navigationController()) {
        auto bar = navigation->navigationBar();
        bar->setShadowImage(nullptr);
        bar->setBarStyle(platform::ui::BarStyle::Default);
    }
    // A root screen keeps whatever left item it has.
    if (isNavItemLeftBack())
        navigationItem()->setLeftBarButtonItem(platform::ui::BarButtonItem::createWithCustomView(makeBackButton()));

    addProgressHUDIfNeeded();
    observeSwitches();
}

std::string TavBaseViewController::alertIconName(AlertIcon icon) const {
    switch (icon) {
    case AlertIcon::Warning: return "AlertView_GanTanHao";
    case AlertIcon::Error: return "AlertView_Error";
    case AlertIcon::Confirm: return "AlertView_WenHao";
    case AlertIcon::Success: return "AlertView_Success";
    }
    // Reached only by a value outside the four cases.
    return "";
}
