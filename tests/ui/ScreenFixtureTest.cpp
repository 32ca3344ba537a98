#include "support/ScreenFixture.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/core/RunLoop.h"
#include "platform/ui/Label.h"
#include "platform/ui/LongPressGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "quote.pb.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using namespace platform::ui;

namespace {

// A ranking list as a screen of the next subsystems builds one: it asks the quote station for the top of a
// ranking when it loads and again on a five-second timer, and shows the first stock's name.
class RankingScreen : public ViewController, public URLDataReceiverDelegate, public NUV_RequestWithBaseReq {
    APP_OBJECT(RankingScreen, ViewController)
public:
    std::shared_ptr<Label> first;
    int replies = 0;
    std::vector<std::string> touches;

    void viewDidLoad() override {
        first = Label::create(Rect(10, 10, 200, 20));
        view()->addSubview(first);
        auto press = LongPressGestureRecognizer::create();
        press->addAction([this](GestureRecognizer& r) {
            Point p = r.locationInView(view().get());
            touches.push_back(std::to_string(int(r.state())) + "@" + std::to_string(int(p.x)));
        });
        view()->addGestureRecognizer(press);
        refresh();
        timer_ = RunLoop::main().scheduleTimer(5, true, [this](Timer&) { refresh(); });
    }
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        auto self = std::dynamic_pointer_cast<URLDataReceiverDelegate>(shared_from_this());
        NUV_ConnectionManager::connection()->startRequest(request, self);
    }
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override {
        ++replies;
        auto ranks = reply->messageAs<protobuf::multi_stockRank_rep>();
        if (ranks && ranks->reps_size() > 0 && ranks->reps(0).rep().dataarr_size() > 0)
            first->setText(ranks->reps(0).rep().dataarr(0).stock_name());
    }
    ~RankingScreen() override {
        if (timer_) timer_->invalidate();
    }

private:
    void refresh() {
        using M = NUV_ProtobufReqManager;
        M::nuv_sendMultiStockRankReq({M::nuv_stockRankReq(3, "", M::nuv_rankOption(0, 8, true, 0, 10, 0xffff))}, this);
    }
    TimerPtr timer_;
};

class ScreenFixtureTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override { startStations({testsupport::serving({202}, "行情")}); }
};

TEST_F(ScreenFixtureTest, AScreenInANavigationStackFillsFromTheStationAndRefreshesOnTheClock) {
    auto screen = RankingScreen::create();
    show(screen);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_TRUE(screen->isViewAppeared());

    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(screen->replies, 1);
    EXPECT_FALSE(screen->first->text().empty());

    ASSERT_TRUE(advanceAndWaitForReplies(5));
    EXPECT_EQ(screen->replies, 2);
    EXPECT_EQ(at(0).capturedRequests().size(), 2u);
}

TEST_F(ScreenFixtureTest, AFingerPressesHoldsMovesAndLiftsForACrossLine) {
    auto screen = RankingScreen::create();
    show(screen);
    auto finger = press(*screen->view(), {100, 300});
    ASSERT_TRUE(finger);
    EXPECT_TRUE(screen->touches.empty()); // not yet held long enough
    finger->hold(clock(), 0.6);
    finger->moveTo({160, 300}, 3);
    finger->lift();
    const std::vector<std::string> expected = {"1@100", "2@120", "2@140", "2@160", "3@160"};
    EXPECT_EQ(screen->touches, expected);
}

} // namespace
