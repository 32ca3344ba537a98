// The card home page's function-key dispatch as the home tab of the real main controller: every broker key and
// table row with the screens, tabs, handlers and kit it reaches, the other-markets lists, the shortcut lists and
// their editor.
#include "HomePageFixture.h"

#include "account/NUV_RegisterViewController.h"
#include "home/TavShortcutMenuCell.h"
#include "home/TavShortcutMenuController.h"
#include "home/TavShortcutMenuModel.h"
#include "home/TavShortcutMenuView.h"
#include "net/NUV_ServerManager.h"
#include "news/tab/NUV_NewsViewController.h"
#include "news/web/NUV_NewsWebViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/UserDefaults.h"
#include "platform/services/AccountOpeningKit.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/testing/Input.h"
#include "quotes/NUV_BKInformationViewController.h"
#include "quotes/NUV_HangQingStockListViewController.h"
#include "quotes/pages/UQ_MarketNationalDebtViewController.h"
#include "shell/NUV_FunctionID.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "web/NUV_BaseWebViewController.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_WebViewController.h"
#include "web/TavServiceHallWebController.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

using namespace hometest;
namespace ui = platform::ui;
using platform::Value;
using platform::ValueArray;

namespace {

enum class Tab { Home, ZiXuan, News, Quotes };

Value entry(const std::string& code, platform::ValueDictionary more = {}) {
    platform::ValueDictionary d{{"functionCode", Value(code)},
                                {"simpleName", Value("名称")},
                                {"traditionalName", Value("名稱")},
                                {"title", Value("名称")}};
    for (auto& [k, v] : more) d[k] = v;
    return Value(d);
}

std::vector<std::string> homeEvents(const std::vector<std::string>& all) {
    std::vector<std::string> out;
    for (const auto& id : all)
        if (id.rfind("home", 0) == 0 || id.rfind("account", 0) == 0) out.push_back(id);
    return out;
}

class HomeDispatchTest : public HomePageFixture {
protected:
    void SetUp() override {
        HomePageFixture::SetUp();
        // No user: the trade and ticket handlers put registration in front of their pages.
        NUV_SettingManager::shareInstance()->setSIdentifierId("");
    }
    std::shared_ptr<ui::ViewController> top() const { return homeNavigation()->topViewController(); }
    void settle() {
        clock().advance(1);
        platform::RunLoop::main().runOnce();
    }
    // Back to the bare home tab, nothing recorded.
    void reset() {
        if (auto presented = main->presentedViewController()) presented->dismissViewControllerAnimated(false);
        if (auto presented = home->presentedViewController()) presented->dismissViewControllerAnimated(false);
        homeNavigation()->popToRootViewControllerAnimated(false);
        tabs->setSelectedIndex(tabs->homeIndex);
        settle();
        platform::Analytics::shared()->clear();
    }
    Tab selectedTab() const {
        const int64_t i = tabs->selectedIndex();
        if (i == tabs->homeIndex) return Tab::Home;
        if (i == tabs->newsIndex) return Tab::News;
        if (i == tabs->ziXuanIndex) return Tab::ZiXuan;
        if (i == tabs->hangQingIndex) return Tab::Quotes;
        return Tab::Home;
    }
    std::shared_ptr<platform::AccountOpeningViewController> kit() const {
        return std::dynamic_pointer_cast<platform::AccountOpeningViewController>(home->presentedViewController());
    }
    std::shared_ptr<TavShortcutMenuController> editor() const {
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(home->presentedViewController());
        return nav ? std::dynamic_pointer_cast<TavShortcutMenuController>(nav->topViewController()) : nullptr;
    }
    std::vector<std::string> gridTitles() const {
        std::vector<std::string> out;
        for (const auto& model : home->shortcutMenuView_->dataArray) out.push_back(model->funDic["title"].asString());
        return out;
    }
};

} // namespace

