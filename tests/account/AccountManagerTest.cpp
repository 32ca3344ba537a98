#include "account/UQ_AccountManager.h"

#include "net/NUV_Cookie.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "shell/AppMainController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/SourcePaths.h"
#include "support/StationFixture.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_TradeEntrace.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// A trade entry holding a trade login; it notes what each step of a log-out finds.
class HeldTradeEntrace : public NUV_TradeEntrace {
    APP_OBJECT(HeldTradeEntrace, NUV_TradeEntrace)

public:
    bool loggedIn = true;
    std::vector<std::string> heardIdentities;
    bool cookieFileAtIdentity = false;
    bool cookieFileAtClear = true;
    int clears = 0;

    bool tradeLoginStatus() override { return loggedIn; }
    void updateRegistTelNumber() override {
        heardIdentities.push_back(NUV_SettingManager::shareInstance()->sIdentifierId());
        cookieFileAtIdentity = files::exists(NUV_Cookie::cookiesStringFilePath());
    }
    void clearLoginInfo() override {
        ++clears;
        loggedIn = false;
        cookieFileAtClear = files::exists(NUV_Cookie::cookiesStringFilePath());
    }

protected:
    HeldTradeEntrace() = default;
};

// The application delegate as the log-out meets it: its watch-list update loads all favours.
class App : public ui::ApplicationDelegate, public AppMainController {
public:
    std::shared_ptr<UQ_ZiXuanSynchronouManager> synchroniser = UQ_ZiXuanSynchronouManager::create();
    void updateZiXuanGu() override { synchroniser->ziXuanSynchronousLoadAllFavorsWithIsAddFirst(true); }
    std::shared_ptr<BaseViewControllerDelegate> mainViewController() const override { return nullptr; }
};

class AccountManagerTest : public testsupport::StationFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        startStations({testsupport::serving({204}, "用户")});
        ui::Application::shared()->setDelegate(app);
        trade = HeldTradeEntrace::create();
        LaunchScope::set<NUV_TradeEntrace>(trade);
    }
    void TearDown() override {
        ui::Application::shared()->setDelegate(nullptr);
        StationFixture::TearDown();
    }
    static void logIn() {
        auto settings = NUV_SettingManager::shareInstance();
        settings->setSIdentifierId("13912345678");
        settings->setSIdentifierPass("5f2a9c0e7d3b1a64");
        settings->nUserId = 42;
        settings->sUserId = "42";
        settings->sUserName = "股友";
        settings->sAvatar = "https://127.0.0.1/a.png";
        settings->sMobileId = "13912345678";
        settings->sFundId = "880001";
        settings->sUserLevel = "1";
        settings->realName = "张三";
        settings->wechatID = "uW1";
        settings->qqID = "q1";
        settings->bdZJZH = "880001";
        settings->registerSuccessWriteUserDefaultData();
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
        NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
        NUV_ZiXuanDataStroe::addZiXuan("600000", 2);
    }
    static void expectLoggedOut() {
        auto settings = NUV_SettingManager::shareInstance();
        EXPECT_EQ(settings->sIdentifierId(), "");
        EXPECT_EQ(settings->sIdentifierPass(), "");
        EXPECT_EQ(settings->nUserId, 0);
        for (const auto* field :
             {&settings->sUserId, &settings->sUserName, &settings->sAvatar, &settings->sMobileId, &settings->sFundId,
              &settings->sUserLevel, &settings->realName, &settings->qqID, &settings->bdZJZH})
            EXPECT_EQ(*field, "");
        EXPECT_EQ(settings->wechatID, std::nullopt);
        EXPECT_FALSE(files::exists(NUV_Cookie::cookiesStringFilePath()));
    }

    std::shared_ptr<App> app = std::make_shared<App>();
    std::shared_ptr<HeldTradeEntrace> trade;
};

} // namespace

TEST_F(AccountManagerTest, ALogOutSyncsTheWatchListWithTheCookieThenClearsEverythingInOrder) {
    logIn();
    UQ_AccountManager::sharedInstance()->logoutCurrentUserAccount();
    ASSERT_TRUE(advanceAndWaitForReplies());

    // The watch-list went up first, with the login cookie.
    auto favors = at(0).capturedRequests("/api/system/favor/*");
    ASSERT_FALSE(favors.empty());
    EXPECT_NE(favors.front().header("Cookie").value_or("").find("user_id=42"), std::string::npos);

    expectLoggedOut();
    EXPECT_EQ(trade->heardIdentities, std::vector<std::string>{""});
    EXPECT_TRUE(trade->cookieFileAtIdentity);
    EXPECT_FALSE(trade->cookieFileAtClear);
    EXPECT_EQ(trade->clears, 1);
    EXPECT_FALSE(trade->tradeLoginStatus());

    // Nothing of the account comes back with the next launch: the keychain items went too.
    LaunchScope::begin();
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sIdentifierId(), "");
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sIdentifierPass(), "");
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sUserName, "");
}

TEST_F(AccountManagerTest, WithNobodyLoggedInEveryStepRunsWithoutError) {
    UQ_AccountManager::sharedInstance()->logoutCurrentUserAccount();
    advanceAndWaitForReplies();
    expectLoggedOut();
    EXPECT_EQ(trade->heardIdentities, std::vector<std::string>{""});
    EXPECT_EQ(trade->clears, 1);
    EXPECT_TRUE(at(0).capturedRequests("/api/system/favor/*").empty());
}
