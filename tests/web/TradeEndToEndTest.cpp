#include "web/NUV_TradeViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextField.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "search/NUV_KeyBoardViewController.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/RouterMessages.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/sites/TradeService.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "web/NUV_BaseTradeWebViewController.h"
#include "web/NUV_SecuritiesWebViewController.h"
#include "web/NUV_TradeEntrace.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr const char* kHeaderPage = "trade/views/ptjy/home/ptjy_header.html";
constexpr const char* kIndexPage = "trade/views/ptjy/home/ptjy_index.html";
constexpr const char* kLoginPage = "trade/views/ptjy/login/login.html";
constexpr const char* kBuyPage = "trade/views/ptjy/wtxd/ptjy_wtmr.html";
constexpr const char* kHoldingsPage = "trade/views/ptjy/cccx/cccx.html";

// The main controller's part in a trade order: message 17 presents the trade search, its pick (message 18) goes to
// the screen on top of the tab, and message 12 takes the search away.
struct TradeRouter : BaseViewControllerDelegate {
    std::shared_ptr<ui::NavigationController> navigation;
    std::shared_ptr<NUV_KeyBoardViewController> search;
    std::shared_ptr<TradeRouter> self;
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const Value& data, int64_t msgID, int32_t) override {
        if (msgID == router_messages::kMsgKeyBoardTrade) {
            search =
                std::dynamic_pointer_cast<NUV_KeyBoardViewController>(UQ_MainReciveDataVC::uq_createKeyBoardTradeVC());
            if (!search) return;
            search->setBaseDelegate(self);
            navigation->presentViewController(search, false);
        } else if (msgID == router_messages::kMsgStockPicked) {
            if (auto top = std::dynamic_pointer_cast<NUV_BaseViewController>(navigation->topViewController()))
                top->reciveData(data, msgID);
        } else if (msgID == router_messages::kMsgKeyBoardDismiss && search) {
            search->dismissViewControllerAnimated(false);
        }
    }
};

// The trade tab at the root of its navigation stack against the station's trade service, with the hidden trade
// pages of the app's own package.
class TradeEndToEnd : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = false;
        NUV_SettingManager::shareInstance()->supportRZRQ = "1";
        router->self = router;
    }
    void TearDown() override {
        router->self.reset();
        ScreenFixture::TearDown();
    }
    static bool until(const std::function<bool()>& condition) {
        return RunLoop::main().runUntil(condition, testsupport::kRealTimeWait);
    }
    static std::string eval(const std::shared_ptr<NUV_BaseWebViewController>& screen, const std::string& script) {
        return screen->webView()->stringByEvaluatingJavaScriptFromString(script);
    }
    // Once the screen's web view has loaded the page the screen names.
    static bool loaded(const std::shared_ptr<NUV_BaseWebViewController>& screen) {
        return until([&] {
            const std::string path = eval(screen, "location.pathname");
            const bool named =
                path.size() >= screen->fileName.size() &&
                path.compare(path.size() - screen->fileName.size(), std::string::npos, screen->fileName) == 0;
            return named && !screen->webView()->loading() && eval(screen, "document.readyState") == "complete";
        });
    }
    // The web screen on top once it shows the page.
    std::shared_ptr<NUV_BaseWebViewController> topShowing(const std::string& page) {
        std::shared_ptr<NUV_BaseWebViewController> top;
        until([&] {
            top = std::dynamic_pointer_cast<NUV_BaseWebViewController>(navigation->topViewController());
            return top && top->fileName == page;
        });
        return top && top->fileName == page && loaded(top) ? top : nullptr;
    }
    // What the page shows in its error line once it shows one.
    static std::string shownError(const std::shared_ptr<NUV_BaseWebViewController>& screen) {
        const auto text = [&] { return eval(screen, "document.getElementById('error').textContent"); };
        until([&] { return !text().empty(); });
        return text();
    }
    // A trade service call made by the page with its login; its answer as JSON.
    static Value serviceAnswer(const std::shared_ptr<NUV_BaseWebViewController>& screen, const std::string& name) {
        eval(screen, "window.answered = ''; nuvTrade.authorised(" + scriptLiteral(name) +
                         ", {}, function (r) { window.answered = JSON.stringify(r); }, function (e) { "
                         "window.answered = JSON.stringify({errMsg: e}); })");
        std::string answer;
        until([&] { return !(answer = eval(screen, "window.answered")).empty(); });
        auto parsed = json::parse(answer);
        return parsed.ok() ? parsed.value() : Value();
    }
    std::shared_ptr<Image> shot(const std::shared_ptr<NUV_BaseWebViewController>& screen, const std::string& name) {
        RunLoop::main().runOnce();
        EXPECT_TRUE(ui::drive::waitForDrawn(*screen->webView()));
        auto image = ui::snapshotImage(*window, 2);
        if (image) SCOPED_TRACE(testsupport::writeSnapshotPNG(*image, name));
        return image;
    }
    // The page's own time-out is short only where the test waits it out: a busy machine can take seconds to answer.
    static void logIn(const std::shared_ptr<NUV_BaseWebViewController>& login, const std::string& password,
                      int timeoutMs = 30000) {
        eval(login, "nuvTrade.timeoutMs = " + std::to_string(timeoutMs) +
                        "; document.getElementById('error').textContent = '';"
                        "document.getElementById('account').value = '880001';"
                        "document.getElementById('password').value = " +
                        scriptLiteral(password) + "; document.getElementById('login').click()");
    }

    std::shared_ptr<TradeRouter> router = std::make_shared<TradeRouter>();
};

} // namespace

