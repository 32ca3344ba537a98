// The function-key dispatch of shortcuts and adverts: the broker's own keys, then the function-key table; the
// other-markets lists, the concept sectors, the account-opening kit and the two shortcut lists the editor changes.

#include "home/TavHomePageViewController.h"

#include "account/AccountOpeningKitLaunch.h"
#include "account/analytics/UQ_BaiduManager.h"
#include "home/TavShortcutMenuController.h"
#include "home/TavShortcutMenuModel.h"
#include "net/NUV_ServerManager.h"
#include "news/tab/NUV_NewsViewController.h"
#include "news/web/NUV_NewsWebViewController.h"
#include "platform/core/Text.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "quotes/pages/UQ_MarketNationalDebtViewController.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_WebInterface.h"
#include "web/TavServiceHallWebController.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"

namespace ui = platform::ui;
using platform::Value;
using platform::ValueArray;

namespace {

constexpr int32_t kFrameViewType = 7;
constexpr int64_t kMsgHangQing = 5;
constexpr int64_t kMsgNews = 7;
constexpr int64_t kMsgZiXuan = 9;
constexpr const char* kOtherMarketsKey = "HQ_Other";
constexpr const char* kOtherMarketsPrefix = "HQ_Other_";
constexpr const char* kTradeViews = "trade/views/";

bool startsWith(const std::string& text, const char* prefix) { return platform::text::hasPrefix(text, prefix); }

} // namespace

// --- The shortcut lists
// -----------------------------------------------------------------------------------------------

void TavHomePageViewController::saveSelectMenus(const ValueArray& select, const ValueArray& unselect) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kSelectKey, Value(select));
    defaults.set(kUnselectKey, Value(unselect));
    defaults.synchronize();
}

void TavHomePageViewController::columnMenuTagsArr(const ValueArray& tags, const ValueArray& others) {
    saveSelectMenus(tags, others);
}

void TavHomePageViewController::clickHomeShortcutMenuWithModel(const std::shared_ptr<TavShortcutMenuModel>& model) {
    if (model) functionhandleWithDic(model->funDic);
}

// --- The dispatch ---------------------------------------------------------------------------------------------------

void TavHomePageViewController::pushHidingBottomBar(const std::shared_ptr<ui::ViewController>& screen) {
    screen->setHidesBottomBarWhenPushed(true);
    pushKeepingBottomBar(screen);
}

