#include "web/UQ_FunctionHandleTrade.h"

#include "platform/ui/NavigationController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_WebInterface.h"

#include <utility>

APP_REGISTER_CLASS(UQ_FunctionHandleTrade);

namespace ui = platform::ui;

namespace {

const std::pair<const char*, const char*> kTradePages[] = {
    {"UQ_WeiTuo_JY", "ptjy/home/ptjy_index.html"},
    {"UQ_YinZheng_ZZ", "ptjy/yzzz/yzzz.html"},
    {"UQ_JY_XGSG", "ptjy/xgsg/xgsg.html"},
    {"UQ_ChiCang_CX", "ptjy/cccx/cccx.html"},
    {"NUV_SM_KFSJJ", "kfsjj/home/kfsjj_index.html"},
    {"NUV_SM_RZRQ", "rzrq/home/rzrq_index.html"},
    {"NUV_SM_GZJY", "gfzr/home/home.html"},
    {"NUV_SM_JYMR", "ptjy/wtxd/ptjy_wtmr.html"},
    {"NUV_SM_JYMC", "ptjy/wtxd/ptjy_wtmc.html"},
    {"NUV_RZRQ_RZMR", "rzrq/wtxd/rzrq_rzmr.html"},
    {"NUV_RZRQ_RQMC", "rzrq/wtxd/rzrq_rqmc.html"},
    {"NUV_RZRQ_PTMR", "rzrq/wtxd/rzrq_ptmr.html"},
    {"NUV_RZRQ_PTMC", "rzrq/wtxd/rzrq_ptmc.html"},
    {"NUV_SM_ETF", "etf/home/home.html"},
    {"NUV_SM_LOF", "lof/home/home.html"},
    {"UQ_JY_OTC_List", "otc/cpzx/cpzx.html"},
    {"UQ_JY_ZJCC", "grzx/detail/zcfx-detail.html"},
    {"UQ_JY_GGT", "ggt/home/home.html"},
    {"UQ_JY_GFZR", "gfzr/home/home.html"},
    {"UQ_JY_OTC", "otc/home/home.html"},
    {"UQ_JY_GZNHG", "gznhg/home/home.html"},
    {"UQ_JY_ZQZY", "zqzy/home/home.html"},
};

bool isMarginKey(const std::string& key) { return key == "NUV_SM_RZRQ" || key.rfind("NUV_RZRQ", 0) == 0; }

} // namespace

std::optional<std::string> UQ_FunctionHandleTrade::urlForKey(const std::string& key) {
    for (const auto& [name, path] : kTradePages)
        if (key == name) return std::string(NUV_TradeEntrace::kTradeViewsFolder) + path;
    return std::nullopt;
}

bool UQ_FunctionHandleTrade::haveRefreshItemForKey(const std::string& key) { return key == "UQ_ChiCang_CX"; }

void UQ_FunctionHandleTrade::openTradeShortMenu() {
    if (NUV_SettingManager::shareInstance()->sIdentifierId().empty())
        showRegistViewController();
    else
        jumpToLoginWeb(sFunctionKey);
}

void UQ_FunctionHandleTrade::jumpToLoginWeb(const std::string& key) {
    auto entrance = NUV_TradeEntrace::getInstance();
    if (isMarginKey(key) && !entrance->rzrqLoginStatus()) return noLoginJumpToWeb(key, false);
    if (!isMarginKey(key) && !entrance->tradeLoginStatus()) return noLoginJumpToWeb(key, true);
    loginJumpToWeb(key);
}

void UQ_FunctionHandleTrade::loginJumpToWeb(const std::string& key) {
    auto page = urlForKey(key);
    if (!page) return;
    auto screen = NUV_SMTradeWebViewController::create();
    screen->fileName = *page;
    screen->bShowRefreshItem = haveRefreshItemForKey(key);
    push(screen);
}

void UQ_FunctionHandleTrade::adoptLoginScreen(NUV_SMTradeWebViewController& screen) {
    screen.delegate = sharedAs<UQ_FunctionHandleTrade>();
}

void UQ_FunctionHandleTrade::NUV_SMTradeWebViewControllerRXT(const std::string& address) {
    if (!interface_) interface_ = NUV_WebInterface::create();
    interface_->bIsCancelUrlEncode = true;
    interface_->openNewWindowWithUrl(address, false, 0, false, std::nullopt, viewController.lock());
    after(0.25, [](UQ_FunctionHandleBase& self) {
        auto owner = self.viewController.lock();
        auto navigation = owner ? owner->navigationController() : nullptr;
        if (!navigation) return;
        auto stack = navigation->viewControllers();
        if (stack.size() <= 2) return;
        if (self.sFunctionKey == "NUV_SM_RXT") {
            navigation->setViewControllers({stack.front(), stack.back()}, true);
        } else if (self.sFunctionKey == "NUV_SM_RXT_YJDX") {
            stack.erase(stack.end() - 2);
            navigation->setViewControllers(stack, true);
        }
    });
}