TEST_F(TradeEndToEnd, ALoginABuyOrderThroughTheTradeSearchAndTheHoldingsDayAndNight) {
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
    NUV_Skin::setSkinType(0);
    auto entry = NUV_TradeEntrace::getInstance();
    const auto hiddenLoads = entry->invisibleWebView()->endedLoadCount();
    entry->loadTradeEntr();
    ASSERT_TRUE(until([&] { return entry->invisibleWebView()->endedLoadCount() > hiddenLoads; }));

    auto tab = NUV_TradeViewController::create();
    show(tab);
    auto home = tab->securitiesViewController();
    ASSERT_EQ(home->fileName, kHeaderPage);
    ASSERT_TRUE(loaded(home));
    // The tab with its segments, the selected one in the skin's colour.
    auto image = shot(home, "DAY-trade-tab");
    ASSERT_TRUE(image);
    const Color selected = *UQ_SkinCollector::currentColor("NavTitleSeg_Color_SelBack");
    EXPECT_GT(testsupport::count(*image, {120, 20, 135, 44}, selected, 0.05), 200);

    // The header page's button opens the login page, without the bar and below the status bar.
    eval(home, "document.getElementById('login').click()");
    auto login = topShowing(kLoginPage);
    ASSERT_TRUE(login);
    image = shot(login, "DAY-trade-login");
    ASSERT_TRUE(image);
    EXPECT_TRUE(testsupport::near(testsupport::at(*image, 10, 30), Color::whiteColor(), 0.03)) << "the page's title";
    // Behind the status bar the page's colour, not a band of the hidden bar's; the round back control at the top
    // left leads back to the header page.
    EXPECT_TRUE(testsupport::near(testsupport::at(*image, 10, 10), Color::whiteColor(), 0.03)) << "the status bar";
    ASSERT_TRUE(login->floatingBack());
    EXPECT_FALSE(login->floatingBack()->hidden());
    EXPECT_EQ(login->floatingBack()->convertRectToView(login->floatingBack()->bounds(), nullptr), Rect(8, 26, 32, 32));

    // Refusals and failures leave the app logged out on the login page, which shows its own error.
    struct Case {
        const char* what;
        std::optional<station::Fault> fault;
        const char* password;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {"wrong password", std::nullopt, "000000", {"资金账号或密码错误"}},
        // A failure answer carries no CORS headers: the page reads the status only while the engine keeps the
        // preflight, else it sees a failed connection.
        {"HTTP 500", station::Fault::statusCode(500), "111111", {"交易服务暂不可用（500）", "网络连接失败"}},
        {"dropped", station::Fault::dropConnection(), "111111", {"网络连接失败"}},
        {"too late", station::Fault::delay(3), "111111", {"交易服务响应超时"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fault) at(0).setFault("/api/trade/login", *c.fault);
        const bool late = c.fault && c.fault->kind == station::Fault::Kind::Delay;
        logIn(login, c.password, late ? 1000 : 30000);
        const auto shown = shownError(login);
        EXPECT_NE(std::find(c.shown.begin(), c.shown.end(), shown), c.shown.end()) << shown;
        EXPECT_EQ(navigation->topViewController(), login);
        EXPECT_FALSE(entry->tradeLoginStatus());
        at(0).clearFaults();
    }

    // The sample account: the hidden page answers it and the tab shows the index page.
    logIn(login, station::kOrdinaryTradeAccount.password);
    ASSERT_TRUE(until([&] { return navigation->topViewController() == tab; }));
    ASSERT_TRUE(until([&] { return entry->tradeLoginStatus(); }));
    EXPECT_EQ(entry->tradeLoginZJZH(), "880001");
    ASSERT_TRUE(until([&] { return home->fileName == kIndexPage; }));
    ASSERT_TRUE(loaded(home));
    ASSERT_TRUE(until([&] { return eval(home, "document.getElementById('total').textContent") != "--"; }));
    image = shot(home, "DAY-trade-index");
    ASSERT_TRUE(image);
    EXPECT_TRUE(testsupport::near(testsupport::at(*image, 10, 64 + 20), testsupport::hex(0xe5322d), 0.03));

    // The price of the stock to buy, as the service values it now.
    const Value holdings = serviceAnswer(home, "holdings");
    ASSERT_EQ(holdings["errCode"].asString(), "0");
    const Value& position = holdings["positions"][size_t(0)];
    const std::string code = position["code"].asString(), price = position["price"].asString();

    // A buy order: the code picked through the trade search, the price and quantity through the page's keyboards.
    eval(home, "nuvTrade.open('ptjy/wtxd/ptjy_wtmr.html')");
    auto buy = std::dynamic_pointer_cast<NUV_BaseTradeWebViewController>(topShowing(kBuyPage));
    ASSERT_TRUE(buy);
    router->navigation = navigation;
    buy->setBaseDelegate(router);
    eval(buy, "document.getElementById('code').click()");
    ASSERT_TRUE(until([&] { return router->search && navigation->presentedViewController() == router->search; }));
    for (char key : code) {
        router->search->changeKeyBoardViewWith(std::string(1, key), true, router->search->searchTextField());
        RunLoop::main().runOnce();
    }
    // The search ranks on its own queue and hands the code over a moment after the rows are back, which on a busy
    // machine may be after any one step of the clock: the clock moves on until the page has the code.
    ASSERT_TRUE(waitOnClock([&] { return eval(buy, "document.getElementById('code').value") == code; }));
    EXPECT_FALSE(navigation->presentedViewController());
    for (const auto& [field, text] : {std::pair<std::string, std::string>{"price", price}, {"quantity", "100"}}) {
        eval(buy, "document.getElementById(" + scriptLiteral(field) + ").click()");
        ASSERT_TRUE(until([&] { return eval(buy, "order.field") == field; }));
        for (char key : text) buy->changeKeyBoardViewWith(std::string(1, key), true, nullptr);
        EXPECT_EQ(eval(buy, "document.getElementById(" + scriptLiteral(field) + ").value"), text);
    }
    eval(buy, "document.getElementById('submit').click()");
    ASSERT_TRUE(until([&] { return !eval(buy, "document.getElementById('result').textContent").empty(); }));
    const Value orders = serviceAnswer(buy, "orders")["orders"];
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[size_t(0)]["code"].asString(), code);
    EXPECT_EQ(orders[size_t(0)]["side"].asString(), "buy");
    EXPECT_EQ(orders[size_t(0)]["quantity"].asString(), "100");

    // The holdings page shows the service's positions at the quotes of this moment.
    navigation->popViewControllerAnimated(false);
    eval(home, "nuvTrade.open('ptjy/cccx/cccx.html')");
    auto held = topShowing(kHoldingsPage);
    ASSERT_TRUE(held);
    ASSERT_TRUE(until([&] { return eval(held, "document.querySelectorAll('#positions tr').length") != "0"; }));
    const Value& positions = holdings["positions"];
    ASSERT_EQ(eval(held, "document.querySelectorAll('#positions tr').length"), std::to_string(positions.size()));
    for (size_t i = 0; i < positions.size(); ++i) {
        const std::string row = "document.querySelectorAll('#positions tr')[" + std::to_string(i) + "]";
        EXPECT_EQ(eval(held, row + ".dataset.code"), positions[i]["code"].asString());
        EXPECT_EQ(eval(held, row + ".cells[3].textContent"), positions[i]["price"].asString());
    }
    image = shot(held, "DAY-trade-holdings");
    ASSERT_TRUE(image);
    EXPECT_TRUE(testsupport::near(testsupport::at(*image, 10, 64 + 20), testsupport::hex(0xe5322d), 0.03));
    EXPECT_TRUE(testsupport::near(testsupport::at(*image, 187, 64 + 180), Color::whiteColor(), 0.03));

    // At night the pages follow the skin.
    NUV_Skin::setSkinType(1);
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("NIGHT");
    ASSERT_TRUE(until([&] { return eval(held, "document.documentElement.className") == "night"; }));
    image = shot(held, "NIGHT-trade-holdings");
    ASSERT_TRUE(image);
    EXPECT_TRUE(testsupport::near(testsupport::at(*image, 187, 64 + 180), testsupport::hex(0x232838), 0.03));
    navigation->popViewControllerAnimated(false);
    RunLoop::main().runOnce();
    ASSERT_TRUE(until([&] { return eval(home, "document.documentElement.className") == "night"; }));
    image = shot(home, "NIGHT-trade-index");
    ASSERT_TRUE(image);
    EXPECT_GT(testsupport::count(*image, {120, 20, 135, 44},
                                 *UQ_SkinCollector::currentColor("NavTitleSeg_Color_SelBack"), 0.05),
              200);
    EXPECT_TRUE(testsupport::near(testsupport::at(*image, 187, 64 + 200), testsupport::hex(0x232838), 0.03));
}