void TavHomePageViewController::pushKeepingBottomBar(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

void TavHomePageViewController::functionhandleWithDic(const Value& entry) {
    const std::string key = NUV_ConfigManager::functionFunKey(entry).value_or("");
    Value copy = entry.isDictionary() ? entry : Value(platform::ValueDictionary{});
    const auto self = sharedAs<TavHomePageViewController>();

    if (key == "UQ_SM_ZDY") {
        auto editor = TavShortcutMenuController::columnMenuWithTagsArrM(
            shortcutMenuSelectList(), shortcutMenuUnselectList(),
            std::static_pointer_cast<TavShortcutMenuControllerDelegate>(self));
        presentViewController(NUV_BaseNavigationController::create(editor), true);
        return;
    }
    if (key == "UQ_YiJian_DX")
        UQ_BaiduManager::setBaiduEventWithLogString("home005", "一键打新");
    else if (key == "UQ_JY_OTC_List")
        UQ_BaiduManager::setBaiduEventWithLogString("home004", "OTC");
    else if (key == "UQ_JY_ZJCC")
        UQ_BaiduManager::setBaiduEventWithLogString("account002", "资产详情");

    if (key == "UQ_WebView") {
        std::string srcUrl = copy["srcUrl"].isString() ? copy["srcUrl"].asString() : "";
        if (!srcUrl.empty()) {
            // The bundled configuration names its pages by their path on the file server, as the course pages do:
            // they open before the station's configuration is filed.
            if (platform::URLOpener::schemeOf(srcUrl).empty())
                if (const auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
                    base && !base->empty())
                    srcUrl = *base + srcUrl;
            if (!UQ_MainReciveDataVC::isWebAddress(srcUrl)) return;
            auto page = TavServiceHallWebController::create();
            page->urlPath = srcUrl;
            page->setCanShare(true);
            page->setInfoDic(copy);
            pushHidingBottomBar(page);
            return;
        }
    }
    // Every other-markets key but one shares the screen class of "HQ_Other".
    if (startsWith(key, kOtherMarketsPrefix) && key != "HQ_Other_GZ_SYGFZR") copy.set("functionCode", kOtherMarketsKey);

    const auto className = NUV_ConfigManager::functionClass(copy);
    auto instance = className
                        ? std::dynamic_pointer_cast<NUV_BaseViewController>(platform::ClassRegistry::create(*className))
                        : nullptr;
    if (!instance) {
        if (key == "UQ_KaiHu")
            openAccountOpeningKit();
        else if (key == "UQ_BanKuai_PH")
            jumpToConceptMarketSectionVC();
        return;
    }

    const auto name = NUV_ConfigManager::functionName(copy);
    auto tradeHandler = [&] {
        functionHandleTrade_->viewController = self;
        functionHandleTrade_->sFunctionKey = key;
        functionHandleTrade_->openTradeShortMenu();
    };
    auto h5Handler = [&] {
        functionHandleH5_->viewController = self;
        functionHandleH5_->sFunctionKey = key;
    };
    auto webWindow = [&](bool navigationBarHide) {
        const std::string url = NUV_ConfigManager::functionUrlPath(copy).value_or("");
        if (!UQ_MainReciveDataVC::isWebAddress(url)) return;
        interface_->openNewWindowWithUrl(url, navigationBarHide, NUV_ConfigManager::functionWebviewLoginFlag(copy),
                                         self);
    };

    if (key == "NUV_SM_ZDY") {
        instance->setTitle(name);
        pushKeepingBottomBar(instance);
    } else if (key == "NUV_ZiXuan") {
        sendData(copy, kMsgZiXuan, kFrameViewType);
    } else if (key == "NUV_ZiXun") {
        sendData(copy, kMsgNews, kFrameViewType);
    } else if (startsWith(key, kOtherMarketsPrefix)) {
        const bool concepts = key == "HQ_Other_More_GNZS";
        auto item = NUV_HangQingOtherItem::create(name, concepts ? 0 : NUV_ConfigManager::functionMarketCode(copy),
                                                  concepts ? 16 : NUV_ConfigManager::functionGoodsCode(copy),
                                                  std::optional<std::string>(key));
        pushItemFuncation(*item);
    } else if (startsWith(key, "NUV_HangQingHome_")) {
        sendData(copy, kMsgHangQing, kFrameViewType);
    } else if (startsWith(key, "NUV_SM_")) {
        tradeHandler();
    } else if (key == "NUV_HomeShortcutMenu_WebView") {
        const std::string url = NUV_ConfigManager::functionUrlPath(copy).value_or("");
        if (!UQ_MainReciveDataVC::isWebAddress(url)) return;
        auto page = NUV_BaseWebViewController::create();
        page->setTitle(name);
        page->urlPath = url;
        pushHidingBottomBar(page);
    } else if (key == "NUV_WebPageNoHead") {
        webWindow(true);
    } else if (key == "NUV_WebPageWithHead") {
        webWindow(false);
    } else if (key == "NUV_RZRQ") {
        auto margin = std::dynamic_pointer_cast<NUV_RZRQWebViewController>(platform::ClassRegistry::create(*className));
        if (!margin) return;
        margin->fileName = std::string(kTradeViews) + kMarginHomePage;
        pushKeepingBottomBar(margin);
    } else if (key == "UQ_ZiXun") {
        std::shared_ptr<ui::ViewController> news;
        if (NUV_SupportFunManager::shareInstance()->bSupportNewsSource)
            news = NUV_NewsViewController::create();
        else
            news = NUV_NewsWebViewController::create();
        pushHidingBottomBar(news);
    } else if (startsWith(key, "NUV_TICKET_NO_") || startsWith(key, "NUV_PHONE_TICKET_NO_")) {
        h5Handler();
        functionHandleH5_->openProtalUrl();
    } else if (startsWith(key, "NUV_TICKET_") || key == "NUV_MyBusinessManagement") {
        h5Handler();
        functionHandleH5_->openUrlFromTrade();
    } else if (key == "UQ_HQ_GZNHG") {
        UQ_BaiduManager::setBaiduEventWithLogString("home008", "国债逆回购");
        auto repos = NUV_createListViewController::creatUQ_MarketNationalDebtViewController();
        repos->setStockListData(1, 530, 21, 0, 0, std::nullopt);
        repos->setTitle(std::string("国债逆回购"));
        pushHidingBottomBar(repos);
    } else if (startsWith(key, "UQ_JY_")) {
        tradeHandler();
    } else if (key == "UQ_BanKuai_PH") {
        UQ_BaiduManager::setBaiduEventWithLogString("home007", "热门板块");
        jumpToConceptMarketSectionVC();
    } else {
        pushHidingBottomBar(instance);
    }
}

// Market code 5 and 17 to 31 have no list here.
void TavHomePageViewController::pushItemFuncation(const NUV_HangQingOtherItem& item) {
    if (item.marketCode == 5 || (item.marketCode >= 17 && item.marketCode <= 31)) return;
    pushKeepingBottomBar(NUV_createListViewController::createOtherMarketListViewController(item));
}

void TavHomePageViewController::jumpToConceptMarketSectionVC() {
    auto sectors = NUV_createListViewController::createBKInformationViewController();
    sectors->setBKSecondListData(3, 2, 8, 1, 0, std::nullopt);
    sectors->setTitle(std::string("概念板块"));
    pushKeepingBottomBar(sectors);
}

void TavHomePageViewController::openAccountOpeningKit() {
    UQ_BaiduManager::setBaiduEventWithLogString("home003", "手机开户");
    AccountOpeningKitLaunch::present(*this, "&open_type=1");
}
