// The function-key dispatch of shortcuts and adverts through the function-key router, with the destinations only
// this page has: the shortcut editor, the business hall's pages, the other-markets lists, the news screen, the concept
// sectors and the account-opening kit; and the two shortcut lists the editor changes.

#include "home/TavHomePageViewController.h"

#include "account/AccountOpeningKitLaunch.h"
#include "account/analytics/UQ_BaiduManager.h"
#include "home/TavShortcutMenuController.h"
#include "home/TavShortcutMenuModel.h"
#include "net/NUV_ServerManager.h"
#include "news/tab/NUV_NewsViewController.h"
#include "news/web/NUV_NewsWebViewController.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/NUV_createListViewController.h"
#include "quotes/pages/NUV_HangQingOtherItem.h"
#include "shell/FunctionRouter.h"
#include "shell/NUV_BaseNavigationController.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "web/TavServiceHallWebController.h"

namespace ui = platform::ui;
using platform::Value;
using platform::ValueArray;

// --- The shortcut lists
// -----------------------------------------------------------------------------------------------

void TavHomePageViewController::saveSelectMenus(const ValueArray& select, const ValueArray& unselect) {
    // Both lists are written in one go because together they divide the shortcuts; storing one
    // without the other could leave a shortcut in both lists or in neither.
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kSelectKey, Value(select));
    defaults.set(kUnselectKey, Value(unselect));
    defaults.synchronize();
}

void TavHomePageViewController::columnMenuTagsArr(const ValueArray& tags, const ValueArray& others) {
    saveSelectMenus(tags, others);
}

void TavHomePageViewController::clickHomeShortcutMenuWithModel(const std::shared_ptr<TavShortcutMenuModel>& model) {
    // A shortcut goes through the same dispatch as any other function entry, with funDic as the
    // entry. A null model is ignored.
    if (model) functionhandleWithDic(model->funDic);
}

// --- The dispatch ---------------------------------------------------------------------------------------------------

void TavHomePageViewController::pushHidingBottomBar(const std::shared_ptr<ui::ViewController>& screen) {
    // The flag must be set before the push, because the navigation controller looks at it while
    // pushing.
    screen->setHidesBottomBarWhenPushed(true);
    pushKeepingBottomBar(screen);
}

void TavHomePageViewController::pushKeepingBottomBar(const std::shared_ptr<ui::ViewController>& screen) {
    // Without a navigation controller nothing opens, and the caller is not told.
    if (auto navigation = navigationController()) navigation->pushViewController(screen, true);
}

// The home page as the function-key router sees it: its handlers, and the destinations only it has.
class TavHomePageRoutes final : public FunctionRouteHost {
public:
    // Keeps a plain reference to the page, so the object must not outlive it;
    // functionhandleWithDic creates one for a single dispatch.
    explicit TavHomePageRoutes(TavHomePageViewController& page) : page_(page) {
        handlers = {page.functionHandleTrade_, page.functionHandleH5_, page.interface_};
    }

    RouteHost routeHost() const override { return RouteHost::homePage; }
    // Hands out a shared pointer, so a router that keeps the screen also keeps the page alive.
    std::shared_ptr<ui::ViewController> routeScreen() override { return page_.sharedAs<TavHomePageViewController>(); }
    void sendRouteMessage(const Value& entry, int64_t msgID, int32_t frameViewType) override {
        // Messages leave through the page's sendData, the same way out that searchAction uses.
        page_.sendData(entry, msgID, frameViewType);
    }
    void logRouteEvent(const std::string& eventId, const std::string& label) override {
        UQ_BaiduManager::setBaiduEventWithLogString(eventId, label);
    }

