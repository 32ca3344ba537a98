// The daily new-share notice over the real main controller, against the station's IPO file on the test clock (a
// Monday): once a day, today's rows only, the tip, the pop-up's list, a failed file's message, and where both
// buttons lead, pushed on the selected tab.
#include "shell/MainViewControllerFixture.h"

#include "account/NUV_RegisterViewController.h"
#include "net/ReceiverData.h"
#include "new_shares/NUV_MainNewStrockTit.h"
#include "new_shares/NUV_newStockTitRes.h"
#include "new_shares/Tav_UpxgAlertMiddleCell.h"
#include "new_shares/Tav_UpxgAlertMiddleView.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/NotificationCenter.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "station/quotes/SampleMarket.h"
#include "station/sites/NewShareService.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/NUV_TradeLoginAutoDisappearViewController.h"
#include "widgets/HOLV_AlertView.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;

namespace {

// Has to agree with the day of the test clock, because rows count as today's by this text and the
// check stores the same text as its mark.
constexpr const char* kToday = "20260302";

// A trade entry whose trade login the test sets, without hidden pages.
class TradeLogin : public NUV_TradeEntrace {
    APP_OBJECT(TradeLogin, NUV_TradeEntrace)
public:
    // The subscription button's path depends on this answer, so the test decides it through
    // loggedIn and can change it between two taps.
    bool tradeLoginStatus() override { return loggedIn; }
    bool loggedIn = false;

protected:
    TradeLogin() = default;
};

// The price stays a string, as the row holds it, which lets a test pass one that is not a number.
// The date defaults to today, so a row counts unless told otherwise.
std::shared_ptr<NUV_newStockTitArr> row(const std::string& name, const std::string& code, const std::string& price,
                                        const std::string& date = kToday) {
    auto r = NUV_newStockTitArr::create();
    r->zqmc = name;
    r->zqdm = code;
    r->fxjg = price;
    r->fxrq = date;
    return r;
}

// Names count from 1 and codes from 0: rows(3) gives 新股1 with 701000 up to 新股3 with 701002. The
// codes keep six digits up to ten rows.
std::vector<std::shared_ptr<NUV_newStockTitArr>> rows(size_t n) {
    std::vector<std::shared_ptr<NUV_newStockTitArr>> out;
    for (size_t i = 0; i < n; ++i)
        out.push_back(row("新股" + std::to_string(i + 1), "70100" + std::to_string(i), "9.8"));
    return out;
}

class DailyNoticeTest : public maintest::MainViewControllerTest {
protected:
    void SetUp() override {
        MainViewControllerTest::SetUp();
        // A fresh install: today's check has not run.
        auto settings = NUV_SettingManager::shareInstance();
        // The mark is emptied in memory and then written to the store, so neither place still says
        // that today's check was done when the main screen appears.
        settings->nwStockNoticeDate = "";
        settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kNewStockNoticeDate);
        entry = TradeLogin::create();
        // The entry is installed before the main screen is shown, so the notice meets this trade
        // login from the start.
        platform::LaunchScope::set<NUV_TradeEntrace>(entry);
        observer = std::make_shared<int>();
        // The int is a mere identity for the registration and is kept by the fixture. The values
        // land in backs in the order they were posted, so tests can compare the whole history.
        platform::NotificationCenter::defaultCenter().addObserver(
            observer, NUV_MainViewController::kHideOrShowActionAlertView,
            [this](const platform::Notification& n) { backs.push_back(n.userInfo["back"].asString()); });
    }
    // The main screen after its first appearance and the IPO file's answer.
    void showMain() {
        show();
        ASSERT_TRUE(advanceAndWaitForReplies(1));
        clock().advance(1); // the pop-up's slide
        platform::RunLoop::main().runOnce();
    }
    // Null until the main screen exists and has raised a notice. A closed notice can still be
    // returned, so tests look at its superview to see whether it is showing.
    std::shared_ptr<HOLV_AlertView> popUp() const {
        return main && main->newStrockTit ? main->newStrockTit->alert : nullptr;
    }
    std::shared_ptr<Tav_UpxgAlertMiddleView> list() const {
        auto alert = popUp();
        return alert ? findIn<Tav_UpxgAlertMiddleView>(*alert) : nullptr;
    }
    // Searches depth first and returns the first match, or null. The view passed in is not itself
    // tested, only what lies under it.
    template <class T>
    static std::shared_ptr<T> findIn(ui::View& view) {
        for (const auto& sub : view.subviews()) {
            if (auto found = std::dynamic_pointer_cast<T>(sub)) return found;
            if (auto found = findIn<T>(*sub)) return found;
        }
        return nullptr;
    }
    // Today's shares of the station's IPO file: "name(code)" in the file's order.
    std::vector<std::string> todaysShares() {
        std::vector<std::string> out;
        // The market is built again from the station's own seed, so it yields the same shares as
        // the file served to the application, and the expected list needs no fixed names.
        station::SampleMarket market(at(0).options().seed);
        for (const auto& share : station::newShares(market))
            if (share.subscribeDay == 0) out.push_back(share.security->name + "(" + share.security->code + ")");
        return out;
    }
    size_t asked() { return at(0).capturedRequests("/api/news/ipo/ipo.json").size(); }
    // Needs a pop-up to be present, since popUp() is dereferenced unchecked. The second on the
    // clock lets the closing finish and any page it leads to be pushed.
    void tap(int64_t buttonTag) {
        auto button = popUp()->buttonWithTag(buttonTag);
        ASSERT_TRUE(button);
        ASSERT_TRUE(ui::drive::tap(*button));
        clock().advance(1);
        platform::RunLoop::main().runOnce();
    }
    // Looks at the selected tab, because the pages are pushed there. Null when that tab holds no
    // navigation controller.
    std::shared_ptr<ui::ViewController> top() {
        auto nav = std::dynamic_pointer_cast<ui::NavigationController>(tabs->selectedViewController());
        return nav ? nav->topViewController() : nullptr;
    }

