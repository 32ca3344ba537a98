// The rolling notice: the drum's turns on the test clock, its strips' layout, the index quotes from the station's
// selected-stocks answer and the taps.
#include "HomeViewsFixture.h"

#include "foundation/NUV_PublicMethod.h"
#include "home/TavBulletinStripView.h"
#include "home/TavIndicatorStripView.h"
#include "home/TavRollingNoticeView.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "net/URLDataReceiverDelegate.h"
#include "platform/graphics/Transform3D.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/testing/Input.h"
#include "quote.pb.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/TavMarqueeTextLabel.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
using platform::Rect;
using platform::Value;
using platform::ValueArray;

namespace {

// The order counts: it sets the strips' indexes, so 399006 reports index 2. The codes are also the
// keys of indexMarketViewDic and the ones stationRecords asks for.
ValueArray indices() {
    return {Value::dictionary({{"stockName", "上证指数"}, {"stockCode", "999999"}}),
            Value::dictionary({{"stockName", "深证成指"}, {"stockCode", "399001"}}),
            Value::dictionary({{"stockName", "创业板指"}, {"stockCode", "399006"}})};
}

// Each text becomes a dictionary with the single key content. The tests build their expected tap
// values with the same helper, because a tap hands back the whole entry.
ValueArray bulletins(std::initializer_list<const char*> texts) {
    ValueArray out;
    for (const char* text : texts) out.push_back(Value::dictionary({{"content", text}}));
    return out;
}

class Taps : public TavRollingNoticeViewDelegate {
public:
    // The entry is stored as a value beside its index and type, so a tap can still be checked
    // after the view has moved to another list.
    struct Tap {
        int64_t index;
        Value dic;
        int64_t type;
    };
    void tavRollingNoticeViewSelectActionAtIndex(int64_t index, const Value& dic, int64_t type) override {
        taps.push_back({index, dic, type});
    }
    std::vector<Tap> taps;
};

// Hears the selected-stocks answer.
class Selected : public URLDataReceiverDelegate,
                 public NUV_RequestWithBaseReq,
                 public std::enable_shared_from_this<Selected> {
public:
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override { reply = data; }
    // The request manager hands the finished request back here, and this object starts it with a
    // weak reference to itself. It must therefore be owned by a shared_ptr before the request is
    // made; otherwise the reference is empty and no reply would reach it.
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        NUV_ConnectionManager::connection()->startRequest(request, weak_from_this());
    }
    // Null until an answer arrives, which stationRecords takes as no records.
    std::shared_ptr<ReceiverData> reply;
};

