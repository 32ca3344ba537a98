#include "web/NUV_TradeEntrace.h"
#include "web/NUV_WebViewController.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "startup/NUV_SettingManager.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A trade entry that has a logged-in account, as a test puts one in place.
class LoggedInTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(LoggedInTradeEntrace, NUV_TradeEntrace)

public:
    bool tradeLoginStatus() override { return true; }
    void clearLoginInfo() override { ++clears; }
    int clears = 0;

protected:
    LoggedInTradeEntrace() = default;
};

bool holdsWebView(const ui::View& view) {
    for (auto& sub : view.subviews())
        if (dynamic_cast<ui::WebView*>(sub.get()) || holdsWebView(*sub)) return true;
    return false;
}

} // namespace

TEST(TradeEntrace, HiddenPagesComeFromTheTradePagesInUseAndNobodyIsLoggedIn) {
    auto entry = NUV_TradeEntrace::getInstance();
    EXPECT_EQ(entry, NUV_TradeEntrace::getInstance());
    EXPECT_FALSE(entry->tradeEntrPath());
    EXPECT_FALSE(entry->rzrqTradeEntrPath());

    entry->loadTradeEntr();
    entry->loadRZRQTradeEntr();
    auto bundle = Bundle::main()->bundlePath();
    EXPECT_EQ(entry->tradeEntrPath(), bundle + "/trade/views/ptjy/home/ptjy_header.html");
    EXPECT_EQ(entry->rzrqTradeEntrPath(), bundle + "/trade/views/rzrq/home/rzrq_header.html");

    // With the downloaded pages in use this run, the hidden pages come from the Documents folder.
    NUV_SettingManager::shareInstance()->bDocumentTradeFilesExist = true;
    entry->loadTradeEntr();
    entry->loadRZRQTradeEntr();
    EXPECT_EQ(entry->tradeEntrPath(),
              NUV_PublicMethod::getDocumentPathWithFileName("trade/views/ptjy/home/ptjy_header.html"));
    EXPECT_EQ(entry->rzrqTradeEntrPath(),
              NUV_PublicMethod::getDocumentPathWithFileName("trade/views/rzrq/home/rzrq_header.html"));

    EXPECT_FALSE(entry->tradeLoginStatus());
    entry->clearLoginInfo();
    entry->updateTradeAddress();
    EXPECT_FALSE(entry->tradeLoginStatus());
}

TEST(TradeEntrace, ATestPutsItsOwnEntryInTheLaunchScope) {
    auto loggedIn = LoggedInTradeEntrace::create();
    LaunchScope::set<NUV_TradeEntrace>(loggedIn);
    EXPECT_TRUE(NUV_TradeEntrace::getInstance()->tradeLoginStatus());
    NUV_TradeEntrace::getInstance()->clearLoginInfo();
    EXPECT_EQ(loggedIn->clears, 1);

    LaunchScope::begin();
    EXPECT_FALSE(NUV_TradeEntrace::getInstance()->tradeLoginStatus());
}

TEST(WebViewController, IsMadeByNameAndHoldsItsAddressWithoutShowingAPage) {
    auto made = std::dynamic_pointer_cast<NUV_WebViewController>(ClassRegistry::create("NUV_WebViewController"));
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isKindOfClassNamed("NUV_BaseViewController"));
    EXPECT_TRUE(made->urlPath.empty());
    made->urlPath = "https://example.com/activity.html";
    ASSERT_TRUE(made->view());
    EXPECT_EQ(made->urlPath, "https://example.com/activity.html");
    EXPECT_FALSE(holdsWebView(*made->view()));
}
