#pragma once
// The broker's Me screen at the root of a navigation controller, as the Me tab shows it, beside the development
// station, with a trade entry whose login the test decides.

#include "me/TavServiceShortMenuView.h"
#include "me/root/TavMyRootViewController.h"
#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Window.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/ScopedClasses.h"
#include "support/ScreenFixture.h"
#include "support/SourcePaths.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_AlertView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace metest {

// The trade entry with a trade account logged in or not; logging out ends the login.
class TradeLogin : public NUV_TradeEntrace {
    APP_OBJECT(TradeLogin, NUV_TradeEntrace)
public:
    bool loggedIn = false;
    int exits = 0;
    bool tradeLoginStatus() override { return loggedIn; }
    void exitTrade() override {
        ++exits;
        loggedIn = false;
    }

protected:
    TradeLogin() = default;
};

class MeRootFixture : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        trade = TradeLogin::create();
        platform::LaunchScope::set<NUV_TradeEntrace>(trade);
    }
    // The Me screen made by its class name, shown at the root of a navigation controller.
    std::shared_ptr<TavMyRootViewController> open() {
        me = std::dynamic_pointer_cast<TavMyRootViewController>(
            platform::ClassRegistry::create("TavMyRootViewController"));
        EXPECT_TRUE(me);
        show(me);
        return me;
    }
    std::shared_ptr<platform::ui::ViewController> top() const { return navigation->topViewController(); }
    std::shared_ptr<NUV_AlertView> alert() const {
        for (const auto& v : window->subviews())
            if (auto a = std::dynamic_pointer_cast<NUV_AlertView>(v)) return a;
        return nullptr;
    }
    void tapAlert(int64_t buttonTag) {
        auto a = alert();
        ASSERT_TRUE(a);
        auto button = std::dynamic_pointer_cast<platform::ui::Button>(a->viewWithTag(buttonTag));
        ASSERT_TRUE(button) << buttonTag;
        a->buttonAction(*button);
        clock().advance(1);
        platform::RunLoop::main().runOnce();
    }
    // The Baidu events recorded so far, by id.
    static std::vector<std::string> events() {
        std::vector<std::string> ids;
        for (const auto& record : platform::Analytics::shared()->records())
            if (record.kind == platform::Analytics::Kind::Event) ids.push_back(record.id);
        return ids;
    }
    static bool recorded(const std::string& id) {
        auto ids = events();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    std::shared_ptr<TradeLogin> trade;
    std::shared_ptr<TavMyRootViewController> me;
    testsupport::ScopedClasses classes;
};

} // namespace metest
