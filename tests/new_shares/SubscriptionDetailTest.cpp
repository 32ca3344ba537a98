// One new share's subscription detail: its rows, its lottery card, its pinned bar and its subscribe road.
#include "NewShareFixture.h"

#include "account/NUV_RegisterViewController.h"
#include "new_shares/NUV_NewStockSGDetailRes.h"
#include "new_shares/NUV_XGSXListData.h"
#include "new_shares/UQ_SGDetailViewController.h"
#include "new_shares/UQ_XGNewsCommonViewController.h"
#include "new_shares/UQ_XGNewsMainViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Input.h"
#include "station/HttpMessage.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/NewShareService.h"
#include "widgets/NUV_SegmentedControlView.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace newsharetest;
namespace drive = platform::ui::drive;
namespace ui = platform::ui;

namespace {

class SubscriptionDetailTest : public NewShareFixture {
protected:
    // The list row of the station's first share of the state, as the lists hand it over.
    std::shared_ptr<NUV_XGSXListData> rowOfState(const std::string& state) {
        station::SampleMarket market(at(0).options().seed);
        for (const auto& share : station::newShares(market)) {
            if (share.state != state) continue;
            auto row = NUV_XGSXListData::create();
            row->newsID = "XG" + std::to_string(share.security->index);
            row->gpmc = share.security->name;
            row->gpdm = share.security->code;
            row->jysdm = share.security->marketId == 1 ? "1" : "2";
            row->xgzt = state;
            return row;
        }
        return nullptr;
    }
    std::shared_ptr<UQ_SGDetailViewController> openDetail(const std::string& state) {
        detail = UQ_SGDetailViewController::create();
        detail->openWithRow(rowOfState(state));
        detail->setHidesBottomBarWhenPushed(true);
        open(detail);
        return detail;
    }
    std::vector<std::string> values() {
        std::vector<std::string> out;
        for (const auto& label : detail->fxzkLabelArr) out.push_back(label->text());
        return out;
    }
    // A detail with placeholders everywhere and the lottery text.
    static std::shared_ptr<NUV_NewStockSGDetailRes> reply(const std::string& lottery) {
        auto r = NUV_NewStockSGDetailRes::create();
        r->unpackBodyWithNSData(platform::Data(), 0);
        r->zqqk = lottery;
        return r;
    }
    std::shared_ptr<UQ_SGDetailViewController> detail;
};

} // namespace

TEST_F(SubscriptionDetailTest, TheTenRowsShowTheStationsDetailWithDatesAndTheWinningRate) {
    openDetail("3");
    const auto asked = at(0).capturedRequests("/api/news20/detail");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].queryItems()["id"], detail->newsId);
    EXPECT_EQ(asked[0].queryItems()["type"], "X3");
    ASSERT_TRUE(detail->detail());
    const auto& d = *detail->detail();
    ASSERT_EQ(values().size(), 10u);
    EXPECT_EQ(values()[0], d.sgdm);
    EXPECT_EQ(values()[1], d.syl);
    EXPECT_EQ(values()[2], d.fxjg);
    ASSERT_EQ(d.sgrq.size(), 8u);
    EXPECT_EQ(values()[7], d.sgrq.substr(0, 4) + "." + d.sgrq.substr(4, 2) + "." + d.sgrq.substr(6, 2));
    EXPECT_EQ(values()[9], "待公布"); // not listed yet
    EXPECT_EQ(detail->wszqlLabel->text(), UQ_SGDetailViewController::winningRateText(d.wszql));
    EXPECT_NE(detail->wszqlLabel->text(), "--");
    EXPECT_EQ(detail->sgButton, nullptr);
    EXPECT_EQ(UQ_SGDetailViewController::winningRateText("0.0412"), "0.041%");
}