class RollingNoticeTest : public HomeViewsFixture {
protected:
    // The band is 345 by 35, and the tests' transforms and frames rest on those sizes. The
    // interval is set before anything starts the timer, and the roll is left for each test to
    // start. An interval of 0 stands for the view's own default.
    std::shared_ptr<TavRollingNoticeView> notice(const ValueArray& list, int64_t type, int64_t interval = 0) {
        auto view = TavRollingNoticeView::create(Rect(15, 20, 345, 35), Value(), list, type);
        view->interval = interval;
        view->delegate = taps;
        host->view()->addSubview(view);
        platform::RunLoop::main().runOnce();
        return view;
    }
    // A snapshot of the queue by address: comparing two shows which strip moved where. The
    // pointers own nothing, so they hold only while the view keeps those strips.
    static std::vector<TavRollingStripBaseView*> order(const TavRollingNoticeView& view) {
        std::vector<TavRollingStripBaseView*> out;
        for (const auto& strip : view.itemViewArray()) out.push_back(strip.get());
        return out;
    }
    // The three indices' records as the station answers the home page's request for them.
    std::vector<TavRollingNoticeView::Record> stationRecords() {
        using M = NUV_ProtobufReqManager;
        // The request below gets a raw pointer, so this local owner has to live until the wait for
        // replies is over.
        auto receiver = std::make_shared<Selected>();
        M::nuv_sendMultiSelectedStocksReq(
            {M::nuv_selectStockReq("999999,399001,399006", "2,1,1", M::nuv_rankOption(0, 8, true, 0, 10, 0xffff))},
            receiver.get());
        // An EXPECT is used because a gtest ASSERT cannot stand in a function that returns a
        // value. After a failure the function goes on and may return an empty list, which is why
        // callers assert the size first.
        EXPECT_TRUE(advanceAndWaitForReplies());
        std::vector<TavRollingNoticeView::Record> out;
        if (!receiver->reply) return out;
        auto selected = receiver->reply->messageAs<protobuf::multi_selectedStocks_rep>();
        if (!selected || selected->reps_size() == 0) return out;
        // Each record is copied into an object of its own, so the list stays valid after the reply
        // and its message are gone.
        for (const auto& record : selected->reps(0).rep().dataarr())
            out.push_back(std::make_shared<const protobuf::stock_details_data>(record));
        return out;
    }
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

TEST_F(RollingNoticeTest, TheDrumTurnsEveryIntervalAnimatedForHalfOfIt) {
    // An interval of 0 checks the default and 3 an explicit value.
    for (int64_t interval : {0, 3}) {
        SCOPED_TRACE(interval);
        auto view = notice(indices(), TavRollingNoticeView::kTypeIndices, interval);
        const double h = 35;
        const auto strips = order(*view);
        ASSERT_EQ(strips.size(), 3u);
        EXPECT_FALSE(view->isRolling()) << "the initialiser does not start the roll";
        // At rest the first strip faces the viewer and the others wait out of sight, all in
        // transforms worked out from the band's height.
        EXPECT_EQ(strips[0]->layer()->transform(), TavRollingNoticeView::facingTransform(h));
        EXPECT_EQ(strips[1]->layer()->transform(), TavRollingNoticeView::waitingTransform(h));
        EXPECT_EQ(strips[2]->layer()->transform(), TavRollingNoticeView::waitingTransform(h));

        view->startTimer();
        const double period = interval == 0 ? 2 : 3;
        // Starting the roll writes the default of 2 back into the field when it was 0, and leaves
        // 3 as it was.
        EXPECT_EQ(view->interval, int64_t(period));
        // The two steps add up to exactly one period, so the drum is seen still at rest half a
        // second before the tick and turned on the tick itself.
        clock().advance(period - 0.5);
        EXPECT_EQ(strips[1]->layer()->transform(), TavRollingNoticeView::waitingTransform(h)) << "not yet";
        clock().advance(0.5);
        // The turn's end values at once; the queue moves when its one-second animation completes.
        EXPECT_EQ(strips[0]->layer()->transform(), TavRollingNoticeView::leavingTransform(h));
        EXPECT_EQ(strips[1]->layer()->transform(), platform::Transform3D::identity());
        // While the strips are turning, the queue keeps its old order. Code that reads
        // itemViewArray during the animation still finds the leaving strip first.
        EXPECT_EQ(order(*view), strips);
        clock().advance(0.9);
        EXPECT_EQ(order(*view), strips);
        // For both periods, 2 s and 3 s, the queue moves one second after the tick: 0.9 s is too
        // early and the last 0.1 s completes it. The strip that left then goes to the back in the
        // waiting position.
        clock().advance(0.1);
        EXPECT_EQ(order(*view), (std::vector{strips[1], strips[2], strips[0]}));
        EXPECT_EQ(strips[0]->layer()->transform(), TavRollingNoticeView::waitingTransform(h));
        // The clock stands one second after the first tick. Two more periods bring two more ticks
        // and end as the second animation does, so with a 2 s period it goes from 3 s to 7 s, with
        // ticks at 4 and 6. Three turns of three strips restore the order.
        clock().advance(period * 2);
        EXPECT_EQ(order(*view), (std::vector{strips[0], strips[1], strips[2]})) << "round again, in list order";

        view->stopTimer();
        EXPECT_FALSE(view->isRolling());
        // Two full periods without a change show that the timer has really stopped, not just that
        // the flag is down.
        clock().advance(period * 2);
        EXPECT_EQ(order(*view), (std::vector{strips[0], strips[1], strips[2]}));
        view->removeFromSuperview();
    }
}

TEST_F(RollingNoticeTest, StripsLayOutOnTheBandAndOneBulletinScrollsInsteadOfRolling) {
    auto view = notice(indices(), TavRollingNoticeView::kTypeIndices);
    auto index = std::dynamic_pointer_cast<TavIndicatorStripView>(view->itemViewArray()[0]);
    ASSERT_TRUE(index);
    // The columns follow from left to right: the name ends at 83, the price runs from 98 to 168,
    // the change from 178 to 233 and the ratio from 243 to 303. The arrow is centred in the band,
    // (35 - 10) / 2 = 12.5.
    EXPECT_EQ(index->nameLabel->frame(), Rect(15, 0, 68, 35));
    EXPECT_EQ(index->priceLabel->frame(), Rect(98, 0, 70, 35));
    EXPECT_EQ(index->incrementLabel->frame(), Rect(178, 0, 55, 35));
    EXPECT_EQ(index->rangeLabel->frame(), Rect(243, 0, 60, 35));
    EXPECT_EQ(index->arrowImage->frame(), Rect(330, 12.5, 6, 10));
    EXPECT_EQ(index->nameLabel->text(), "") << "empty until the first quote";

    view->setMessageSource(bulletins({"今日两只新股可申购：请于交易时间内在交易页面完成申购，中签后请及时缴款"}));
    ASSERT_EQ(view->itemViewArray().size(), 1u);
    auto bulletin = std::dynamic_pointer_cast<TavBulletinStripView>(view->itemViewArray()[0]);
    ASSERT_TRUE(bulletin);
    // The icon ends at 30 and the text starts 8 points on, at 38. The text ends at 38 + 278 = 316,
    // again 8 points before the arrow, which leaves 15 at the right edge: 345 - 330.
    EXPECT_EQ(bulletin->imageView->frame(), Rect(15, 10, 15, 15));
    EXPECT_EQ(bulletin->messageLabel->frame(), Rect(38, 0, 278, 35));
    EXPECT_EQ(bulletin->arrowImage->frame(), Rect(324, 12.5, 6, 10));
    EXPECT_EQ(bulletin->messageLabel->labelArr.size(), 2u) << "too long for the band: two copies scroll";
    EXPECT_FALSE(bulletin->messageLabel->isStop);
    // Five seconds is longer than two default periods, so a drum that turned would have moved the
    // strip out of its facing position by now.
    clock().advance(5);
    EXPECT_EQ(view->itemViewArray()[0], bulletin);
    EXPECT_EQ(bulletin->layer()->transform(), TavRollingNoticeView::facingTransform(35)) << "a single strip stays";

    // An empty list leaves the band empty and the roll stopped.
    view->setBulletinIPODataSource({});
    // Both the queue and the subviews are checked, because a strip dropped from the queue could
    // still be on screen.
    EXPECT_TRUE(view->itemViewArray().empty());
    EXPECT_TRUE(view->subviews().empty());
    EXPECT_FALSE(view->isRolling());
}

TEST_F(RollingNoticeTest, TheStationsIndexQuotesFillTheStripsInTheirSignsColours) {
    auto view = notice(indices(), TavRollingNoticeView::kTypeIndices);
    auto records = stationRecords();
    ASSERT_EQ(records.size(), 3u);
    view->setDataSource(records);
    for (const auto& record : records) {
        SCOPED_TRACE(record->stock_code());
        // Strips are looked up by stock code, not by place in the list. The call to at throws if a
        // record's code has no strip.
        auto strip = view->indexMarketViewDic().at(record->stock_code());
        EXPECT_EQ(strip->nameLabel->text(), record->stock_name());
        EXPECT_EQ(strip->priceLabel->text(), NFloat::initWithValue(record->nzjcj())->toString());
        EXPECT_FALSE(strip->incrementLabel->text().empty());
        EXPECT_EQ(strip->rangeLabel->text(),
                  NUV_PublicMethod::stringFormatPrefixAndPercent(NFloat::initWithValue(record->nzdf())));
    }

    // The three signs do not format alike: a zero change reads +0.00 with a plus, while a zero
    // ratio reads 0.00% without one. Falls keep their minus and rises get a plus in both columns.
    struct Case {
        double change, ratio;
        const char* changeText;
        const char* ratioText;
        const char* colorKey;
    } cases[] = {
        {-5.6, -0.52, "-5.60", "-0.52%", "HangQing_Color_ZDZDown"},
        {0, 0, "+0.00", "0.00%", "HangQing_Color_ZDZNormal"},
        {12.3, 0.4, "+12.30", "+0.40%", "HangQing_Color_ZDZUp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.changeText);
        // The shared records are const, so each case alters a copy. The copy keeps its stock code,
        // so the change lands in the first index's strip.
        auto record = std::make_shared<protobuf::stock_details_data>(*records[0]);
        record->set_nzd(NFloat::dataWith(c.change, 0, 2));
        record->set_nzdf(NFloat::dataWith(c.ratio, 0, 2));
        view->setDataSource({record});
        auto strip = view->indexMarketViewDic().at(record->stock_code());
        EXPECT_EQ(strip->incrementLabel->text(), c.changeText);
        EXPECT_EQ(strip->rangeLabel->text(), c.ratioText);
        // The expected colour is looked up by key at this moment, so the check follows whichever
        // skin is current instead of fixed colour values.
        EXPECT_EQ(strip->incrementLabel->textColor(), UQ_SkinCollector::currentColor(c.colorKey));
        EXPECT_EQ(strip->rangeLabel->textColor(), UQ_SkinCollector::currentColor(c.colorKey));
    }
}

TEST_F(RollingNoticeTest, TapsReportTheirEntryAndAListOfTheSameTypeRebuilds) {
    auto view = notice(indices(), TavRollingNoticeView::kTypeIndices);
    auto records = stationRecords();
    ASSERT_EQ(records.size(), 3u);
    view->setDataSource(records);
    view->startTimer();
    clock().advance(3); // the roll has moved on: a strip still reports its own index
    // With the default period of 2 s, the 3 s cover one tick and the end of its turn, so this
    // strip is now second in the queue. It is fetched by code for that reason, and must still
    // report index 2, its place in the list.
    auto third = std::dynamic_pointer_cast<TavIndicatorStripView>(view->indexMarketViewDic().at("399006"));
    // The event goes straight to the button and not through a touch on the screen, so a strip that
    // is not facing the viewer can be tapped too.
    third->bgButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(taps->taps.size(), 1u);
    EXPECT_EQ(taps->taps[0].index, 2);
    EXPECT_EQ(taps->taps[0].type, 1);
    // The entry reported for an index is not the one passed in by indices(): it carries the market
    // and type from the quote record, so the quotes have to be set before the tap.
    EXPECT_EQ(taps->taps[0].dic, Value::dictionary({{"marketID", records[2]->marketid()},
                                                    {"stockName", records[2]->stock_name()},
                                                    {"stockCode", records[2]->stock_code()},
                                                    {"stockType", records[2]->wtype()}}));

    view->setMessageSource(bulletins({"公告一", "公告二"}));
    auto second = std::dynamic_pointer_cast<TavBulletinStripView>(view->itemViewArray()[1]);
    second->bgButton()->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(taps->taps.size(), 2u);
    EXPECT_EQ(taps->taps[1].index, 1);
    EXPECT_EQ(taps->taps[1].type, 2);
    EXPECT_EQ(taps->taps[1].dic, bulletins({"公告二"})[0]);

    // Another list of the same type: new strips, so a tap reads the entry its strip shows.
    view->setMessageSource(bulletins({"新公告甲", "新公告乙", "新公告丙"}));
    ASSERT_EQ(view->itemViewArray().size(), 3u);
    // The timer was started once, on the indices. Changing the list twice since then has not ended
    // the roll, and the test makes no second call to start it.
    EXPECT_TRUE(view->isRolling());
    // Index 2 does not exist in the earlier list of two, so the reported entry can only come from
    // the new one.
    std::dynamic_pointer_cast<TavBulletinStripView>(view->itemViewArray()[2])
        ->bgButton()
        ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(taps->taps.size(), 3u);
    EXPECT_EQ(taps->taps[2].dic, bulletins({"新公告丙"})[0]);

    // The new-share list reads its own list; back to the indices, the strips are empty until the next quotes.
    view->setBulletinIPODataSource(bulletins({"新股一", "新股二"}));
    std::dynamic_pointer_cast<TavBulletinStripView>(view->itemViewArray()[0])
        ->bgButton()
        ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    ASSERT_EQ(taps->taps.size(), 4u);
    // The type tells the delegate which list the entry belongs to: 1 for the indices, 2 for the
    // messages and 4 for this list.
    EXPECT_EQ(taps->taps[3].type, 4);
    EXPECT_EQ(taps->taps[3].dic, bulletins({"新股一"})[0]);
    view->setMarketIndexDataSource(indices());
    EXPECT_EQ(view->indexMarketViewDic().at("999999")->nameLabel->text(), "");
}

} // namespace