    // True means the request is dealt with, not that a screen has opened: an otherMarkets request
    // with market code 17 returns true although pushItemFuncation pushes nothing. A new
    // destination needs a case here, or it falls to default and returns false.
    bool openOwnDestination(const RouteRequest& request) override {
        switch (request.destination) {
        case RouteDestination::shortcutEditor: openEditor(); return true;
        case RouteDestination::serviceWebPage: return openServicePage(request.entry);
        case RouteDestination::otherMarkets:
            // The item is a temporary that lives until this call ends, so pushItemFuncation may
            // read it but must not keep a reference.
            page_.pushItemFuncation(
                *NUV_HangQingOtherItem::create(request.name, request.marketCode, request.productType, request.key));
            return true;
        case RouteDestination::newsScreen: openNews(); return true;
        case RouteDestination::conceptSectors: page_.jumpToConceptMarketSectionVC(); return true;
        case RouteDestination::accountOpening: page_.openAccountOpeningKit(); return true;
        default: return false;
        }
    }

private:
    void openEditor() {
        // The editor starts from the two current lists and gets the page as its delegate. It is
        // presented in a navigation controller of its own, so it does not join the home page's
        // stack.
        auto editor = TavShortcutMenuController::columnMenuWithTagsArrM(
            page_.shortcutMenuSelectList(), page_.shortcutMenuUnselectList(),
            std::static_pointer_cast<TavShortcutMenuControllerDelegate>(page_.sharedAs<TavHomePageViewController>()));
        page_.presentViewController(NUV_BaseNavigationController::create(editor), true);
    }

    // False when the entry names no page: its own screen opens instead.
    bool openServicePage(const Value& entry) {
        // A srcUrl that is not a string counts as missing, which makes the method return false
        // just below.
        std::string srcUrl = entry["srcUrl"].isString() ? entry["srcUrl"].asString() : "";
        if (srcUrl.empty()) return false;
        // The bundled configuration names its pages by their path on the file server, as the course pages do: they
        // open before the station's configuration is filed.
        if (platform::URLOpener::schemeOf(srcUrl).empty())
            if (const auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5); base && !base->empty())
                srcUrl = *base + srcUrl;
        // An address that fails the check still counts as handled: nothing opens, and the router
        // is not asked to try another screen.
        if (!UQ_MainReciveDataVC::isWebAddress(srcUrl)) return true;
        auto page = TavServiceHallWebController::create();
        page->urlPath = srcUrl;
        page->setCanShare(true);
        // Makes sure the web page receives a dictionary, an empty one if the entry is of another
        // kind.
        page->setInfoDic(entry.isDictionary() ? entry : Value(platform::ValueDictionary{}));
        page_.pushHidingBottomBar(page);
        return true;
    }

    void openNews() {
        // Typed as the common base so that either screen fits; the setting is read at each
        // opening, so a change takes effect with the next tap.
        std::shared_ptr<ui::ViewController> news;
        if (NUV_SupportFunManager::shareInstance()->bSupportNewsSource)
            news = NUV_NewsViewController::create();
        else
            news = NUV_NewsWebViewController::create();
        page_.pushHidingBottomBar(news);
    }

    TavHomePageViewController& page_;
};

void TavHomePageViewController::functionhandleWithDic(const Value& entry) {
    // Lives on the stack for this one call, so route must be finished with it when it returns.
    TavHomePageRoutes routes(*this);
    route(routes, entry);
}

// Market code 5 and 17 to 31 have no list here.
void TavHomePageViewController::pushItemFuncation(const NUV_HangQingOtherItem& item) {
    // Both ends are included: 16 and 32 open a list, 17 and 31 do not. The method returns quietly,
    // without a message to the user.
    if (item.marketCode == 5 || (item.marketCode >= 17 && item.marketCode <= 31)) return;
    pushKeepingBottomBar(NUV_createListViewController::createOtherMarketListViewController(item));
}

void TavHomePageViewController::jumpToConceptMarketSectionVC() {
    auto sectors = NUV_createListViewController::createBKInformationViewController();
    // The list's parameters and the title are set before the push, so the screen already has them
    // when it appears.
    sectors->setBKSecondListData(3, 2, 8, 1, 0, std::nullopt);
    sectors->setTitle(std::string("概念板块"));
    pushKeepingBottomBar(sectors);
}

void TavHomePageViewController::openAccountOpeningKit() {
    UQ_BaiduManager::setBaiduEventWithLogString("home003", "手机开户");
    AccountOpeningKitLaunch::present(*this, "&open_type=1");
}