    std::shared_ptr<TradeLogin> entry;
    std::shared_ptr<int> observer;
    std::vector<std::string> backs;
};

} // namespace

TEST_F(DailyNoticeTest, TheFirstLaunchOfADayListsTodaysSharesOverTheMainScreenAndTheLeftButtonCloses) {
    showMain();
    EXPECT_EQ(asked(), 1u);
    ASSERT_TRUE(popUp());
    EXPECT_EQ(popUp()->superview(), main->view());
    EXPECT_EQ(popUp()->tag(), NUV_MainNewStrockTit::kAlertTag);
    EXPECT_FALSE(popUp()->bAscend) << "closes by fading";
    EXPECT_EQ(backs, std::vector<std::string>{"NO"});

    const auto expected = todaysShares();
    // The list must not be empty, because front() is taken below.
    ASSERT_FALSE(expected.empty());
    std::vector<std::string> shown;
    for (const auto& item : list()->dataSource()) shown.push_back(Tav_UpxgAlertMiddleView::nameText(item));
    EXPECT_EQ(shown, expected);
    // Cuts the code off: 甲(700001) becomes 甲, the form in which the tip names a share.
    const std::string first = expected.front().substr(0, expected.front().find('('));
    EXPECT_EQ(NUV_SettingManager::shareInstance()->IPOStockInfoStr,
              expected.size() == 1 ? "今日新股：" + first + " 可申购"
                                   : "今日新股：" + first + "等" + std::to_string(expected.size()) + "只新股可申购");
    // This date is the mark that keeps the second check of the day, further down, from asking
    // again.
    EXPECT_EQ(NUV_SettingManager::shareInstance()->nwStockNoticeDate, kToday);

    const auto before = top();
    tap(NUV_AlertView::kLeftButtonTag);
    EXPECT_EQ(backs, (std::vector<std::string>{"NO", "YES"}));
    EXPECT_FALSE(popUp()->superview());
    EXPECT_EQ(top(), before) << "nothing pushed";

    // The same day's next check asks nothing.
    main->sendXGMessageAlert();
    // Waiting gives a request sent by mistake the time to arrive, so that the unchanged count
    // below means something.
    ASSERT_TRUE(advanceAndWaitForReplies());
    EXPECT_EQ(asked(), 1u);
}

