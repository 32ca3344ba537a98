// The home page's one-row news ticker in a host screen on the home tab of the real main controller: the day groups
// and the repeated first row, the 3 s roll and its unseen return to the top, the 60 s reload with the stored rows
// first, one timer of each kind however often started, the tap that brings the news tab forward, and its geometry.
#include "HomePageFixture.h"

#include "home/UQ_HomeNewsListRollViewController.h"
#include "net/request_library/UQRequestManager.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/ScreenInput.h"
#include "shell/RouterMessages.h"
#include "station/HttpMessage.h"
#include "station/Stalls.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
using platform::Rect;
using platform::Value;

namespace {

// Holds the ticker as a home page would: its view across the screen at y 100, the timers running while it shows.
class TickerHost : public ui::ViewController {
    APP_OBJECT(TickerHost, ui::ViewController)

public:
    std::shared_ptr<UQ_HomeNewsListRollViewController> ticker = UQ_HomeNewsListRollViewController::create();
    double height = 40;

    void viewDidLoad() override {
        ViewController::viewDidLoad();
        addChildViewController(ticker);
        ticker->view()->setFrame(Rect(0, 100, view()->bounds().size.width, height));
        view()->addSubview(ticker->view());
        ticker->didMoveToParentViewController(this);
    }
    void viewWillAppear(bool animated) override {
        ViewController::viewWillAppear(animated);
        ticker->startRegularTimeRefresh();
        ticker->startInformationLoop();
    }
    void viewWillDisappear(bool animated) override {
        ViewController::viewWillDisappear(animated);
        ticker->stopRegularTimeRefresh();
        ticker->stopInformationLoop();
    }

protected:
    TickerHost() = default;
};

std::shared_ptr<NUV_BaseNewsListModel> item(const std::string& id, const std::string& time) {
    auto model = NUV_BaseNewsListModel::create();
    model->newsId = id;
    model->title = "滚动" + id;
    model->sTime = time;
    return model;
}

std::vector<std::string> idsOf(const platform::ValueArray& groups) {
    std::vector<std::string> out;
    for (const auto& group : groups)
        for (const auto& entry : *group.find("list")->arrayPtr())
            out.push_back(std::dynamic_pointer_cast<NUV_BaseNewsListModel>(entry.object())->newsId.value_or(""));
    return out;
}

class NewsTickerTest : public HomePageFixture {
protected:
    std::shared_ptr<TickerHost> showTicker(double height = 40) {
        showHome();
        auto host = TickerHost::create();
        host->height = height;
        // The router the application delegate hands every screen it makes.
        host->ticker->setBaseDelegate(std::static_pointer_cast<BaseViewControllerDelegate>(main));
        homeNavigation()->pushViewController(host, false);
        platform::RunLoop::main().runOnce();
        return host;
    }
    size_t tickerRequests() {
        size_t n = 0;
        for (size_t i = 0; i < group->size(); ++i)
            for (const auto& request : at(i).capturedRequests("/api/news20/list"))
                n += request.queryItems()["req_funType"] == "Z1";
        return n;
    }
    bool settled(size_t requests) {
        return platform::RunLoop::main().runUntil(
            [&] {
                return tickerRequests() >= requests && UQRequestManager::sharedManager()->runningRequestCount() == 0;
            },
            testsupport::kRealTimeWait);
    }
    // One roll tick and the end of its scrolling.
    void tick() {
        clock().advance(3);
        clock().advance(0.5);
    }
};

TEST_F(NewsTickerTest, ItemsGroupByDayAndTheFourthRowRepeatsTheFirst) {
    auto groups =
        UQ_HomeNewsListRollViewController::handleData({item("a", "2018-05-02 09:30"), item("b", "2018-05-02 09:10"),
                                                       item("c", "2018-05-02 08:55"), item("d", "2018-05-01 22:00")});
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]["time"], Value("2018-05-02"));
    EXPECT_EQ(groups[1]["time"], Value("2018-05-01"));
    EXPECT_EQ(idsOf(groups), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(groups[0]["list"].arrayPtr()->size(), 3u);

    auto host = showTicker();
    auto& ticker = *host->ticker;
    ticker.rollListArray =
        UQ_HomeNewsListRollViewController::handleData({item("a", "2018-05-02 09:30"), item("b", "2018-05-02 09:10"),
                                                       item("c", "2018-05-02 08:55"), item("d", "2018-05-02 08:00")});
    ticker.listTableView()->reloadData();
    auto& table = *ticker.listTableView();
    EXPECT_EQ(table.numberOfSections(), 1);
    EXPECT_EQ(table.numberOfRowsInSection(0), 4);
    for (int64_t row = 0; row < 4; ++row)
        EXPECT_EQ(ticker.modelWithIndexPath(platform::IndexPath::forRow(row, 0))->newsId,
                  row == 3 ? "a" : std::string(1, char('a' + row)));
}

