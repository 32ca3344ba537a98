// The landscape K-line header: its two lines laid out on the rectangle, the latest quote above, one bar below.
#include "ChartTestSupport.h"

#include "charts/NUV_KLineHorTopLabelView.h"
#include "charts/NUV_KLineHorTopLabelViewDelegate.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

using namespace charttest;
using platform::Rect;

namespace {

// Each test gets its own header on a 567 by 50 rectangle, so texts, bars and a delegate set in one
// test never reach another. The base fixture is set up before the header is created.
class KLineHorTopLabelViewTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        header = NUV_KLineHorTopLabelView::create(Rect{0, 0, 567, 50});
    }
    std::shared_ptr<NUV_KLineHorTopLabelView> header;
};

// Builds a reply with a last price of 10.25 and a change of -1.5. Without `rqsj` the field stays
// unset, which makes the header take its time from the last bar instead.
std::shared_ptr<protobuf::stock_united_rep> quote(double volume, const std::string& mark, std::optional<int32_t> rqsj) {
    auto rep = std::make_shared<protobuf::stock_united_rep>();
    auto* d = rep->mutable_details_data();
    d->set_stock_name("浦发银行");
    d->set_nzjcj(word(10.25));
    d->set_nzdf(word(-1.5));
    d->set_ncjss(volumeWord(volume));
    d->set_pszmark(mark);
    if (rqsj) d->set_nrqsj(*rqsj);
    return rep;
}

// Open, high and low are derived from the two closes: with a previous close of 10.5 and a close of
// 10 they are 10.6, 10.5 and 10.
protobuf::stock_kline_data bar(int date, int time, double yclose, double close, double zdf) {
    protobuf::stock_kline_data b;
    b.set_ndate(date);
    b.set_ntime(time);
    b.set_nyclose(word(yclose));
    b.set_nopen(word(yclose + 0.1));
    b.set_nzgcj(word(close + 0.5));
    b.set_nzdcj(word(yclose - 0.5));
    b.set_nclose(word(close));
    b.set_nzdf(word(zdf));
    return b;
}

std::string color(const platform::ui::Label& label) { return label.textColor().description(); }

struct Delegate : NUV_KLineHorTopLabelViewDelegate {
    int closes = 0;
    void NUV_KLineHorTopLabelViewDidClickCloseBtn() override { ++closes; }
};

} // namespace

// The button is fetched once and checked again after the resize, so the test also shows that
// `reSetSubViewFrame` moves the existing button. It stays against the right edge: 567 - 23 = 544,
// then 1134 - 46 = 1088.
TEST_F(KLineHorTopLabelViewTest, TwoLinesOnTheRectangleAndAgainOnANewOne) {
    EXPECT_EQ(header->nameLabel_->frame(), (Rect{0, 0, 65, 25}));
    EXPECT_EQ(header->maxCJLabel_->frame(), (Rect{247, 0, 90, 25}));
    EXPECT_EQ(header->topTimeLabel_->frame(), (Rect{429, 0, 90, 25}));
    EXPECT_EQ(header->botTimeLabel_->frame(), (Rect{0, 25, 68, 25}));
    EXPECT_EQ(header->highTitle_->frame(), (Rect{68, 25, 34, 25}));
    EXPECT_EQ(header->botHightLabel_->frame(), (Rect{104, 25, 68, 25}));
    EXPECT_EQ(header->botZDFLabel_->frame(), (Rect{520, 25, 68, 25}));
    EXPECT_FALSE(header->botTimeLabel_->clipsToBounds());
    EXPECT_EQ(header->maxCJTitle_->text(), NUV_LocalizedText("HQ_FSKLineHor_CJ"));
    EXPECT_EQ(header->closeTitle_->text(), NUV_LocalizedText("HQ_KLineHor_Title_Close"));
    // Guards the comparison above, which would also hold if both sides were empty.
    EXPECT_FALSE(header->closeTitle_->text().empty());
    auto button = header->viewWithTag(NUV_KLineHorTopLabelView::kCloseButtonTag);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frame(), (Rect{544, 0, 23, 23}));

    header->reSetSubViewFrame(Rect{0, 0, 1134, 50});
    EXPECT_DOUBLE_EQ(header->zxjLabel_->frame().origin.x, 65 * (1134.0 / 568));
    EXPECT_EQ(header->botTimeLabel_->frame().size.width, 110);
    EXPECT_EQ(header->highTitle_->frame(), (Rect{110, 25, 55, 25}));
    EXPECT_EQ(button->frame(), (Rect{1088, 0, 46, 46}));
}