TEST_F(DailyNoticeTest, OnlyTodaysRowsCountAndAFailedFileShowsItsMessage) {
    showMain();
    auto tit = main->newStrockTit;
    tit->alert->removeFromSuperview();
    // The pointer is dropped as well as the view, because the checks below take a null alert as
    // the sign that no new pop-up was made.
    tit->alert.reset();
    // An answer with no share of today's date shows nothing and keeps the tip.
    NUV_SettingManager::shareInstance()->IPOStockInfoStr = "昨日提示";
    auto reply = ReceiverData::create();
    auto res = NUV_newStockTitRes::create();
    res->code = "0";
    // The only row is dated the day before kToday, so the answer is a good one that holds nothing
    // for today.
    res->stockArr = std::vector<std::shared_ptr<NUV_newStockTitArr>>{row("旧股", "700001", "5", "20260301")};
    reply->data = res;
    // The answer is handed over directly, without a request, so the count of requests stays at 1.
    tit->URLDataReceiverDidFinish(reply);
    EXPECT_FALSE(tit->alert);

    // The failure code's message comes up as a notice; nothing else happens.
    station::installNewShareService(at(0), std::make_shared<station::SampleMarket>(at(0).options().seed),
                                    {.ipoCode = station::NewShareServiceOptions::IpoCode::Failure});
    // Emptying the mark allows a second check on the same day; with it in place nothing would be
    // asked and the failure would not be met.
    NUV_SettingManager::shareInstance()->nwStockNoticeDate = "";
    tit->checkNewStrock(main);
    ASSERT_TRUE(advanceAndWaitForReplies());
    // One request comes from the main screen's first appearance and one from the check just made.
    EXPECT_EQ(asked(), 2u);
    EXPECT_FALSE(tit->alert);
    bool noticeShown = false;
    std::function<void(ui::View&)> look = [&](ui::View& view) {
        if (auto label = dynamic_cast<ui::Label*>(&view); label && label->text() == "新股数据维护中")
            noticeShown = true;
        for (const auto& sub : view.subviews()) look(*sub);
    };
    // The search starts at the window and not at the main view, so the message is found wherever
    // it was put on screen.
    look(*window);
    EXPECT_TRUE(noticeShown);
    // The text set by the test is still there, so neither the old row nor the failure rewrote the
    // tip.
    EXPECT_EQ(NUV_SettingManager::shareInstance()->IPOStockInfoStr, "昨日提示");
}

TEST_F(DailyNoticeTest, TheListGrowsWithItsRowsAndShowsNameCodeAndPrice) {
    showMain();
    auto tit = main->newStrockTit;
    tit->alert->removeFromSuperview();
    struct Case {
        size_t rows;
        double height;
    };
    // A row takes 40, held between 85 and 250: 1 and 2 rows would need 40 and 80 and get 85, 4
    // rows get exactly 160, and 8 would need 320 but stop at 250.
    for (const Case& c : {Case{1, 85}, Case{2, 85}, Case{4, 160}, Case{8, 250}}) {
        SCOPED_TRACE(c.rows);
        tit->doNUV_newStockTitRes(rows(c.rows));
        platform::RunLoop::main().runOnce();
        ASSERT_TRUE(list());
        EXPECT_EQ(list()->frame().size, platform::Size(375 - 100, c.height));
        // The table holds the full number of rows even where the height is capped, as with 8 rows
        // in 250; the rest are reached by scrolling.
        EXPECT_EQ(list()->tableView()->numberOfRowsInSection(0), int64_t(c.rows));
        // Each pass puts a new pop-up on the same main view, so the last one is taken away first.
        tit->alert->removeFromSuperview();
    }
    // No shares give no tip at all, not an empty text. One share is named alone; several give the
    // first name and the total, so three rows read 新股1等3只.
    EXPECT_EQ(NUV_MainNewStrockTit::getIPOStockTipInfo({}), std::nullopt);
    EXPECT_EQ(NUV_MainNewStrockTit::getIPOStockTipInfo(rows(1)), "今日新股：新股1 可申购");
    EXPECT_EQ(NUV_MainNewStrockTit::getIPOStockTipInfo(rows(3)), "今日新股：新股1等3只新股可申购");

    // The first price is not a number and must come out as 0.00; the second has three decimals and
    // is rounded to two, 12.345 to 12.35.
    tit->doNUV_newStockTitRes({row("甲", "700001", "abc"), row("乙", "700002", "12.345")});
    platform::RunLoop::main().runOnce();
    auto table = list()->tableView();
    // The table makes its cells during layout, so it is laid out before they are asked for.
    table->layoutIfNeeded();
    auto first = std::dynamic_pointer_cast<Tav_UpxgAlertMiddleCell>(
        table->cellForRowAtIndexPath(platform::IndexPath::forRow(0, 0)));
    auto second = std::dynamic_pointer_cast<Tav_UpxgAlertMiddleCell>(
        table->cellForRowAtIndexPath(platform::IndexPath::forRow(1, 0)));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->nameLa->text(), "甲(700001)");
    EXPECT_EQ(first->priceLa->text(), "0.00元");
    EXPECT_EQ(second->priceLa->text(), "12.35元");
}