TEST_F(NewsTickerTest, EveryThreeSecondsItRollsOneRowAndReturnsToTheTopUnseen) {
    auto host = showTicker();
    auto& ticker = *host->ticker;
    auto& table = *ticker.listTableView();
    ticker.rollListArray =
        UQ_HomeNewsListRollViewController::handleData({item("a", "2026-03-02 09:30"), item("b", "2026-03-02 09:10"),
                                                       item("c", "2026-03-02 08:55"), item("d", "2026-03-02 08:00")});
    // The reset must meet three times the strip's height exactly, whatever that height.
    for (double height : {40.0, 30.5, 52.0}) {
        SCOPED_TRACE(height);
        ticker.view()->setFrame(Rect(0, 100, ticker.view()->frame().size.width, height));
        ticker.view()->layoutIfNeeded();
        table.reloadData();
        table.setContentOffset(platform::Point(0, 0));
        table.layoutIfNeeded();
        EXPECT_DOUBLE_EQ(table.frame().size.height, height);
        EXPECT_DOUBLE_EQ(table.rectForRowAtIndexPath(platform::IndexPath::forRow(1, 0)).size.height, height);
        tick();
        EXPECT_DOUBLE_EQ(table.contentOffset().y, height);
        tick();
        EXPECT_DOUBLE_EQ(table.contentOffset().y, 2 * height);
        tick();
        EXPECT_DOUBLE_EQ(table.contentOffset().y, 0) << "the copy of the first row gives way to the first row";
    }

    // Started again, still one roll timer: one row a tick. Stopped with the host's going: no roll.
    ticker.startInformationLoop();
    ticker.startInformationLoop();
    tick();
    EXPECT_DOUBLE_EQ(table.contentOffset().y, 52);
    homeNavigation()->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(ticker.isInformationLoopRunning());
    EXPECT_FALSE(ticker.isRegularTimeRefreshRunning());
    tick();
    EXPECT_DOUBLE_EQ(table.contentOffset().y, 52);
}

TEST_F(NewsTickerTest, ItLoadsOnlyOnTheMinuteClockStoredRowsFirstAndKeepsThemThroughAFailureAndAnEmptyAnswer) {
    // Stored rows of the rolling column, under the code it is stored as.
    NUV_NewsListDataTool::saveData({item("100000000009", "2026-03-01 18:00")}, "A1000");
    auto host = showTicker();
    auto& ticker = *host->ticker;
    ticker.startRegularTimeRefresh();
    clock().advance(59);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(tickerRequests(), 0u) << "neither its set-up nor its appearance loads";
    EXPECT_TRUE(ticker.rollListArray.empty());

    // The stations hold the first answer, so the stored rows are seen before any answer could replace them; its
    // failure keeps them.
    for (size_t i = 0; i < group->size(); ++i) at(i).setFault("/api/news20/list", station::Fault::stall());
    clock().advance(1);
    EXPECT_EQ(idsOf(ticker.rollListArray), (std::vector<std::string>{"100000000009"})) << "stored rows at once";
    // Let go of the held answers (a stall ends as a dropped connection) until the load has failed on every station
    // it went to: the request library may try the next one, depending on the retry setting of the moment.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            for (size_t i = 0; i < group->size(); ++i) at(i).releaseStalls();
            return tickerRequests() >= 1 && UQRequestManager::sharedManager()->runningRequestCount() == 0;
        },
        testsupport::kRealTimeWait));
    for (size_t i = 0; i < group->size(); ++i) at(i).clearFaults();
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(idsOf(ticker.rollListArray), (std::vector<std::string>{"100000000009"})) << "kept through a failure";
    const size_t failed = tickerRequests();

    clock().advance(60);
    ASSERT_TRUE(settled(failed + 1));
    ASSERT_EQ(tickerRequests(), failed + 1);
    for (size_t i = 0; i < group->size(); ++i)
        for (const auto& request : at(i).capturedRequests("/api/news20/list")) {
            auto query = request.queryItems();
            if (query["req_funType"] != "Z1") continue;
            EXPECT_EQ(query["msgtype"], "1");
            EXPECT_EQ(query["req_sinceId"], "0");
            EXPECT_EQ(query["req_count"], "4");
        }
    ASSERT_EQ(ticker.newsListModelArray.size(), 4u);
    const auto shown = idsOf(ticker.rollListArray);
    EXPECT_EQ(shown.size(), 4u);
    EXPECT_NE(shown.front(), "100000000009");

    // The next minute's answer has no items: the rows stay. Started twice, the reload still asks once a minute.
    for (size_t i = 0; i < group->size(); ++i)
        at(i).route("GET", "/api/news20/list",
                    [](const station::HttpRequest&) { return station::HttpResponse::jsonText(R"({"news":[]})"); });
    ticker.startRegularTimeRefresh();
    clock().advance(60);
    ASSERT_TRUE(settled(failed + 2));
    EXPECT_EQ(tickerRequests(), failed + 2);
    EXPECT_EQ(ticker.newsListModelArray.size(), 4u);
    EXPECT_EQ(idsOf(ticker.rollListArray).size(), 4u);
}