// One row a case: the entry, the table entries the case adds, and what the user sees afterwards.
TEST_F(HomeDispatchTest, EveryBrokerKeyAndTableRowOpensWhatItNames) {
    showHome();
    const std::string activity = at(0).baseURL() + "activity/kaihu.html";
    struct Case {
        const char* what;
        Value entry;
        std::map<std::string, std::string> table;
        std::string pushed; // class on top of the home tab; empty: the page stays on top
        Tab tab;
        std::vector<std::string> events;
        std::function<void(TavHomePageViewController&, ui::ViewController&)> check;
    };
    auto hidesBar = [](bool hides) {
        return [hides](TavHomePageViewController&, ui::ViewController& s) {
            EXPECT_EQ(s.hidesBottomBarWhenPushed(), hides);
        };
    };
    auto list = [](int64_t market, int64_t type, int64_t sort, int64_t direction) {
        return [=](TavHomePageViewController&, ui::ViewController& s) {
            auto l = dynamic_cast<NUV_HangQingStockListViewController*>(&s);
            ASSERT_TRUE(l);
            EXPECT_EQ(l->title().value_or(""), "名称");
            EXPECT_EQ(l->nMarketId_, market);
            EXPECT_EQ(l->nProType_, type);
            EXPECT_EQ(l->nPXType_, sort);
            EXPECT_EQ(l->nPXDirect_, direction);
        };
    };
    auto handledBy = [](bool trade, std::string key) {
        return [trade, key](TavHomePageViewController& page, ui::ViewController&) {
            const UQ_FunctionHandleBase& h =
                trade ? static_cast<const UQ_FunctionHandleBase&>(*page.functionHandleTrade_) : *page.functionHandleH5_;
            EXPECT_EQ(h.sFunctionKey, key);
            EXPECT_EQ(h.viewController.lock().get(), &page);
        };
    };
    auto webWindow = [](bool hidden, std::string url) {
        return [=](TavHomePageViewController&, ui::ViewController& s) {
            auto w = dynamic_cast<NUV_WebViewController*>(&s);
            ASSERT_TRUE(w);
            EXPECT_EQ(w->bNavigationBarHide, hidden);
            EXPECT_EQ(w->urlPath, url);
        };
    };
    const std::vector<Case> cases = {
        // The broker's own keys before the table.
        {"UQ_WebView with a web address",
         entry("UQ_WebView", {{"srcUrl", Value(activity)}}),
         {},
         "TavServiceHallWebController",
         Tab::Home,
         {},
         [&](TavHomePageViewController&, ui::ViewController& s) {
             auto p = dynamic_cast<TavServiceHallWebController*>(&s);
             ASSERT_TRUE(p);
             EXPECT_EQ(p->urlPath, activity);
             EXPECT_TRUE(p->canShare());
             EXPECT_EQ(p->infoDic()["srcUrl"].asString(), activity);
             EXPECT_TRUE(p->hidesBottomBarWhenPushed());
         }},
        {"UQ_WebView without an address goes on to the table",
         entry("UQ_WebView"),
         {},
         "UQ_NetWebViewController",
         Tab::Home,
         {},
         hidesBar(true)},
        {"UQ_WebView with a local address opens nothing",
         entry("UQ_WebView", {{"srcUrl", Value("file:///etc/hosts")}}),
         {},
         "",
         Tab::Home,
         {},
         nullptr},
        {"UQ_WebView with a path of the file server, as the bundled grid names it",
         entry("UQ_WebView", {{"srcUrl", Value("activity/kaihu.html")}}),
         {},
         "TavServiceHallWebController",
         Tab::Home,
         {},
         [&](TavHomePageViewController&, ui::ViewController& s) {
             auto p = dynamic_cast<TavServiceHallWebController*>(&s);
             ASSERT_TRUE(p);
             const auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
             ASSERT_TRUE(base && !base->empty());
             EXPECT_EQ(p->urlPath, *base + "activity/kaihu.html");
         }},
        {"UQ_YiJian_DX logs and goes on", entry("UQ_YiJian_DX"), {}, "", Tab::Home, {"home005"}, nullptr},
        {"UQ_JY_OTC_List logs and goes on", entry("UQ_JY_OTC_List"), {}, "", Tab::Home, {"home004"}, nullptr},
        {"UQ_JY_ZJCC without a class only logs",
         entry("UQ_JY_ZJCC"),
         {{"UQ_JY_ZJCC", ""}},
         "",
         Tab::Home,
         {"account002"},
         nullptr},
        {"UQ_BanKuai_PH without a class: the sectors, no event",
         entry("UQ_BanKuai_PH"),
         {},
         "NUV_BKInformationViewController",
         Tab::Home,
         {},
         [](TavHomePageViewController&, ui::ViewController& s) { EXPECT_EQ(s.title().value_or(""), "概念板块"); }},
        {"unknown key", entry("UQ_Nothing"), {}, "", Tab::Home, {}, nullptr},
        {"no key", Value::dictionary({{"title", "x"}}), {}, "", Tab::Home, {}, nullptr},
        // The table's rows.
        {"1 NUV_SM_ZDY",
         entry("NUV_SM_ZDY"),
         {},
         "NUV_customShortcutMenuViewController",
         Tab::Home,
         {},
         [](TavHomePageViewController&, ui::ViewController& s) {
             EXPECT_EQ(s.title().value_or(""), "名称");
             EXPECT_FALSE(s.hidesBottomBarWhenPushed());
         }},
        // Without a watch-list tab the quotes tab shows its watch-list page.
        {"2 NUV_ZiXuan", entry("NUV_ZiXuan"), {}, "", Tab::Quotes, {}, nullptr},
        {"3 NUV_ZiXun", entry("NUV_ZiXun"), {}, "", Tab::News, {}, nullptr},
        {"4 HQ_Other_ under the HQ_Other class",
         entry("HQ_Other_SZZQ", {{"marketCode", Value(1)}, {"goodsCode", Value(32)}}),
         {},
         "NUV_HangQingStockListViewController",
         Tab::Home,
         {},
         list(1, 32, 8, 1)},
        {"4 market code 16",
         entry("HQ_Other_X", {{"marketCode", Value(16)}, {"goodsCode", Value(3)}}),
         {},
         "NUV_HangQingStockListViewController",
         Tab::Home,
         {},
         list(16, 3, 8, 1)},
        {"4 market code 32",
         entry("HQ_Other_X", {{"marketCode", Value(32)}, {"goodsCode", Value(3)}}),
         {},
         "NUV_HangQingStockListViewController",
         Tab::Home,
         {},
         list(32, 3, 8, 1)},
        {"4 market code 5",
         entry("HQ_Other_GGT", {{"marketCode", Value(5)}, {"goodsCode", Value(16)}}),
         {},
         "",
         Tab::Home,
         {},
         nullptr},
        {"4 market code 17",
         entry("HQ_Other_X", {{"marketCode", Value(17)}, {"goodsCode", Value(3)}}),
         {},
         "",
         Tab::Home,
         {},
         nullptr},
        {"4 indices of market 0",
         entry("HQ_Other_X", {{"marketCode", Value(0)}, {"goodsCode", Value(16)}}),
         {},
         "NUV_HangQingStockListViewController",
         Tab::Home,
         {},
         list(0, 16, 0, -1)},
        {"4 concept indices",
         entry("HQ_Other_More_GNZS", {{"marketCode", Value(2)}, {"goodsCode", Value(3)}}),
         {},
         "NUV_HangQingStockListViewController",
         Tab::Home,
         {},
         list(0, 16, 0, -1)},
        {"4 HQ_Other_GZ_SYGFZR is looked up under its own key",
         entry("HQ_Other_GZ_SYGFZR"),
         {},
         "",
         Tab::Home,
         {},
         nullptr},
        {"5 NUV_HangQingHome_HS", entry("NUV_HangQingHome_HS"), {}, "", Tab::Quotes, {}, nullptr},
        {"6 NUV_SM_",
         entry("NUV_SM_JYMR"),
         {{"NUV_SM_JYMR", "NUV_SMTradeWebViewController"}},
         "NUV_RegisterViewController",
         Tab::Home,
         {},
         handledBy(true, "NUV_SM_JYMR")},
        {"7 web view",
         entry("NUV_HomeShortcutMenu_WebView", {{"webUrl", Value(activity)}}),
         {{"NUV_HomeShortcutMenu_WebView", "NUV_WebViewController"}},
         "NUV_BaseWebViewController",
         Tab::Home,
         {},
         [&](TavHomePageViewController&, ui::ViewController& s) {
             auto p = dynamic_cast<NUV_BaseWebViewController*>(&s);
             ASSERT_TRUE(p);
             EXPECT_EQ(p->urlPath, activity);
             EXPECT_EQ(p->title().value_or(""), "名称");
             EXPECT_TRUE(p->hidesBottomBarWhenPushed());
         }},
        {"7 a script address opens nothing",
         entry("NUV_HomeShortcutMenu_WebView", {{"webUrl", Value("javascript:x")}}),
         {{"NUV_HomeShortcutMenu_WebView", "NUV_WebViewController"}},
         "",
         Tab::Home,
         {},
         nullptr},
        {"8 NUV_WebPageNoHead",
         entry("NUV_WebPageNoHead", {{"webUrl", Value(activity)}}),
         {},
         "NUV_WebViewController",
         Tab::Home,
         {},
         webWindow(true, activity)},
        {"9 NUV_WebPageWithHead",
         entry("NUV_WebPageWithHead", {{"webUrl", Value(activity)}}),
         {},
         "NUV_WebViewController",
         Tab::Home,
         {},
         webWindow(false, activity)},
        {"9 a package path opens nothing",
         entry("NUV_WebPageWithHead", {{"webUrl", Value("../../etc/hosts")}}),
         {},
         "",
         Tab::Home,
         {},
         nullptr},
        {"10 NUV_RZRQ",
         entry("NUV_RZRQ"),
         {},
         "NUV_RZRQWebViewController",
         Tab::Home,
         {},
         [](TavHomePageViewController&, ui::ViewController& s) {
             EXPECT_EQ(dynamic_cast<NUV_RZRQWebViewController&>(s).fileName, "trade/views/rzrq/home/rzrq_header.html");
             EXPECT_FALSE(s.hidesBottomBarWhenPushed());
         }},
        {"10 NUV_RZRQ of another class",
         entry("NUV_RZRQ"),
         {{"NUV_RZRQ", "NUV_WebViewController"}},
         "",
         Tab::Home,
         {},
         nullptr},
        {"11 UQ_ZiXun", entry("UQ_ZiXun"), {}, "NUV_NewsWebViewController", Tab::Home, {}, hidesBar(true)},
        {"12 NUV_TICKET_NO_",
         entry("NUV_TICKET_NO_GMJJ"),
         {{"NUV_TICKET_NO_GMJJ", "NUV_WebViewController"}},
         "UQ_ThirdWebViewController",
         Tab::Home,
         {},
         handledBy(false, "NUV_TICKET_NO_GMJJ")},
        {"12 NUV_PHONE_TICKET_NO_",
         entry("NUV_PHONE_TICKET_NO_LC"),
         {{"NUV_PHONE_TICKET_NO_LC", "NUV_WebViewController"}},
         "NUV_RegisterViewController",
         Tab::Home,
         {},
         handledBy(false, "NUV_PHONE_TICKET_NO_LC")},
        {"13 NUV_TICKET_",
         entry("NUV_TICKET_KH"),
         {{"NUV_TICKET_KH", "NUV_WebViewController"}},
         "NUV_RegisterViewController",
         Tab::Home,
         {},
         handledBy(false, "NUV_TICKET_KH")},
        {"13 NUV_MyBusinessManagement",
         entry("NUV_MyBusinessManagement"),
         {{"NUV_MyBusinessManagement", "NUV_WebViewController"}},
         "NUV_RegisterViewController",
         Tab::Home,
         {},
         handledBy(false, "NUV_MyBusinessManagement")},
        {"14 UQ_HQ_GZNHG",
         entry("UQ_HQ_GZNHG"),
         {},
         "UQ_MarketNationalDebtViewController",
         Tab::Home,
         {"home008"},
         [](TavHomePageViewController&, ui::ViewController& s) {
             auto l = dynamic_cast<UQ_MarketNationalDebtViewController*>(&s);
             ASSERT_TRUE(l);
             EXPECT_EQ(l->title().value_or(""), "国债逆回购");
             EXPECT_EQ(l->nProType_, 530);
             EXPECT_TRUE(l->hidesBottomBarWhenPushed());
         }},
        {"15 UQ_JY_XGSG",
         entry("UQ_JY_XGSG"),
         {},
         "NUV_RegisterViewController",
         Tab::Home,
         {},
         handledBy(true, "UQ_JY_XGSG")},
        {"15 UQ_JY_ZJCC logs first",
         entry("UQ_JY_ZJCC"),
         {},
         "NUV_RegisterViewController",
         Tab::Home,
         {"account002"},
         handledBy(true, "UQ_JY_ZJCC")},
        {"15 UQ_YiJian_DX is not a trade key",
         entry("UQ_YiJian_DX"),
         {{"UQ_YiJian_DX", "NUV_WebViewController"}},
         "NUV_WebViewController",
         Tab::Home,
         {"home005"},
         hidesBar(true)},
        {"16 UQ_BanKuai_PH",
         entry("UQ_BanKuai_PH"),
         {{"UQ_BanKuai_PH", "NUV_WebViewController"}},
         "NUV_BKInformationViewController",
         Tab::Home,
         {"home007"},
         [](TavHomePageViewController&, ui::ViewController& s) { EXPECT_EQ(s.title().value_or(""), "概念板块"); }},
        {"17 any other key",
         entry("SystemSet_Help_AboutUs"),
         {},
         "NUV_MeSysSetAboutUsViewController",
         Tab::Home,
         {},
         hidesBar(true)},
        {"17 UQ_KaiHu with a class is pushed",
         entry("UQ_KaiHu"),
         {{"UQ_KaiHu", "NUV_WebViewController"}},
         "NUV_WebViewController",
         Tab::Home,
         {},
         hidesBar(true)},
    };
    ASSERT_LT(tabs->ziXuanIndex, 0);
    NUV_SupportFunManager::shareInstance()->bSupportNewsSource = false;
    auto& table = NUV_FunctionID::getInstance()->dic;
    const auto kept = table;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        table = kept;
        for (const auto& [key, cls] : c.table) {
            if (cls.empty())
                table.erase(key);
            else
                table[key] = Value(cls);
        }
        home->functionhandleWithDic(c.entry);
        settle();
        EXPECT_FALSE(kit()) << "only UQ_KaiHu without a class opens the kit";
        EXPECT_FALSE(editor());
        if (c.pushed.empty()) {
            EXPECT_EQ(top(), home) << top()->className();
        } else {
            ASSERT_NE(top(), home);
            EXPECT_EQ(top()->className(), c.pushed);
            if (c.check) c.check(*home, *top());
        }
        EXPECT_EQ(selectedTab(), c.tab);
        EXPECT_EQ(homeEvents(events()), c.events);
    }
    table = kept;
    reset();

    // The news switch picks the native news screen.
    NUV_SupportFunManager::shareInstance()->bSupportNewsSource = true;
    home->functionhandleWithDic(entry("UQ_ZiXun"));
    settle();
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_NewsViewController>(top()));
}

