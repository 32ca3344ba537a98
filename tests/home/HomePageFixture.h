#pragma once

// The card home page as the home tab of the real main controller, beside one development station serving every
// site, on the test clock (Monday 2 March, 10:30, trading time). A test may file its own home-card configuration
// before the main controller loads.

#include "shell/MainViewControllerFixture.h"

#include "home/TavHomePageViewController.h"
#include "platform/core/Json.h"
#include "platform/core/NotificationCenter.h"
#include "platform/network/URLConnection.h"
#include "platform/services/Analytics.h"
#include "platform/ui/TabBarController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hometest {

class HomePageFixture : public maintest::MainViewControllerTest {
protected:
    void TearDown() override {
        if (NUV_Skin::skinType() != 0) switchSkin("DAY");
        MainViewControllerTest::TearDown();
    }
    // The main controller with the station's configuration, or with the cards given (after the init exchange
    // has filed the station's).
    void showHome(const std::optional<platform::ValueArray>& cards = std::nullopt) {
        // The home tab's page loads with the main controller, so the cards are filed before it.
        if (cards)
            fileCards(*cards);
        else
            fileStationCards();
        show();
        ASSERT_TRUE(tabs);
        home = homePage();
        ASSERT_TRUE(home);
    }
    // The station's home-card configuration, as the launch files it.
    void fileStationCards() {
        auto reply =
            platform::URLConnection::sendSynchronousRequest(platform::URLRequest(at(0).baseURL() + "api/home/card"));
        ASSERT_FALSE(reply.error);
        NUV_ConfigManager::getInstance()->saveTavHomeCardConfigData(reply.data);
    }
    static void fileCards(const platform::ValueArray& cards) {
        const auto json =
            platform::json::write(platform::Value::dictionary({{"HomePageList", platform::Value(cards)}}));
        ASSERT_TRUE(json.ok());
        NUV_ConfigManager::getInstance()->saveTavHomeCardConfigData(platform::Data(json->begin(), json->end()));
    }
    std::shared_ptr<platform::ui::NavigationController> homeNavigation() const {
        return std::dynamic_pointer_cast<platform::ui::NavigationController>(tabs->viewControllers().at(0));
    }
    std::shared_ptr<TavHomePageViewController> homePage() const {
        auto nav = homeNavigation();
        if (!nav || nav->viewControllers().empty()) return nullptr;
        return std::dynamic_pointer_cast<TavHomePageViewController>(nav->viewControllers().front());
    }
    void switchSkin(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        platform::NotificationCenter::defaultCenter().post("Notification_SettingSkin");
        platform::RunLoop::main().runOnce();
    }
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
    size_t captured(const std::string& pattern) {
        size_t n = 0;
        for (size_t i = 0; i < group->size(); ++i) n += at(i).capturedRequests(pattern).size();
        return n;
    }

    std::shared_ptr<TavHomePageViewController> home;
};

// A card entry of the panel.
inline platform::Value card(const std::string& type, platform::ValueArray items = {}) {
    return platform::Value::dictionary(
        {{"cardType", type}, {"title", type}, {"description", ""}, {"itemList", platform::Value(std::move(items))}});
}

inline platform::Value advert(const std::string& title, const std::string& start, const std::string& end) {
    return platform::Value::dictionary(
        {{"title", title}, {"functionCode", "UQ_KaiHu"}, {"imageUrl", ""}, {"startTime", start}, {"endTime", end}});
}

inline platform::Value serviceItem(const std::string& title, const std::string& code) {
    return platform::Value::dictionary(
        {{"title", title}, {"functionCode", code}, {"description", ""}, {"imageUrl", ""}});
}

} // namespace hometest