TEST_F(NewsTickerTest, ATapOnAnyRowBringsTheNewsTabForward) {
    auto host = showTicker();
    auto& ticker = *host->ticker;
    ticker.rollListArray =
        UQ_HomeNewsListRollViewController::handleData({item("a", "2026-03-02 09:30"), item("b", "2026-03-02 09:10")});
    auto& table = *ticker.listTableView();
    table.reloadData();
    table.setContentOffset(platform::Point(0, 40));
    table.layoutIfNeeded();
    auto receiver = pushReceiver(size_t(tabs->newsIndex));
    ASSERT_TRUE(ui::drive::tapRow(table, platform::IndexPath::forRow(1, 0)));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(tabs->selectedIndex(), tabs->newsIndex);
    ASSERT_EQ(receiver->got.size(), 1u);
    EXPECT_TRUE(receiver->got[0].first.isNull());
    EXPECT_EQ(receiver->got[0].second, 3004);
    EXPECT_FALSE(table.indexPathForSelectedRow());
}

TEST_F(NewsTickerTest, TheTableAndTheDotFollowTheScreenWidth) {
    struct Case {
        ui::ScreenProfile screen;
        double left, dot, dotX;
    };
    for (const auto& c :
         {Case{ui::ScreenProfiles::iPhone8(), 85, 20, 12}, Case{ui::ScreenProfiles::iPhoneXR(), 93, 22, 12},
          Case{ui::ScreenProfiles::iPhonePlus(), 93, 22, 12.667}, Case{ui::ScreenProfiles::iPhone5(), 85, 20, 12}}) {
        SCOPED_TRACE(c.screen.width);
        ui::ScopedScreenProfile profile(c.screen);
        auto host = TickerHost::create();
        auto window = ui::Window::create();
        window->setRootViewController(host);
        window->makeKeyAndVisible();
        platform::RunLoop::main().runOnce();
        auto& ticker = *host->ticker;
        EXPECT_EQ(ticker.listTableView()->frame(), Rect(c.left, 0, c.screen.width - c.left, 40));
        EXPECT_EQ(ticker.leftTitleImage()->frame(), Rect(12, 4.5, 41, 31));
        EXPECT_EQ(ticker.leftTimeLineView()->frame(), Rect(57, 0, 24, 40));
        ASSERT_TRUE(ticker.pulseLayer);
        EXPECT_EQ(ticker.pulseLayer->bounds().size, platform::Size(c.dot, c.dot));
        EXPECT_DOUBLE_EQ(ticker.pulseLayer->position().x, c.dotX);
        EXPECT_DOUBLE_EQ(ticker.pulseLayer->position().y, 18);
        EXPECT_TRUE(ticker.pulseLayer->animationForKey(UQ_HomeNewsListRollViewController::kPulseAnimationKey));
        window->setHidden(true);
    }
}

} // namespace