TEST_F(HomeDispatchTest, AccountOpeningConfiguresTheKitForItsEnvironmentAndItsQuitDismisses) {
    showHome();
    for (const auto& [environment, type] :
         std::vector<std::pair<std::string, std::string>>{{"0", "0"}, {"1", "1"}, {"2", "1"}}) {
        SCOPED_TRACE(environment);
        reset();
        platform::UserDefaults::standard().set("AppENVStatus", Value(environment));
        ASSERT_EQ(NUV_SettingManager::shareInstance()->getAppENVStatus(), environment);
        home->functionhandleWithDic(entry("UQ_KaiHu"));
        settle();
        auto screen = kit();
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->type(), type);
        EXPECT_EQ(screen->identifier(), platform::Bundle::main()->bundleIdentifier().value_or("?"));
        EXPECT_EQ(screen->accessKey(), NUV_SettingManager::shareInstance()->sOpenAccountAccessKey());
        EXPECT_FALSE(screen->accessKey().empty());
        ASSERT_TRUE(screen->topViewColor());
        EXPECT_EQ(*screen->topViewColor(), platform::Color::rgba(1.0, 59 / 255.0, 48 / 255.0, 1.0));
        EXPECT_EQ(screen->ext(), "&open_type=1");
        EXPECT_EQ(homeEvents(events()), std::vector<std::string>{"home003"});
        screen->leave();
        settle();
        EXPECT_FALSE(home->presentedViewController());
    }
}

