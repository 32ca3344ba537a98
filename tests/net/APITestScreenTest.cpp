#include "net/NUV_APITestViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/Input.h"
#include "platform/ui/testing/ScreenInput.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/RealTimeWait.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using testsupport::serving;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;

namespace {

constexpr const char* kQuotePath = "/api/quote/pb_blockRank";

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class APITestScreenTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        platform::Device::setScreen({375, 667, 2});
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        // The only quote station.
        startStations({serving({201, 202, 203, 204, 208}, "主站")});
    }

    // Inside the app's navigation controller, presented modally and animated, as the search field opens it.
    std::shared_ptr<NUV_APITestViewController> open() {
        show(ui::ViewController::create());
        screen = NUV_APITestViewController::create();
        navigation->presentViewController(NUV_BaseNavigationController::create(screen), true);
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        return screen;
    }
    void press(const std::shared_ptr<ui::Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(drive::tap(*button));
    }
    size_t requestsSeen() { return at(0).capturedRequests(kQuotePath).size(); }
    bool settle() {
        return platform::RunLoop::main().runUntil(
            [&] {
                return screen->successCount() + screen->errorCount() + screen->timeoutCount() ==
                       screen->totalRequestCount();
            },
            testsupport::kRealTimeWait);
    }

    std::shared_ptr<NUV_APITestViewController> screen;
};

TEST_F(APITestScreenTest, ThreeFinishedRepliesOutOfFourRequests) {
    open();
    // The answers leave the station after all four requests are out; the fourth gets none.
    at(0).setFault(kQuotePath, station::Fault::delay(0.5));
    press(screen->startButton()); // the first request goes at once
    clock().advance(0.5);
    clock().advance(0.5);
    ASSERT_TRUE(at(0).waitForCaptured(3));
    at(0).setFault(kQuotePath, station::Fault::stall().only(1));
    clock().advance(0.5);
    press(screen->stopButton());
    ASSERT_TRUE(
        platform::RunLoop::main().runUntil([&] { return screen->successCount() == 3; }, testsupport::kRealTimeWait));
    platform::RunLoop::main().runOnce();

    EXPECT_EQ(screen->totalRequestCount(), 4);
    EXPECT_EQ(screen->successCount(), 3);
    const std::string result = screen->resultTextView()->text();
    EXPECT_TRUE(contains(result, "成功次数：3\t\t成功率：75.000000%")) << result;
    EXPECT_TRUE(contains(result, "超时率：0.000000%")) << result;
    EXPECT_TRUE(contains(result, "错误率：0.000000%")) << result;
    const auto& lines = screen->statusLines();
    ASSERT_EQ(lines.size(), 7u);
    // Newest first: three replies over four sendings.
    EXPECT_EQ(lines.front(), "正常返回 mainFun:1 slaveFun:24");
    EXPECT_EQ(lines[3], "发送请求 mainFun:1 slaveFun:24");
    EXPECT_EQ(lines.back(), "发送请求 mainFun:1 slaveFun:24");
    EXPECT_TRUE(contains(screen->statusTextView()->text(), "正常返回 mainFun:1 slaveFun:24\n发送请求"));
    at(0).releaseStalls();
}

