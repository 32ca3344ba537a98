#include "shell/NUV_BaseViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_BaseDataControl.h"
#include "platform/core/Device.h"
#include "platform/ui/View.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/NUV_SettingManager.h"
#include "watchlist/NUV_ZiXuanDataStroe.h"

namespace {
// The one group of the cloud watch-list.
const char* const kZiXuanGroup = "自选";
} // namespace

void NUV_BaseViewController::viewDidLoad() {
    BaseScreen::viewDidLoad();
    if (platform::Device::systemVersionAtLeast("7.0")) setEdgesForExtendedLayout(platform::ui::RectEdgeNone);
    UQ_Skin::setUq_backgroundColorCollector(*view(), UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
    styleNavigationBar();
    addProgressHUDIfNeeded();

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
    if (!NUV_PublicMethod::getZiXuanSynchronousId()) return;
    const std::string favors = NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false);
    if (favors.empty()) return;
    NUV_BaseDataControl::sendAddZiXuanReq(NUV_SettingManager::shareInstance()->sZiXuanSycType, "", favors, kZiXuanGroup,
                                          this);
}