TEST_F(HomeDispatchTest, TheListsComeFromTheConfigurationUntilTheEditorStoresThem) {
    showHome();
    // Nothing stored: the configuration's chosen shortcuts, then the customise button.
    EXPECT_FALSE(platform::UserDefaults::standard().object(TavHomePageViewController::kSelectKey));
    auto grid = gridTitles();
    ASSERT_EQ(grid.size(), 8u);
    EXPECT_EQ(grid.front(), "自选");
    EXPECT_EQ(grid.back(), "自定义");
    // The configuration's eleven less the seven shown.
    EXPECT_EQ(home->shortcutMenuUnselectList().size(), 4u);

    // The customise button opens the editor, though the table has no entry for its key.
    ASSERT_FALSE(NUV_FunctionID::getInstance()->ViewControllerNameWithFunctionID("UQ_SM_ZDY"));
    home->clickHomeShortcutMenuWithModel(home->shortcutMenuView_->dataArray.back());
    settle();
    auto edit = editor();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->tagsArrM().size(), 7u);
    EXPECT_EQ(homeNavigation()->topViewController(), home);

    // Taking the first two out and "完成": both lists stored, the grid shows them when the page reappears.
    for (int i = 0; i < 2; ++i) {
        auto cell = std::dynamic_pointer_cast<TavShortcutMenuCell>(
            edit->collectionView()->cellForItemAtIndexPath(platform::IndexPath::forItem(0, 0)));
        ASSERT_TRUE(cell);
        ASSERT_TRUE(ui::drive::tap(*cell));
    }
    edit->navCloseBtnClick();
    settle();
    EXPECT_FALSE(home->presentedViewController());
    auto stored = platform::UserDefaults::standard().object(TavHomePageViewController::kSelectKey);
    ASSERT_TRUE(stored && stored->arrayPtr());
    EXPECT_EQ(stored->arrayPtr()->size(), 5u);
    EXPECT_EQ(home->shortcutMenuUnselectList().size(), 6u);
    EXPECT_EQ(edit->otherArrM().size(), 6u);
    grid = gridTitles();
    ASSERT_EQ(grid.size(), 6u);
    EXPECT_EQ(grid.front(), "国债逆回购");

    // A stored empty list stays empty: only the customise button.
    home->columnMenuTagsArr({}, home->shortcutMenuUnselectList());
    home->viewWillAppear(false);
    EXPECT_EQ(gridTitles(), std::vector<std::string>{"自定义"});
    EXPECT_TRUE(home->shortcutMenuSelectList().empty());
}
