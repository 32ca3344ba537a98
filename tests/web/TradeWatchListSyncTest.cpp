// A trade screen's watch-list upload after a registration, against the development station's cloud list: an
// accepted upload brings the cloud's list down in its order, a refusal or an answer without a list keeps the user's.
#include "web/NUV_BaseTradeWebViewController.h"

#include "net/NUV_BaseDataControl.h"
#include "net/NUV_Cookie.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using Store = NUV_ZiXuanDataStroe;

namespace {

using Calls = std::vector<std::string>;

class TradeWatchListSync : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({204}, "用户")});
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
        NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    }
    // The watch-list calls the station received, by action.
    Calls cloudCalls() {
        Calls calls;
        for (const auto& r : at(0).capturedRequests()) {
            const std::string prefix = "/api/system/favor/";
            if (r.path.starts_with(prefix))
                calls.push_back(r.path.substr(prefix.size(), r.path.find('/', prefix.size()) - prefix.size()));
        }
        return calls;
    }
};

} // namespace

TEST_F(TradeWatchListSync, TheUploadIsFollowedByTheCloudsListOnlyWhenAccepted) {
    struct Case {
        const char* name;
        bool cookie;                       // without it the station refuses every call
        std::optional<std::string> select; // the select's answer instead of the station's own
        Calls calls;
        const char* after; // stored order
    };
    const Case cases[] = {
        {"accepted", true, std::nullopt, {"add", "select"}, "1:000002,2:600000,1:300059"},
        {"refused", false, std::nullopt, {"add"}, "2:600000,1:000002"},
        {"accepted without a list", true, R"({"errCode":"0","errMsg":"成功"})", {"add", "select"}, "2:600000,1:000002"},
        {"a list that is no list", true, R"({"errCode":"0","favors":"null"})", {"add", "select"}, "2:600000,1:000002"},
        {"select refused",
         true,
         R"({"errCode":"1","errMsg":"服务忙","favors":""})",
         {"add", "select"},
         "2:600000,1:000002"},
    };
    auto screen = NUV_BaseTradeWebViewController::create();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NUV_Cookie::removeAllCookies();
        NUV_Cookie::getInstace()->removeAllCookiesWithCookiesFilePath(NUV_Cookie::cookiesStringFilePath());
        if (c.cookie) NUV_Cookie::getInstace()->saveCookieArray("user_id=42; Path=/");
        at(0).clearFaults();
        // The cloud holds a stock from another device.
        NUV_BaseDataControl::sendUpdateAllZiXuanReq("", "", "1:300059", UQ_ZiXuanSynchronouManager::kCloudGroup,
                                                    screen.get());
        ASSERT_TRUE(advanceAndWaitForReplies());
        if (c.select) at(0).setFault("/api/system/favor/select/*", station::Fault::malformedBody(*c.select));
        Store::reSetZiXuanWithMarketIdCodeString("2:600000,1:000002");
        at(0).clearCaptured();

        screen->sendAddZiXuanRequest();
        ASSERT_TRUE(advanceAndWaitForReplies());
        EXPECT_EQ(cloudCalls(), c.calls);
        EXPECT_EQ(Store::getZiXuanMarketIdCodeString(false), c.after);
    }
}
