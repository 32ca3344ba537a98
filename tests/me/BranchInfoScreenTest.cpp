#include "MeScreensFixture.h"
#include "me/TavBranchInfoViewController.h"
#include "platform/network/HTTPClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "station/Station.h"

#include <gtest/gtest.h>

namespace {

using Screen = TavBranchInfoViewController;

class BranchInfoScreenTest : public metest::MeScreensFixture {
protected:
    // Made by class name and pushed, as the Me tab does; its request has been sent.
    std::shared_ptr<Screen> open() {
        auto screen = std::dynamic_pointer_cast<Screen>(platform::ClassRegistry::create("TavBranchInfoViewController"));
        EXPECT_TRUE(screen);
        if (!screen) return Screen::create();
        return push(screen);
    }
    bool replied(const Screen& screen) {
        auto task = screen.branchTask();
        return waitOnClock([&] { return task && task->state() == platform::HTTPTask::State::Completed; });
    }
    static std::vector<std::string> labels(const Screen& screen) {
        return {screen.branchNameLabel->text(), screen.openTimeLabel->text(), screen.telePhoneLabel->text(),
                screen.addressLabel->text()};
    }
    std::vector<std::string> asked() {
        std::vector<std::string> paths;
        for (const auto& request : at(0).capturedRequests("/api/openAccount/info/*")) paths.push_back(request.path);
        return paths;
    }
    const std::vector<std::string> before{"开户网点：--", "营业时间：--", "联系电话：--", "联系地址：--"};
};

TEST_F(BranchInfoScreenTest, TheAddressJoinsTheBaseByOneSlashAndTheBranchCodeAsOneSegment) {
    using Info = platform::ValueDictionary;
    struct Case {
        const char* base;
        Info info;
        const char* url;
    } cases[] = {
        {"http://127.0.0.1:8080/", {}, "http://127.0.0.1:8080/api/openAccount/info/1001"},
        {"http://127.0.0.1:8080", {}, "http://127.0.0.1:8080/api/openAccount/info/1001"},
        {"http://127.0.0.1:8080/user//", {}, "http://127.0.0.1:8080/user/api/openAccount/info/1001"},
        {"http://h/", {{"name", "张三"}}, "http://h/api/openAccount/info/1001"},
        {"http://h/", {{"yybdm", "0201"}}, "http://h/api/openAccount/info/0201"},
        {"http://h", {{"yybdm", int64_t(201)}}, "http://h/api/openAccount/info/201"},
        {"http://h/", {{"yybdm", "02/01?x=1#y"}}, "http://h/api/openAccount/info/02%2F01%3Fx%3D1%23y"},
        {"http://h/", {{"yybdm", ".."}}, "http://h/api/openAccount/info/%2E%2E"},
        {"http://h/", {{"yybdm", platform::Value()}}, "http://h/api/openAccount/info/1001"},
        {"", {{"yybdm", "0201"}}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Screen::branchRequestURL(c.base, c.info), c.url) << c.url;
}

TEST_F(BranchInfoScreenTest, TheDefaultBranchBeforeATradeLoginAndTheAccountsBranchAfterFillTheLabels) {
    auto screen = open();
    EXPECT_EQ(screen->title(), "我的开户网点");
    // The "--" before a reply is not checked here: the reply may already be in once the screen shows. The 404 below
    // leaves them, which shows them.
    ASSERT_TRUE(replied(*screen));
    EXPECT_EQ(asked(), (std::vector<std::string>{"/api/openAccount/info/1001"}));
    EXPECT_EQ(screen->branchRequestURLStr(), at(0).baseURL() + "api/openAccount/info/1001");
    EXPECT_EQ(labels(*screen), (std::vector<std::string>{"开户网点：总部营业部", "营业时间：周一至周五 08:30-17:30",
                                                         "联系电话：95500", "联系地址：示例市金融街 1001 号"}));
    navigation->popViewControllerAnimated(false);

    NUV_SettingManager::shareInstance()->h5UserInfoDic = {{"name", "张三"}, {"yybdm", "001"}};
    screen = open();
    ASSERT_TRUE(replied(*screen));
    EXPECT_EQ(asked().back(), "/api/openAccount/info/001");
    EXPECT_EQ(screen->branchNameLabel->text(), "开户网点：开发营业部");
    EXPECT_EQ(screen->addressLabel->text(), "联系地址：示例市开发区示例路 1 号");
    navigation->popViewControllerAnimated(false);

    // A branch the station does not know answers 404: the labels stay.
    NUV_SettingManager::shareInstance()->h5UserInfoDic = {{"yybdm", "0201"}};
    screen = open();
    ASSERT_TRUE(replied(*screen));
    EXPECT_EQ(asked().back(), "/api/openAccount/info/0201");
    EXPECT_EQ(labels(*screen), before);
    EXPECT_FALSE(alertOnScreen());
}

TEST_F(BranchInfoScreenTest, AReplyChangesOnlyTheLabelsOfItsKeys) {
    at(0).setFault("/api/openAccount/info/*",
                   station::Fault::malformedBody(R"({"telephone":"0755-12345678","other":"x","address":null})"));
    auto screen = open();
    ASSERT_TRUE(replied(*screen));
    EXPECT_EQ(labels(*screen), (std::vector<std::string>{before[0], before[1], "联系电话：0755-12345678", before[3]}));
}

TEST_F(BranchInfoScreenTest, FailuresAndRepliesThatAreNoObjectChangeNothingAndShowNothing) {
    struct Case {
        const char* what;
        station::Fault fault;
    } cases[] = {
        {"HTTP 500", station::Fault::statusCode(500, R"({"salesNetwork":"x"})")},
        {"dropped connection", station::Fault::dropConnection()},
        {"cut body", station::Fault::dropMidBody()},
        {"stall past the time-out", station::Fault::stall()},
        {"not JSON", station::Fault::malformedBody()},
        {"an array", station::Fault::malformedBody(R"([{"salesNetwork":"x"}])")},
        {"a text", station::Fault::malformedBody(R"("salesNetwork")")},
        {"an empty object", station::Fault::malformedBody("{}")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        at(0).clearFaults();
        at(0).setFault("/api/openAccount/info/*", c.fault);
        auto screen = open();
        ASSERT_TRUE(replied(*screen));
        EXPECT_TRUE(screen->branchTask()->error() || c.fault.kind == station::Fault::Kind::MalformedBody);
        EXPECT_EQ(labels(*screen), before);
        EXPECT_FALSE(alertOnScreen());
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(BranchInfoScreenTest, ClosingTheScreenBeforeTheReplyIsHarmless) {
    at(0).setFault("/api/openAccount/info/*", station::Fault::delay(0.3));
    auto screen = open();
    auto task = screen->branchTask();
    ASSERT_TRUE(task);
    std::weak_ptr<Screen> gone = screen;
    navigation->popViewControllerAnimated(false);
    screen.reset();
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(gone.expired()) << "the request does not keep the screen";
    ASSERT_TRUE(waitOnClock([&] { return task->state() == platform::HTTPTask::State::Completed; }));
    EXPECT_FALSE(task->error());
    EXPECT_EQ(asked().size(), 1u);
}

} // namespace
