// The framework home page's dispatch of a function entry through the function-key router, and the market lists of
// the other markets.

#include "home/NUV_BaseHomePageViewController.h"

#include "account/analytics/NUV_StatisticsAnalysis.h"
#include "home/NUV_homeShortcutMenuModel.h"
#include "platform/ui/NavigationController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "shell/FunctionRouter.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "web/NUV_WebInterface.h"

namespace ui = platform::ui;
using platform::Value;

// The framework home page as the function-key router sees it: its handlers, its tip, and the other markets' lists.
class NUV_BaseHomePageRoutes final : public FunctionRouteHost {
public:
    explicit NUV_BaseHomePageRoutes(NUV_BaseHomePageViewController& page) : page_(page) {
        handlers = {page.functionHandleTrade_, page.functionHandleH5_, page.interface_};
    }

    RouteHost routeHost() const override { return RouteHost::frameworkHome; }
    std::shared_ptr<ui::ViewController> routeScreen() override { return page_.sharedAs<ui::ViewController>(); }
    void showRouteTip(const std::string& text) override { page_.showTip(text); }
    void sendRouteMessage(const Value& entry, int64_t msgID, int32_t frameViewType) override {
        page_.sendData(entry, msgID, frameViewType);
    }

    bool openOwnDestination(const RouteRequest& request) override {
        if (request.destination != RouteDestination::otherMarkets) return false;
        page_.pushItemFuncation(
            *NUV_HangQingOtherItem::create(request.name, request.marketCode, request.productType, request.key));
        return true;
    }

private:
    NUV_BaseHomePageViewController& page_;
};

void NUV_BaseHomePageViewController::directToHandleFunctionWithFunctionKey(const std::string&) {}

void NUV_BaseHomePageViewController::functionhandleWithModel(const std::shared_ptr<NUV_homeShortcutMenuModel>& model,
                                                             const Value&) {
    if (!model) return;
    const Value& entry = model->funDic;
    const std::string key = NUV_ConfigManager::functionFunKey(entry).value_or("");
    directToHandleFunctionWithFunctionKey(key);
    NUV_StatisticsAnalysis::event("mode_homepage_" + key);
    NUV_BaseHomePageRoutes routes(*this);
    route(routes, entry);
}

// Adverts and entries may only open web addresses: their links come from outside.
void NUV_BaseHomePageViewController::openWebAdvert(const std::string& link, bool navigationBarHide,
                                                   int64_t loginCondition) {
    if (!UQ_MainReciveDataVC::isWebAddress(link) || !interface_) return;
    interface_->openNewWindowWithUrl(link, navigationBarHide, loginCondition, sharedAs<ui::ViewController>());
}

void NUV_BaseHomePageViewController::pushItemFuncation(const NUV_HangQingOtherItem& item) {
    if (item.marketCode == 5) return;
    auto navigation = navigationController();
    if (!navigation) return;
    navigation->pushViewController(NUV_createListViewController::createOtherMarketListViewController(item), true);
}
