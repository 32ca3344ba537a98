#include "home/NUV_HomeHotFocusViewController.h"

#include "foundation/UIImage+NUV_Category.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/store/NUV_SettingManager.h"

APP_REGISTER_CLASS(NUV_HomeHotFocusViewController);

NUV_HomeHotFocusViewController::NUV_HomeHotFocusViewController() = default;
NUV_HomeHotFocusViewController::~NUV_HomeHotFocusViewController() = default;

void NUV_HomeHotFocusViewController::setUpHomeNewsDifferectUIWithFunctionType(const std::string& functionType) {
    reqFunType = functionType;
    if (functionType == "R1") {
        reqFunType = "R0";
        setTitle("实时热点");
    } else if (functionType == "N1") {
        setTitle("要闻");
    }
}

void NUV_HomeHotFocusViewController::viewDidLoad() {
    NUV_NewsListCommonViewController::viewDidLoad();
    auto frame = listTableView()->frame();
    frame.size.height += kTableExtraHeight;
    listTableView()->setFrame(frame);
    isHideSource = true;
}

void NUV_HomeHotFocusViewController::viewWillAppear(bool animated) {
    NUV_NewsListCommonViewController::viewWillAppear(animated);
    // The column list waits for the news tab's headline column before its first load; opened from the home page,
    // that wait would leave it blank, so it loads while it has no rows.
    if (!NUV_SettingManager::shareInstance()->isNewsSourceGet && newsListModelArray.empty())
        loadNewsListDataWithPageNumber(0);
}

void NUV_HomeHotFocusViewController::viewDidAppear(bool animated) {
    NUV_NewsListCommonViewController::viewDidAppear(animated);
    if (auto navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(
            NUV_Category::nuv_imageWithColor(
                NUV_Skin::color("NavigationBar_Color_JYBackground").value_or(platform::Color::clearColor())),
            platform::ui::BarMetrics::Default);
}