TEST_F(SubscriptionDetailTest, TheLotteryCardGrowsWithItsTextMeasuredOnceAFill) {
    openDetail("2");
    const double line = UQ_SGDetailViewController::sizeToLabelHeightWithFont(
        platform::Font::named("PingFangSC-Regular", 15).value_or(platform::Font::systemFont(15)), 1000, "x");
    struct Case {
        std::string text;
        double lines;
    };
    std::string longText;
    for (int i = 0; i < 500; ++i) longText += "末\"四\"位数：" + std::to_string(1000 + i) + "\r\n";
    for (const Case& c : {Case{"a\r\n\r\nb", 2}, Case{"a\nb", 2}, Case{"whole", 1}, Case{longText, 500}}) {
        SCOPED_TRACE(c.lines);
        for (int fill = 0; fill < 2; ++fill) detail->refreshViewData(reply(c.text));
        EXPECT_DOUBLE_EQ(detail->wszqlLabelContent_Height, c.lines * line);
        EXPECT_DOUBLE_EQ(detail->lotteryCard->frame().size.height,
                         c.lines * line +
                             std::trunc(130 * std::max(1.0, ui::Screen::main().bounds().size.width / 375)));
        EXPECT_EQ(detail->wszqlLabelContent->text(), c.text);
        EXPECT_GT(detail->scrollView->contentSize().height, detail->lotteryCard->frame().maxY());
    }
}

TEST_F(SubscriptionDetailTest, WithoutSubscriptionThereIsNoButtonAndThePageIsTaller) {
    openDetail("1");
    ASSERT_TRUE(detail->sgButton);
    EXPECT_EQ(detail->sgButton->titleForState(ui::ControlStateNormal), "申购");
    const double withButton = detail->scrollView->frame().size.height;
    EXPECT_EQ(detail->sgButton->frame().minY(), detail->scrollView->frame().maxY());
    navigation->popViewControllerAnimated(false);
    openDetail("4");
    EXPECT_FALSE(detail->sgButton);
    EXPECT_EQ(detail->scrollView->frame().size.height, withButton + 40);
}