// With `rqsj` set, its last four digits are the time: 3041030 gives 10:30. Otherwise the last
// bar's time is used, either as 930 for 09:30 or with seconds as 150000 for 15:00.
TEST_F(KLineHorTopLabelViewTest, TheUpperLineShowsTheLatestQuote) {
    struct Case {
        double volume;
        const char* mark;
        std::optional<int32_t> rqsj;
        int32_t lastBarTime;
        const char* volumeText; // nullptr: the text before stays
        const char* time;
    } cases[] = {
        {1234, "", 3041030, 0, "1234手", "10:30"},       {1234, "HGT", 12151459, 0, "1234股", "14:59"},
        {56, "HK", std::nullopt, 930, "56股", "09:30"},  {7, "SGT", std::nullopt, 150000, "7股", "15:00"},
        {0, "", std::nullopt, 103000, nullptr, "10:30"},
    };
    // All rows run on one header because the last one depends on the row before: a volume of 0
    // leaves the text "7股" standing.
    for (const auto& c : cases) {
        auto reply = quote(c.volume, c.mark, c.rqsj);
        if (c.lastBarTime) *reply->mutable_kline_data()->add_kline_data_arr() = bar(20261215, c.lastBarTime, 1, 1, 0);
        const std::string before = header->maxCJLabel_->text();
        header->setData(reply);
        EXPECT_EQ(header->data, reply);
        EXPECT_EQ(header->nameLabel_->text(), "浦发银行");
        EXPECT_EQ(header->zxjLabel_->text(), "10.25");
        EXPECT_EQ(color(*header->zxjLabel_), colorOf("HangQing_Color_ZDZDown"));
        EXPECT_EQ(header->maxCJLabel_->text(), c.volumeText ? c.volumeText : before) << c.volume;
        EXPECT_EQ(header->topTimeLabel_->text(), c.time);
    }
}

// An index outside the list, here 3 or -1 with three bars, shows the last bar. The close takes its
// colour from the previous close of the same bar: 10.5 against 10 is up, 10.5 against 10.5 is
// unchanged.
TEST_F(KLineHorTopLabelViewTest, TheLowerLineShowsOneBar) {
    header->kLineDataArr = {bar(20261214, 0, 10, 10.5, 5), bar(20261215, 0, 10.5, 10.5, 0),
                            bar(20261216, 0, 10.5, 10, -4.76)};
    struct Case {
        int64_t type, index;
        const char* date;
        const char* close;
        const char* closeColor;
        const char* zdf;
        const char* zdfColor;
    } cases[] = {
        {513, 0, "20261214", "10.50", "HangQing_Color_ZDZUp", "+5.00%", "HangQing_Color_ZDZUp"},
        {769, 1, "20261215", "10.50", "HangQing_Color_ZDZNormal", "0.00%", "HangQing_Color_ZDZNormal"},
        {1025, 3, "20261216", "10.00", "HangQing_Color_ZDZDown", "-4.76%", "HangQing_Color_ZDZDown"},
        {513, -1, "20261216", "10.00", "HangQing_Color_ZDZDown", "-4.76%", "HangQing_Color_ZDZDown"},
    };
    for (const auto& c : cases) {
        // The type is set before the index, since the date text written on selection depends on
        // it.
        header->KLineType = c.type;
        header->setCurrSelectIndex(c.index);
        EXPECT_EQ(header->botTimeLabel_->text(), c.date) << c.index;
        EXPECT_EQ(header->botCloseLabel_->text(), c.close) << c.index;
        EXPECT_EQ(color(*header->botCloseLabel_), colorOf(c.closeColor)) << c.index;
        EXPECT_EQ(header->botZDFLabel_->text(), c.zdf) << c.index;
        EXPECT_EQ(color(*header->botZDFLabel_), colorOf(c.zdfColor)) << c.index;
    }
    // Still the bar of the last row: its low is 10.5 - 0.5 = 10, under the previous close of 10.5,
    // hence the falling colour.
    EXPECT_EQ(header->botLowLabel_->text(), "10.00");
    EXPECT_EQ(color(*header->botLowLabel_), colorOf("HangQing_Color_ZDZDown"));

    header->kLineDataArr = {bar(20261216, 103000, 10, 10, 0)};
    // These types put the time beside the date: 20261216 with 103000 becomes "12-16 10:30",
    // without the year.
    for (int64_t type : {256, 257, 259, 262, 268}) {
        header->KLineType = type;
        EXPECT_TRUE(header->showTime());
        header->setCurrSelectIndex(0);
        EXPECT_EQ(header->botTimeLabel_->text(), "12-16 10:30") << type;
    }
    header->KLineType = 513;
    EXPECT_FALSE(header->showTime());

    // With no bars there is no last bar to fall back on, so the cells show "0" and index 0 must
    // not be read from the list.
    header->kLineDataArr.clear();
    header->setCurrSelectIndex(0);
    EXPECT_EQ(header->botTimeLabel_->text(), "0");
    EXPECT_EQ(header->botCloseLabel_->text(), "0");
}

// The first tap comes before a delegate is set and must pass without effect. The count of exactly
// 1 at the end shows that it was not kept for later delivery.
TEST_F(KLineHorTopLabelViewTest, TheCloseButtonTellsTheDelegate) {
    auto button = std::dynamic_pointer_cast<platform::ui::Control>(
        header->viewWithTag(NUV_KLineHorTopLabelView::kCloseButtonTag));
    ASSERT_TRUE(button);
    button->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside); // no delegate: nothing
    auto delegate = std::make_shared<Delegate>();
    header->delegate = delegate;
    button->sendActionsForControlEvents(platform::ui::ControlEventTouchUpInside);
    EXPECT_EQ(delegate->closes, 1);
}