TEST_F(APITestScreenTest, EmptyBodyCountsAsAnErrorAndAServerErrorAsATimeOut) {
    struct Case {
        const char* name;
        station::Fault fault;
        int64_t success, error, timeout;
        const char* line;
    };
    const Case cases[] = {
        {"empty body", station::Fault::statusCode(200, ""), 0, 1, 0, "没有正确响应 mainFun:1 slaveFun:24 error:"},
        {"status 500", station::Fault::statusCode(500, "busy"), 0, 0, 1, "请求超时 mainFun:1 slaveFun:24"},
        {"answered", station::Fault::delay(0), 1, 0, 0, "正常返回 mainFun:1 slaveFun:24"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        at(0).clearFaults();
        at(0).setFault(kQuotePath, c.fault);
        press(screen->startButton());
        press(screen->stopButton());
        ASSERT_TRUE(settle());
        EXPECT_EQ(screen->totalRequestCount(), 1);
        EXPECT_EQ(screen->successCount(), c.success);
        EXPECT_EQ(screen->errorCount(), c.error);
        EXPECT_EQ(screen->timeoutCount(), c.timeout);
        EXPECT_TRUE(contains(screen->statusLines().front(), c.line)) << screen->statusLines().front();
    }
    EXPECT_TRUE(contains(screen->resultTextView()->text(), "成功率：100.000000%"));
}

TEST_F(APITestScreenTest, StatusListKeepsTheNewestHundredLines) {
    open();
    for (int i = 1; i <= 101; ++i) screen->updateStatusLabel("line " + std::to_string(i));
    screen->updateStatusLabel(std::nullopt);
    const auto& lines = screen->statusLines();
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "line 101");
    EXPECT_EQ(lines.back(), "line 2");
    const std::string shown = screen->statusTextView()->text();
    EXPECT_TRUE(shown.starts_with("line 101\nline 100\n"));
    EXPECT_TRUE(shown.ends_with("line 2\n"));
}

TEST_F(APITestScreenTest, TwoStartsKeepOneTimerAndStopEndsTheSending) {
    open();
    press(screen->startButton());
    press(screen->startButton()); // a new run: counts back to 0, one request at once
    EXPECT_EQ(screen->totalRequestCount(), 1);
    clock().advance(0.5);
    EXPECT_EQ(screen->totalRequestCount(), 2);
    clock().advance(1.0);
    EXPECT_EQ(screen->totalRequestCount(), 4);
    press(screen->stopButton());
    EXPECT_FALSE(screen->isRunning());
    clock().advance(2);
    EXPECT_EQ(screen->totalRequestCount(), 4);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(requestsSeen(), 5u); // the first start's one, then four at 0.5 s apart
}

TEST_F(APITestScreenTest, CloseStopsTheSendingAndDismisses) {
    open();
    press(screen->startButton());
    auto close = screen->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(close);
    EXPECT_EQ(close->title(), std::optional<std::string>("关闭"));
    ASSERT_TRUE(drive::tapBarButtonItem(*close));
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(screen->isRunning());
    EXPECT_FALSE(navigation->presentedViewController());
    ASSERT_TRUE(advanceAndWaitForReplies());
    const size_t sent = requestsSeen();
    clock().advance(3);
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(requestsSeen(), sent);
}

TEST_F(APITestScreenTest, SnapshotWhileRunningDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    struct Style {
        const char* name;
        int64_t skinType;
    };
    for (const Style style : {Style{"DAY", 0}, Style{"NIGHT", 1}}) {
        SCOPED_TRACE(style.name);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style.name);
        NUV_Skin::setSkinType(style.skinType);
        if (window) window->setHidden(true);
        open();
        press(screen->startButton());
        ASSERT_TRUE(settle());
        clock().advance(0.5);
        ASSERT_TRUE(settle());
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        testsupport::writeSnapshotPNG(*shot, style.name);
        // The blue button titles and dark status lines are drawn.
        auto inWindow = [&](const ui::View& v) { return v.convertRectToView(v.bounds(), window.get()); };
        auto blue = [](const platform::Color& c) { return c.blue > 0.7 && c.red < 0.4 && c.green < 0.4; };
        EXPECT_GT(testsupport::count(*shot, inWindow(*screen->startButton()), blue), 10);
        auto dark = [](const platform::Color& c) { return c.red + c.green + c.blue < 0.9; };
        const auto status = inWindow(*screen->statusTextView());
        EXPECT_GT(testsupport::count(*shot, platform::Rect{status.minX(), status.minY(), status.width(), 40}, dark),
                  50);
        const auto result = inWindow(*screen->resultTextView());
        EXPECT_GT(testsupport::count(*shot, result, dark), 50);
        press(screen->stopButton());
        ASSERT_TRUE(settle());
        at(0).clearCaptured();
    }
}

} // namespace