TEST_F(SubscriptionDetailTest, OnEveryNotchScreenTheButtonSitsAboveTheHomeIndicatorStrip) {
    for (const auto& [profile, allowance] :
         {std::pair{ui::ScreenProfiles::iPhone8(), 20.0 + 0}, std::pair{ui::ScreenProfiles::iPhoneX(), 44.0 + 34},
          std::pair{ui::ScreenProfile{414, 896, 3}, 44.0 + 34}}) {
        SCOPED_TRACE(std::to_string(profile.width) + "x" + std::to_string(profile.height));
        ui::ScopedScreenProfile scoped(profile);
        window->setFrame(ui::Screen::main().bounds());
        openDetail("1");
        const double screenHeight = ui::Screen::main().bounds().size.height;
        const double buttonHeight = detail->sgButton->frame().size.height;
        EXPECT_EQ(detail->scrollView->frame().size.height, screenHeight - 44 - allowance - buttonHeight);
        EXPECT_EQ(detail->sgButton->frame().maxY(), detail->scrollView->frame().minY() + screenHeight - 44 - allowance);
        // The button ends at the home indicator's strip, not under it.
        const double safeBottom = screenHeight - (ui::Screen::main().hasNotch() ? 34 : 0);
        EXPECT_LE(detail->sgButton->convertRectToView(detail->sgButton->bounds(), nullptr).maxY(), safeBottom);
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(SubscriptionDetailTest, TheLotteryNumbersCaptionShowsItsWholeLineOnTheCardsColour) {
    openDetail("2");
    auto caption = detail->zqhmLable;
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text(), "中签号码");
    EXPECT_GE(caption->frame().size.height, caption->font().lineHeight());
    EXPECT_EQ(caption->backgroundColor().value_or(platform::Color::whiteColor()), platform::Color::clearColor());
    // Centred where its slot was: the lottery text keeps its place under it.
    const double s = std::max(1.0, ui::Screen::main().bounds().size.width / 375);
    EXPECT_DOUBLE_EQ(caption->frame().midY(),
                     detail->wszqlLabelContent->frame().minY() - std::trunc(15 * s) - std::trunc(14 * s) / 2);
}

TEST_F(SubscriptionDetailTest, TheBarStaysPinnedWhileScrolledPastAndOnlyTheListsKeepTheLoadMoreFooter) {
    openDetail("2");
    auto& scroll = *detail->scrollView;
    const double home = detail->segmentOffsetY_;
    for (double y : {home + 100, home, home - 50, home + 10}) {
        scroll.setContentOffset({0, y}, false);
        EXPECT_EQ(detail->segmentView->frame().minY(), std::max(y, home)) << y;
    }
    struct Case {
        int64_t tab;
        bool footer;
    };
    for (const Case& c : {Case{2, false}, Case{3, false}, Case{0, true}, Case{1, true}}) {
        detail->segmentedControl(*detail->segmentView, c.tab);
        EXPECT_EQ(ui::RefreshFooter::of(scroll) != nullptr, c.footer) << c.tab;
    }
}

// A finger on the share's news rows drags the whole page, as the rows are laid out at their full height: past the bar,
// which then stays at the top of what shows, with the load-more footer under the rows.
TEST_F(SubscriptionDetailTest, StrokesOnTheNewsRowsScrollThePageWithThePinnedBarDownToTheLoadMoreFooter) {
    openDetail("1");
    auto& scroll = *detail->scrollView;
    // The share's seven news rows end short of a screen under the bar: the page still reaches past it.
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] {
            settle();
            return !detail->newsViewController()->commonNewsVC1()->newsListModelArray.empty();
        },
        testsupport::kRealTimeWait));
    ASSERT_GE(scroll.contentSize().height, detail->segmentOffsetY_ + scroll.bounds().size.height);
    ASSERT_TRUE(ui::RefreshFooter::of(scroll));
    const platform::Rect shown = scroll.convertRectToView(scroll.bounds(), nullptr);
    // Strokes in the lower half of the page, which the rows fill once the first has gone.
    const platform::Point finger{shown.midX(), shown.minY() + shown.size.height * 0.7};
    for (int stroke = 0; stroke < 3; ++stroke) {
        drive::dragContentAt(window, finger, {0, 250}, false);
        platform::RunLoop::main().runOnce();
    }
    ASSERT_GE(scroll.contentOffset().y, detail->segmentOffsetY_);
    EXPECT_EQ(detail->segmentView->frame().minY(), scroll.contentOffset().y);
    EXPECT_EQ(detail->segmentView->convertRectToView(detail->segmentView->bounds(), nullptr).minY(), shown.minY());
    // The load-more footer sits under the rows, inside what the page scrolls to.
    auto footer = ui::RefreshFooter::of(scroll);
    ASSERT_TRUE(footer);
    EXPECT_GE(footer->frame().minY(), detail->newsViewController()->view()->frame().minY());
    EXPECT_LE(footer->frame().minY(), scroll.contentSize().height);
}

TEST_F(SubscriptionDetailTest, ADetailCancelledByTheRegistrationScreenIsAskedAgainOnComingBack) {
    at(0).setFault("/api/news20/detail", station::Fault::delay(1));
    detail = UQ_SGDetailViewController::create();
    detail->openWithRow(rowOfState("1"));
    navigation->pushViewController(detail, false);
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(drive::tap(*detail->sgButton));
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(std::dynamic_pointer_cast<NUV_RegisterViewController>(navigation->topViewController()));
    at(0).clearFaults();
    settle();
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    settle();
    ASSERT_TRUE(detail->detail());
    EXPECT_NE(values()[0], "--");

    // A skin switch rebuilds the content and shows the same values again.
    const auto shown = values();
    switchSkin("NIGHT");
    EXPECT_EQ(values(), shown);
    switchSkin("DAY");
}
