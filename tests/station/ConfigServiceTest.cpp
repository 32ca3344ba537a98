#include "station/sites/ConfigService.h"
#include "platform/core/Json.h"
#include "platform/graphics/Image.h"
#include "platform/network/URLConnection.h"
#include "station/Station.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using station::ConfigServiceOptions;
using station::Station;

struct Answer {
    int64_t status = 0;
    std::string body;
};

Answer load(const std::string& url, const std::string& method = "GET", const std::string& since = "") {
    platform::URLRequest request(url, 10);
    request.httpMethod = method;
    if (!since.empty()) request.setValue(since, "if-modified-since");
    auto result = platform::URLConnection::sendSynchronousRequest(request);
    Answer a;
    if (result.response) a.status = result.response->statusCode();
    a.body.assign(result.data.begin(), result.data.end());
    return a;
}

class ConfigServiceTest : public ::testing::Test {
protected:
    void start(ConfigServiceOptions options = {}) {
        installConfigService(station, options);
        ASSERT_TRUE(station.start().ok());
    }
    std::string url(const std::string& path) { return station.baseURL() + path; }
    Station station;
};

TEST_F(ConfigServiceTest, PicturesAreDrawnAtTheSizeTheirNameGives) {
    start();
    struct Case {
        std::string path;
        int width, height;
    };
    const Case cases[] = {
        {"api/image/adv/init_adv_1242x2208.png", 1242, 2208},
        {"api/image/adv/home_480x960.png", 480, 960},
        {"api/image/activity.png", 480, 960},
        {"api/image/huge_99999x2.png", 480, 960},
        {"config/icons/me/set.png", 60, 60},
    };
    for (const auto& c : cases) {
        auto answer = load(url(c.path));
        ASSERT_EQ(answer.status, 200) << c.path;
        auto image = platform::Image::fromData(platform::Data(answer.body.begin(), answer.body.end()));
        ASSERT_TRUE(image) << c.path;
        EXPECT_EQ(image->size().width, c.width) << c.path;
        EXPECT_EQ(image->size().height, c.height) << c.path;
        EXPECT_EQ(load(url(c.path)).body, answer.body) << c.path; // the same bytes every time
    }
    EXPECT_NE(load(url("api/image/a.png")).body, load(url("api/image/b.png")).body);
    EXPECT_EQ(load(url("config/icons/set.gif")).status, 404);
}

TEST_F(ConfigServiceTest, TheConfigurationIsSentWhenItIsNewerThanTheAppsVersion) {
    ConfigServiceOptions options;
    options.configVersion = "1.10";
    start(options);
    const std::pair<std::string, bool> cases[] = {{"1.9", true}, {"1.10", false}, {"1.11", false}, {"0", true}};
    for (const auto& [since, newer] : cases) {
        auto answer = load(url("api/config/app/ui/otherpage/0/1/1001/"), "POST", since);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(!answer.body.empty(), newer) << since;
        if (newer) {
            auto value = platform::json::parse(answer.body);
            ASSERT_TRUE(value) << since;
            EXPECT_EQ((*value)["version"], platform::Value("1.10"));
            EXPECT_EQ((*value)["downloadUrl"], platform::Value("/config/icons/"));
            EXPECT_TRUE((*value)["NUV_Oper_Guide"].isArray());
        }
    }
}

TEST_F(ConfigServiceTest, HomeCardsComeInTheFormTheOptionsSay) {
    const std::pair<ConfigServiceOptions::Body, bool> cases[] = {{ConfigServiceOptions::Body::Json, true},
                                                                 {ConfigServiceOptions::Body::NotJson, false},
                                                                 {ConfigServiceOptions::Body::Empty, false}};
    for (const auto& [form, json] : cases) {
        Station s;
        ConfigServiceOptions options;
        options.homeCards = form;
        installConfigService(s, options);
        ASSERT_TRUE(s.start().ok());
        auto answer = load(s.baseURL() + "api/home/card");
        auto value = platform::json::parse(answer.body);
        EXPECT_EQ(bool(value), json);
        if (json) {
            // The home page's cards in panel order.
            std::vector<std::string> types;
            for (const auto& card : *(*value)["HomePageList"].arrayPtr()) types.push_back(card["cardType"].asString());
            EXPECT_EQ(types, (std::vector<std::string>{"ShortcutMenu", "AdBanner", "NewsLive", "News", "Course",
                                                       "BottomShortcutMenu"}));
            const auto& shortcuts = (*value)["HomePageList"][size_t(0)];
            EXPECT_EQ(shortcuts["itemList"].size(), 7u);
            EXPECT_EQ(shortcuts["allItemList"].size(), 11u);
            // The Me tab's cards name themselves in both scripts; these read differently in traditional Chinese.
            for (const auto& card : *(*value)["MineList"].arrayPtr())
                EXPECT_NE(card["traditionalName"], card["simpleName"]) << card["simpleName"].asString();
        }
    }
}

} // namespace
