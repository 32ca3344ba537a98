/*
 * Prepares a screen in a fixed order when its view loads (background, navigation bar, progress
 * indicator, first view build, switch observers) and stops the refresh spinner together with other
 * activity.
 */
#include "shell/NUV_BaseViewController.h"

#include "platform/core/Device.h"
#include "platform/ui/View.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"

void NUV_BaseViewController::viewDidLoad() {
    BaseScreen::viewDidLoad();
    if (platform::Device::systemVersionAtLeast("7.0")) setEdgesForExtendedLayout(platform::ui::RectEdgeNone);
    UQ_Skin::setUq_backgroundColorCollector(*view(), UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
    styleNavigationBar();
    addProgressHUDIfNeeded();

    // Subclasses add subviews while this is true; left set, a later rebuild would add them twice.
    bFirstCreateView_ = true;
    createView(view()->frame());
    bFirstCreateView_ = false;

    observeSwitches();
}

void NUV_BaseViewController::stopActivity() {
    BaseScreen::stopActivity();
    stopNavRightItemRefresh();
}

void NUV_BaseViewController::ziXuanSynchronousLoadAllFavors() {
    UQ_ZiXuanSynchronouManager::ziXuanSynchronousLoadAllFavorsWithcallBackClass(this);
}