TEST_F(DailyNoticeTest, TheRightButtonLeadsThroughRegistrationAndTheTradeLoginToTheSubscriptionPage) {
    const std::string login = "trade/views/ptjy/login/login.html";
    const std::string subscription = "trade/views/ptjy/xgsg/xgsg.html";
    // No account (an empty number is none): registration first, with the notice told when it completes.
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    showMain();
    tap(NUV_AlertView::kRightButtonTag);
    auto registration = std::dynamic_pointer_cast<NUV_RegisterViewController>(top());
    ASSERT_TRUE(registration);
    EXPECT_TRUE(registration->hidesBottomBarWhenPushed());
    // The notice is the registration screen's delegate, held weakly, which is how it learns that
    // the account now exists.
    EXPECT_EQ(registration->registerDelegate.lock(), main->newStrockTit);
    EXPECT_EQ(backs, std::vector<std::string>{"NO"}) << "the promotion stays hidden";

    // Registered without a trade login: the login page with its two scripts, then the subscription page.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800138000");
    // Completion is reported by hand instead of filling in the screen. The account number is set
    // before it, so the notice finds an account when it goes on to the trade login.
    main->newStrockTit->registerViewControllerComplete();
    platform::RunLoop::main().runOnce();
    auto loginPage = std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(top());
    ASSERT_TRUE(loginPage);
    EXPECT_EQ(loginPage->fileName, login);
    EXPECT_EQ(loginPage->jsCommands_onLoad,
              (std::vector<std::string>{"jumpToView(\"\",\"\");", "removeLocalData('JUMP_PARAMS')"}));
    EXPECT_FALSE(loginPage->bShowRefreshItem);
    EXPECT_EQ(loginPage->tradeLoginDelegate.lock(), main->newStrockTit);
    // The login page's report back is also made by hand. The entry still says that no trade login
    // exists, and the subscription page must open all the same.
    main->newStrockTit->tradeLoginBackWith(false);
    platform::RunLoop::main().runOnce();
    auto page = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fileName, subscription);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());

    // With an account and a trade login the page comes at once.
    entry->loggedIn = true;
    // Raises a second pop-up directly, without a request, since today's check has already been
    // done.
    main->newStrockTit->doNUV_newStockTitRes(rows(1));
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    tap(NUV_AlertView::kRightButtonTag);
    auto direct = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top());
    ASSERT_TRUE(direct);
    // The earlier subscription page was on top before the tap, so the cast alone would succeed
    // even if nothing had been pushed. A different object proves a new page.
    EXPECT_NE(direct, page);
    EXPECT_EQ(direct->fileName, subscription);
}

TEST_F(DailyNoticeTest, ThePopUpWithThreeSharesDayAndNight) {
    platform::ScopedTextMeasurer pango{platform::TextMeasurer::makePango()};
    showMain();
    // The pop-up from the station's file is cleared away so that the one with the fixed rows
    // stands alone in the picture.
    popUp()->removeFromSuperview();
    for (const auto& [style, type, panel] : {std::tuple{"DAY", 0, 0xFFFFFFu}, std::tuple{"NIGHT", 1, 0x1A1D24u}}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        main->newStrockTit->doNUV_newStockTitRes(
            {row("联测科技", "688113", "34.56"), row("英集芯", "688209", "24.23"), row("德龙激光", "688170", "30.18")});
        // The second lets the slide finish, so the list is at its resting place when the picture
        // is taken.
        clock().advance(1);
        platform::RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-daily-new-shares"));
        // Three rows of 40 on the panel's colour, with ink in the first row's name.
        const platform::Rect rowsArea = list()->convertRectToView(list()->bounds(), window.get());
        // 3 × 40 = 120 lies between the limits of 85 and 250, so the rows fill the list exactly.
        EXPECT_EQ(rowsArea.size.height, 120);
        // Samples the middle of the first row, both across and down, where the bare panel must
        // show and not a text.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, rowsArea.midX(), rowsArea.minY() + 20),
                                      testsupport::hex(panel), 0.03));
        // Ink is counted as whatever differs from the panel's colour, so the same check works for
        // dark text by day and light text by night. The box is 80 by 20 and starts 20 in and 10
        // down, over the first name.
        EXPECT_GT(testsupport::count(
                      *shot, {rowsArea.minX() + 20, rowsArea.minY() + 10, 80, 20},
                      [&](const platform::Color& c) { return !testsupport::near(c, testsupport::hex(panel), 0.1); }),
                  30);
        // Takes the day pop-up away before the night one is built on the same view.
        popUp()->removeFromSuperview();
    }
}
