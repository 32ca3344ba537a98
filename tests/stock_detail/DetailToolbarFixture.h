#pragma once

// The detail screen's toolbar as the app shows it: the screen pushed above a list in a navigation stack that is a
// tab of the shell's tab bar, with one station answering the quotes and another the user services (watch-list
// cloud), on the test clock's trading morning.

#include "stock_detail/DetailScreenFixture.h"

#include "account/NUV_RegisterViewController.h"
#include "net/NUV_Cookie.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/services/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/testing/Input.h"
#include "shell/UQ_MainTabbarController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "station/quotes/SampleMarket.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_ToolBarItem.h"
#include "stock_detail/NUV_Toolbar.h"
#include "web/NUV_TradeEntrace.h"

#include "support/Labels.h"
#include "support/SourcePaths.h"
#include <functional>
#include <string>
#include <vector>

namespace detailtest {

// The trade entry with the trade accounts logged in or not.
class TradeLogin : public NUV_TradeEntrace {
    APP_OBJECT(TradeLogin, NUV_TradeEntrace)
public:
    bool trade = false;
    bool rzrq = false;
    bool tradeLoginStatus() override { return trade; }
    bool rzrqLoginStatus() override { return rzrq; }

protected:
    TradeLogin() = default;
};

class DetailToolbarFixture : public DetailScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({202}, "行情"), testsupport::serving({204}, "用户")});
        clock();
        trade = TradeLogin::create();
        platform::LaunchScope::set<NUV_TradeEntrace>(trade);
    }

    // The list at the root of the first tab of the shell's tab bar, then a detail screen pushed above it as the
    // lists push it, with the replies of its first requests in.
    std::shared_ptr<Detail> openInTab(const std::shared_ptr<protobuf::stock_details_data>& row) {
        if (!list) {
            list = ListScreen::create();
            auto nav = NUV_BaseNavigationController::create(list);
            tabs = UQ_MainTabbarController::create();
            tabs->setViewControllers({nav});
            window = platform::ui::Window::create();
            window->setRootViewController(tabs);
            window->makeKeyAndVisible();
            platform::RunLoop::main().runOnce();
            navigation = nav;
        }
        auto detail = Detail::create();
        navigation->pushViewController(detail, false);
        detail->setReqStockData(row);
        detail->setFsKLineVerDelegate(list);
        platform::RunLoop::main().runOnce();
        EXPECT_TRUE(advanceAndWaitForReplies());
        settle();
        return detail;
    }

    // Takes the window away, so the next screen opens in a new one (of the screen's size at that time).
    void closeWindow() {
        if (window) window->setHidden(true);
        window.reset();
        navigation.reset();
        tabs.reset();
        list.reset();
    }

    // Lets animations and the end-of-turn passes run.
    void settle() {
        for (int i = 0; i < 3; ++i) {
            clock().advance(0.25);
            platform::RunLoop::main().runOnce();
        }
    }

    static std::vector<int64_t> tagsOf(const NUV_StockInfoToolBar& bar) {
        std::vector<int64_t> tags;
        for (const auto& item : bar.itemsData()) tags.push_back(item->tag());
        return tags;
    }
    static std::shared_ptr<NUV_ToolBarItem> item(const NUV_StockInfoToolBar& bar, int64_t tag) {
        for (const auto& view : bar.itemsData())
            if (view->tag() == tag) return std::dynamic_pointer_cast<NUV_ToolBarItem>(view);
        return nullptr;
    }
    // Taps the button of the screen's toolbar as it is now, once the bar has been drawn with it.
    bool tapItem(Detail& detail, int64_t tag) {
        platform::RunLoop::main().runOnce();
        auto button = detail.toolView_ ? item(*detail.toolView_, tag) : nullptr;
        return button && platform::ui::drive::tap(*button);
    }
    // The "more" button on the bar.
    static std::shared_ptr<NUV_ToolBarItem> moreButton(const NUV_StockInfoToolBar& bar) {
        for (const auto& barItem : bar.toolbar()->items())
            if (auto b = std::dynamic_pointer_cast<NUV_ToolBarItem>(barItem->customView());
                b && b->title == std::optional<std::string>("更多"))
                return b;
        return nullptr;
    }
    // The titles of the rows the bar's list shows.
    static std::vector<std::string> listRows(NUV_StockInfoToolBar& bar) {
        std::vector<std::string> rows;
        const int64_t n = bar.tableViewNumberOfRowsInSection(*bar.moreTableView, 0);
        for (int64_t r = 0; r < n; ++r) {
            auto cell = bar.tableViewCellForRowAtIndexPath(*bar.moreTableView, platform::IndexPath::forRow(r, 0));
            auto label = std::dynamic_pointer_cast<platform::ui::Label>(cell->contentView()->viewWithTag(10000));
            rows.push_back(label ? label->text() : "");
        }
        return rows;
    }
    static std::vector<std::string> titlesOf(const std::vector<int64_t>& tags) {
        return NUV_StockInfoToolBar::getStockInfoToolBarTitleArray(tags);
    }

    // A user with an app account and a watch-list cloud identity; with the login cookie the station keeps their
    // cloud list, without it it refuses every call.
    static void signIn(bool cloudIdentity, bool cookie) {
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = cloudIdentity;
        NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
        NUV_Cookie::removeAllCookies();
        NUV_Cookie::getInstace()->removeAllCookiesWithCookiesFilePath(NUV_Cookie::cookiesStringFilePath());
        if (cookie) NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
    }

    // The watch-list cloud calls the user-services station received: (action, favors, group).
    std::vector<std::vector<std::string>> cloudCalls() {
        std::vector<std::vector<std::string>> calls;
        for (const auto& r : at(1).capturedRequests()) {
            const std::string prefix = "/api/system/favor/";
            if (!r.path.starts_with(prefix)) continue;
            auto body = platform::json::parse(r.body);
            const std::string action = r.path.substr(prefix.size(), r.path.find('/', prefix.size()) - prefix.size());
            calls.push_back({action, body.ok() ? body.value()["favors"].asString() : "",
                             body.ok() ? body.value()["group"].asString() : ""});
        }
        return calls;
    }

    // Whether a label in the window shows the text.
    bool shown(const std::string& text) const { return testsupport::findLabel(window, text) != nullptr; }

    // The events recorded by the analytics stand-in, as (id, label).
    static std::vector<std::pair<std::string, std::string>> events() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : platform::Analytics::shared()->events()) out.emplace_back(e.id, e.label.value_or(""));
        return out;
    }

    // A security of the station's sample market that passes the test.
    const station::Security& securityWhere(const std::function<bool(const station::Security&)>& test) {
        if (!market) market = std::make_shared<station::SampleMarket>(at(0).options().seed);
        for (const auto& s : market->securities())
            if (test(s)) return s;
        ADD_FAILURE() << "no such security";
        return market->securities().front();
    }

    std::shared_ptr<TradeLogin> trade;
    std::shared_ptr<UQ_MainTabbarController> tabs;
    std::shared_ptr<station::SampleMarket> market;
};

} // namespace detailtest
