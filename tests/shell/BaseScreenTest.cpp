/*
 * Exercises the behaviour that the app's screens share, on two families of recording test screens:
 * the framework's (Screen and its relatives) and the broker's (TavScreen and its relatives).
 * Screens are shown in a test window, fed requests, replies, notifications and alert shortcuts,
 * and then judged by what their rec member collected and by what the window holds. Much of the
 * state is global: the skin, the alert flag, the recorded watch-list change and the connection
 * list. The order of steps within a test therefore matters, for instance setting the delegate's
 * window before a screen outside any window asks for an alert.
 */
#include "ShellScreens.h"

#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_BaseDataControl.h"
#include "net/NUV_BaseReq.h"
#include "net/NUV_DeleteZiXuanRes.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "quote_protocol/binary/NUV_GGTTrdsesRes.h"
#include "shell/NUV_BaseNavigationController.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "watchlist/UQ_ZiXuanSynchronouManager.h"
#include "widgets/HOLV_AlertView.h"

#include <gtest/gtest.h>

#include <functional>

using namespace shelltest;
using platform::Rect;
namespace ui = platform::ui;

namespace {

// Adds an application delegate to the screen fixture, along with helpers that find and tap alerts,
// build replies and record watch-list changes without sending them.
class BaseScreenTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        useAppResources();
        // Kept in a member so that a test can later give the same delegate a main window or a
        // router, which is where screens find them.
        app = std::make_shared<AppDelegate>();
        ui::Application::shared()->setDelegate(app);
    }
    // The alert a shortcut put on the window, if any.
    std::shared_ptr<HOLV_AlertView> alertOnScreen() const {
        // Null until a test has shown a screen, so asking early means no alert rather than a
        // crash.
        if (!window) return nullptr;
        for (const auto& v : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<HOLV_AlertView>(v)) return alert;
        return nullptr;
    }
    // Presses a button by its tag, sending the touch-up event directly. A missing button fails the
    // test, but the ASSERT leaves only this helper, so the caller runs on to its next line.
    static void tap(const std::shared_ptr<ui::View>& alert, int64_t tag) {
        auto button = std::dynamic_pointer_cast<ui::Button>(alert->viewWithTag(tag));
        ASSERT_TRUE(button);
        button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    }
    // Builds a reply by hand, as if a station had answered. The function pair tells the screen
    // what it answers: in these tests 5/6 is a watch-list add and 5/7 a delete. The tag ties it to
    // one request, and the default 0 ties it to none.
    static std::shared_ptr<ReceiverData> reply(int16_t mainFun, int16_t slaveFun,
                                               std::shared_ptr<platform::Object> data = nullptr, int64_t tag = 0) {
        auto r = ReceiverData::create();
        r->mainFun = mainFun;
        r->slaveFun = slaveFun;
        r->data = std::move(data);
        r->responseTag = tag;
        return r;
    }
    // A signed-in user with a synchronisation identity, whose changes go up to the cloud.
    static void signIn() {
        NUV_SupportFunManager::shareInstance()->bSupportZXStockAutoSync = true;
        NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    }
    // Records one watch-list change for undo and answers the tag its request carries; the request is not sent.
    static int64_t recordedChange(bool add, const std::string& code, int64_t market) {
        // Takes the place of the screen as the sender and just keeps the request. It lives on the
        // stack, so this relies on the request being handed over before the call below returns.
        struct Keep : NUV_RequestWithBaseReq {
            std::shared_ptr<NUV_BaseReq> request;
            void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& r) override { request = r; }
        } keep;
        UQ_ZiXuanSynchronouManager::ziXuanSynchronousWithOpeType(add, code, market, &keep);
        // 0 means that no request was made, so a caller has to rule it out before using the tag.
        return keep.request ? keep.request->reqTag : 0;
    }
    // Works for add and delete replies alike, since both carry errCode and errMsg. Passing nullopt
    // gives a reply that lacks the field, which is different from an empty text.
    template <class Reply>
    static std::shared_ptr<Reply> cloudReply(std::optional<std::string> code, std::optional<std::string> message) {
        auto r = Reply::create();
        r->errCode = std::move(code);
        r->errMsg = std::move(message);
        return r;
    }

    std::shared_ptr<AppDelegate> app;
};

} // namespace

TEST_F(BaseScreenTest, EveryLoadedScreenRebuildsOnEachSwitchAndOnlyTheFirstBuildSeesTheFlag) {
    auto first = Screen::create();
    auto second = IndicesScreen::create();
    auto unloaded = Screen::create();
    auto broker = TavScreen::create();
    first->loadViewIfNeeded();
    second->loadViewIfNeeded();
    broker->loadViewIfNeeded();
    auto& center = platform::NotificationCenter::defaultCenter();
    center.post("Notification_SettingSkin");
    center.post("Notification_SettingLanguage");
    // One entry per build: true from loading the view, then false for the skin switch and false
    // for the language switch.
    for (auto* rec : {&first->rec, &second->rec}) EXPECT_EQ(rec->builds, (std::vector<bool>{true, false, false}));
    // The broker's family builds its own views: only the switches reach createView.
    EXPECT_EQ(broker->rec.builds, (std::vector<bool>{false, false}));
    // A screen whose view was never loaded ignores both switches, so a notification doesn't force
    // its view into being.
    EXPECT_TRUE(unloaded->rec.builds.empty());
}

TEST_F(BaseScreenTest, TheTwinsDifferences) {
    // Both style settings are fixed before the table is built, because the expected colours in it
    // are computed at that moment.
    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
    NUV_Skin::setSkinType(0);
    // One observable behaviour, reduced to a string so that unlike things fit one table, with the
    // result expected from each family.
    struct Aspect {
        const char* name;
        std::function<std::string(const std::shared_ptr<BaseScreen>&)> observe;
        std::string framework, broker;
    };
    // Each aspect is observed on a fresh screen of each family, pushed over a root in the app's navigation.
    auto push = [this](const std::shared_ptr<BaseScreen>& screen) {
        show<NUV_BaseNavigationController>(Screen::create());
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
    };
    // Writes a colour as decimal channels, so 0x111318 becomes "17,19,24". Adding 0.5 before the
    // cast rounds to the nearest value; otherwise 16.99 would be cut to 16. A view without a
    // background gives "none".
    auto hex = [](const std::optional<platform::Color>& c) {
        return c ? std::to_string(int(c->red * 255 + 0.5)) + "," + std::to_string(int(c->green * 255 + 0.5)) + "," +
                       std::to_string(int(c->blue * 255 + 0.5))
                 : std::string("none");
    };
    const std::vector<Aspect> aspects = {
        {"background after a style switch",
         [&](const std::shared_ptr<BaseScreen>& s) {
             push(s);
             // The switch comes after the screen is on show, so the framework's screen has to
             // recolour an existing view. The broker's keeps to the NUV_Skin colour, which this
             // call leaves alone.
             UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("NIGHT");
             auto seen = hex(s->view()->backgroundColor());
             // Back to the starting style, or the next screen observed would begin in the night
             // style.
             UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("DAY");
             return seen;
         },
         hex(testsupport::hex(0x111318)), hex(NUV_Skin::color("General_View_BG_Color"))},
        {"bar shadow",
         [&](const std::shared_ptr<BaseScreen>& s) {
             push(s);
             auto shadow = navigation->navigationBar()->shadowImage();
             // Three cases: no image leaves the platform's own line in place, a zero-width image
             // hides the line, and anything else is a drawn shadow.
             return std::string(!shadow ? "platform default" : shadow->size().width == 0 ? "none" : "image");
         },
         "none", "platform default"},
        {"back item on a second appearance",
         [&](const std::shared_ptr<BaseScreen>& s) {
             push(s);
             auto before = s->navigationItem()->leftBarButtonItem();
             // Covering the screen and popping back makes it appear a second time. Comparing the
             // two pointers then shows whether the back item was made anew or kept.
             navigation->pushViewController(Screen::create(), false);
             navigation->popViewControllerAnimated(false);
             auto after = s->navigationItem()->leftBarButtonItem();
             return std::string(!after ? "none" : after == before ? "same" : "new");
         },
         "new", "same"},
        {"left item of a root",
         [&](const std::shared_ptr<BaseScreen>& s) {
             // Set before the screen is shown as the root, so what is left afterwards shows
             // whether appearing wiped an item the screen had set for itself.
             auto own = ui::BarButtonItem::fixedSpace(10);
             s->navigationItem()->setLeftBarButtonItem(own);
             show<NUV_BaseNavigationController>(s);
             return std::string(s->navigationItem()->leftBarButtonItem() == own ? "kept" : "cleared");
         },
         "cleared", "kept"},
        {"first build",
         [&](const std::shared_ptr<BaseScreen>& s) {
             s->loadViewIfNeeded();
             // The base type has no rec, so the cast picks the family that the screen belongs to.
             auto* rec = dynamic_cast<Screen*>(s.get()) ? &dynamic_cast<Screen*>(s.get())->rec
                                                        : &dynamic_cast<TavScreen*>(s.get())->rec;
             // The broker's count is 0 because loading its view doesn't go through createView;
             // only later switches do.
             return std::to_string(rec->builds.size());
         },
         "1", "0"},
        {"watch-list upload",
         [&](const std::shared_ptr<BaseScreen>& s) {
             s->ziXuanSynchronousLoadAllFavors();
             return std::to_string(NUV_ConnectionManager::connection()->connectionArray().size());
         },
         "0", "0"},
    };
    // Each observation gets a new screen, so nothing set on one screen carries over to the next
    // row.
    for (const auto& a : aspects) {
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.observe(Screen::create()), a.framework);
        EXPECT_EQ(a.observe(TavScreen::create()), a.broker);
    }
    // A listed name gives the framework's screen its items and the broker's none.
    auto list = StockListScreen::create();
    push(list);
    EXPECT_EQ(list->navigationItem()->rightBarButtonItems().size(), 2u);
    auto brokerList = TavStockListScreen::create();
    push(brokerList);
    EXPECT_TRUE(brokerList->navigationItem()->rightBarButtonItems().empty());
}

TEST_F(BaseScreenTest, RequestsReachTheStationAndTheReplyLandsWithTheIndicatorStopped) {
    startStations({testsupport::serving({202}, "行情")});
    auto screen = LandscapeDetailScreen::create();
    show(screen);
    auto hud = screen->hud();
    ASSERT_TRUE(hud);
    // A reference to the live list, so the later checks see requests come and go without fetching
    // it again.
    auto& pending = NUV_ConnectionManager::connection()->connectionArray();

    // No request: nothing at all.
    screen->requestWithBaseReq(nullptr);
    EXPECT_FALSE(hud->isAnimating());
    EXPECT_TRUE(pending.empty());

    // Function 0: the indicator starts, nothing is sent.
    screen->requestWithBaseReq(NUV_BaseReq::create());
    EXPECT_TRUE(hud->isAnimating());
    // Last among the subviews means drawn on top, so a running indicator covers the content. Once
    // stopped it goes to the front of the list, which is beneath everything else.
    EXPECT_EQ(screen->view()->subviews().back(), hud);
    EXPECT_TRUE(pending.empty());
    screen->stopActivity();

    NUV_BaseDataControl::sendGGTTrdsesReq(33, screen.get());
    EXPECT_TRUE(hud->isAnimating());
    EXPECT_EQ(pending.size(), 1u);
    ASSERT_TRUE(advanceAndWaitForReplies());
    ASSERT_EQ(screen->rec.finished.size(), 1u);
    // The screen keeps the very reply object that its finish handler was given, not a copy.
    EXPECT_EQ(screen->receiverData, screen->rec.finished[0]);
    EXPECT_TRUE(screen->receiverData->dataAs<NUV_GGTTrdsesRes>());
    EXPECT_FALSE(hud->isAnimating());
    EXPECT_EQ(screen->view()->subviews().front(), hud);

    // Cancelled: no reply follows.
    NUV_BaseDataControl::sendGGTTrdsesReq(33, screen.get());
    screen->cancelRequest();
    EXPECT_TRUE(pending.empty());
    EXPECT_FALSE(hud->isAnimating());
    // Gives a stray reply time to arrive. The result isn't checked, because here no reply is the
    // wanted outcome; the unchanged count of 1 is the proof.
    advanceAndWaitForReplies(1);
    EXPECT_EQ(screen->rec.finished.size(), 1u);
}

TEST_F(BaseScreenTest, TheIndicatorExistsOnlyOnTheFourNamedScreens) {
    struct Case {
        const char* screen;
        std::function<std::shared_ptr<Screen>()> make;
        bool indicator;
    };
    // The subclass row matters most: a screen derived from the registration screen gets no
    // indicator, so the choice goes by the exact class and isn't inherited. A new subclass that
    // needs one has to be named itself.
    const std::vector<Case> cases = {
        {"landscape detail", [] { return LandscapeDetailScreen::create(); }, true},
        {"registration", [] { return RegisterScreen::create(); }, true},
        {"watch-list editor", [] { return ZiXuanEditorScreen::create(); }, true},
        {"price-alert chat", [] { return AlertChatScreen::create(); }, true},
        {"pushed-message detail", [] { return MessageDetailScreen::create(); }, false},
        {"subclass of registration", [] { return RegisterSubScreen::create(); }, false},
        {"stock detail", [] { return StockDetailScreen::create(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        auto screen = c.make();
        screen->loadViewIfNeeded();
        EXPECT_EQ(bool(screen->hud()), c.indicator);
        if (c.indicator) {
            EXPECT_EQ(screen->hud()->superview(), screen->view());
            // The indicator spans the whole view, not just a spot in its middle.
            EXPECT_EQ(screen->hud()->frame(), screen->view()->bounds());
        }
    }
}

TEST_F(BaseScreenTest, OneShortcutAlertAtATimeAcrossScreens) {
    auto first = Screen::create();
    show(first);
    // The second screen's view is loaded but sits in no window, so its shortcuts depend on the
    // delegate's window.
    app->mainWindow = window;
    auto other = TavScreen::create();
    other->loadViewIfNeeded();

    first->showAlertView(std::string("标题"), std::string("内容"), nullptr, 0, std::string("取消"), std::string("确定"),
                         7);
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), 7);
    EXPECT_TRUE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
    // With alert 7 up, the requests tagged 8 and 9 are dropped, whichever screen makes them. They
    // aren't queued either: after alert 7 goes, the next one to appear is 10.
    other->showErrorAlertView(std::string("错误"), std::string("内容"), nullptr, 0, std::nullopt, std::nullopt, 8);
    first->showSuccessAlertView(std::nullopt, std::string("内容"), nullptr, 0, std::nullopt, std::nullopt, 9);
    size_t alerts = 0;
    for (const auto& v : window->subviews()) alerts += bool(std::dynamic_pointer_cast<HOLV_AlertView>(v));
    EXPECT_EQ(alerts, 1u);

    // Taken away without a button: the next shortcut shows again.
    alert->removeFromSuperview();
    // The flag falls when the alert leaves the window, not when a button is pressed; otherwise an
    // alert removed by other code would block all later ones.
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
    other->showWarningAlertView(std::string("提示"), std::string("内容"), nullptr, 0, std::nullopt, std::nullopt, 10);
    ASSERT_TRUE(alertOnScreen());
    EXPECT_EQ(alertOnScreen()->tag(), 10);
}

TEST_F(BaseScreenTest, ThePlainAlertCentresItsMessageAndTheIconAlertsHonourTheAlignment) {
    using Show = void (BaseScreen::*)(const std::optional<std::string>&, const std::optional<std::string>&,
                                      const std::shared_ptr<NUV_AlertViewDelegate>&, int64_t,
                                      const std::optional<std::string>&, const std::optional<std::string>&, int32_t);
    struct Case {
        const char* shortcut;
        Show show;
        platform::TextAlignment shown;
    };
    // Every row passes alignment 2. The icon alerts turn it into right alignment, while the plain
    // alert ignores it and stays centred.
    const Case cases[] = {
        {"plain", &BaseScreen::showAlertView, platform::TextAlignment::Center},
        {"warning", &BaseScreen::showWarningAlertView, platform::TextAlignment::Right},
        {"success", &BaseScreen::showSuccessAlertView, platform::TextAlignment::Right},
    };
    auto screen = Screen::create();
    show(screen);
    app->mainWindow = window;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shortcut);
        (screen.get()->*c.show)(std::string("标题"), std::string("一行内容"), nullptr, 2, std::nullopt, std::nullopt,
                                1);
        auto alert = alertOnScreen();
        ASSERT_TRUE(alert);
        auto message = findLabel(alert, "一行内容");
        ASSERT_TRUE(message);
        EXPECT_EQ(message->textAlignment(), c.shown);
        // Closing the alert and letting its animation run out clears the shared flag. Without both
        // steps the next row's shortcut would be dropped.
        tap(alert, NUV_AlertView::kSingleButtonTag);
        clock().advance(1);
    }
}

TEST_F(BaseScreenTest, WithoutAWindowAShortcutShowsNothingAndBlocksNothing) {
    auto screen = Screen::create();
    screen->loadViewIfNeeded();
    screen->showAlertView(std::string("标题"), std::string("内容"), nullptr, 0, std::nullopt, std::nullopt, 1);
    // Had the flag been raised with nothing on screen, no button could ever lower it and every
    // later shortcut would be refused.
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);
    // The application delegate's window serves once there is one.
    show(Screen::create());
    app->mainWindow = window;
    // The asking screen is still outside any window; the alert appears because the delegate now
    // offers one.
    screen->showAlertView(std::string("标题"), std::string("内容"), nullptr, 0, std::nullopt, std::nullopt, 2);
    ASSERT_TRUE(alertOnScreen());
    EXPECT_EQ(alertOnScreen()->tag(), 2);
}

TEST_F(BaseScreenTest, WithoutButtonTextsOneOKButtonReportsCancelToTheScreen) {
    auto screen = Screen::create();
    show(screen);
    app->mainWindow = window;
    // Another delegate is not used: the screen hears the alert.
    auto stranger = std::make_shared<NUV_AlertViewDelegate>();
    screen->showConfirmAlertView(std::string("确认"), std::string("内容"), stranger, 0, std::nullopt, std::nullopt, 3);
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    auto ok = std::dynamic_pointer_cast<ui::Button>(alert->viewWithTag(NUV_AlertView::kSingleButtonTag));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->titleForState(ui::ControlStateNormal), NUV_LocalizedText("nuv_OK"));
    // With both texts missing there is a single button under its own tag, so looking up the right
    // button finds nothing.
    EXPECT_FALSE(alert->viewWithTag(NUV_AlertView::kRightButtonTag));
    tap(alert, NUV_AlertView::kSingleButtonTag);
    // A lone OK button counts as a cancel, so a screen can't take the OK callback as the sign that
    // such an alert was closed.
    EXPECT_EQ(screen->rec.alertCancels, 1);
    clock().advance(1); // the alert animates out, then leaves the window
    EXPECT_FALSE(alertOnScreen());
    EXPECT_FALSE(NUV_SupportFunManager::shareInstance()->bAlertViewShow);

    // Two texts: the right button reports OK.
    screen->showAlertView(std::nullopt, std::string("内容"), nullptr, 0, std::string("取消"), std::string("好"), 4);
    alert = alertOnScreen();
    ASSERT_TRUE(alert);
    tap(alert, NUV_AlertView::kRightButtonTag);
    EXPECT_EQ(screen->rec.alertOKs, 1);
}

TEST_F(BaseScreenTest, ARefusedCloudChangeIsUndoneAndItsMessageShown) {
    startStations({testsupport::serving({204}, "用户")});
    auto screen = Screen::create();
    show(screen);
    // Without the login cookie the cloud refuses the add with its message.
    signIn();
    // Goes the whole way: the change is recorded, sent to the station, refused, undone and
    // reported to the user.
    screen->ziXuanSynchronousWithOpeType(true, "600000", 2);
    ASSERT_TRUE(advanceAndWaitForReplies());
    // A refusal arrives as a finished reply with a code other than "0", not as a failure, so the
    // finish handler has to look at the code.
    ASSERT_EQ(screen->rec.finished.size(), 1u);
    auto refusal = screen->rec.finished[0]->dataAs<NUV_AddZiXuanRes>();
    ASSERT_TRUE(refusal);
    ASSERT_TRUE(refusal->errMsg);
    EXPECT_EQ(refusal->errCode, std::optional<std::string>("1"));
    EXPECT_EQ(screen->rec.restores, 1);
    EXPECT_TRUE(findLabel(window, *refusal->errMsg));
    // The message is a passing one that leaves by itself; 3.5 seconds is enough for it to be gone.
    clock().advance(3.5);
    EXPECT_FALSE(findLabel(window, *refusal->errMsg));
}

TEST_F(BaseScreenTest, WhichRepliesUndoTheLastWatchListChange) {
    // One reply handed straight to a screen, with the number of undos and whether a message should
    // be on show afterwards.
    struct Case {
        const char* reply;
        std::function<void(Screen&)> deliver;
        int restores;
        bool toast;
    };
    // These wrap a ready-made reply into a delivery step, one for the finish path and one for the
    // failure path. The reply is captured by value, so it lives as long as the table.
    auto finish = [](std::shared_ptr<ReceiverData> r) { return [r](Screen& s) { s.URLDataReceiverDidFinish(r); }; };
    auto fail = [](std::shared_ptr<ReceiverData> r) {
        return [r](Screen& s) { s.URLDataReceiverFail(r, std::nullopt); };
    };
    signIn();
    const int64_t older = recordedChange(true, "000001", 1);
    // The order counts: recording the second change makes it the one that can be undone, and the
    // first tag goes stale. The same tag then undoes in row after row, so neither an accepted
    // reply nor an undo retires it.
    const int64_t last = recordedChange(false, "600000", 2);
    ASSERT_NE(last, 0);
    ASSERT_NE(older, last);
    // Undo and message are decided separately. An add refused with "9" and a matching tag does
    // both; the same refusal with tag 0, or one with the older tag, shows its message but undoes
    // nothing. A missing code counts as a refusal, a refusal without a message undoes silently,
    // and failures undo but show no text.
    const std::vector<Case> cases = {
        {"add accepted", finish(reply(5, 6, cloudReply<NUV_AddZiXuanRes>("0", "成功"), last)), 0, false},
        {"add refused", finish(reply(5, 6, cloudReply<NUV_AddZiXuanRes>("9", "已满"), last)), 1, true},
        {"delete refused", finish(reply(5, 7, cloudReply<NUV_DeleteZiXuanRes>("2", "失败"), last)), 1, true},
        {"delete without a code", finish(reply(5, 7, cloudReply<NUV_DeleteZiXuanRes>(std::nullopt, "无码"), last)), 1,
         true},
        {"add refused without a message", finish(reply(5, 6, cloudReply<NUV_AddZiXuanRes>("3", std::nullopt), last)), 1,
         false},
        {"failed add", fail(reply(5, 6, nullptr, last)), 1, false},
        {"failed delete", fail(reply(5, 7, nullptr, last)), 1, false},
        {"delete with an error", [=](Screen& s) { s.URLDataReceiverDidFinishButError(reply(5, 7, nullptr, last)); }, 1,
         false},
        // Only the answer to the recorded change undoes it.
        {"whole-list add refused", finish(reply(5, 6, cloudReply<NUV_AddZiXuanRes>("9", "已满"))), 0, true},
        {"whole-list add failed", fail(reply(5, 6)), 0, false},
        {"older change refused", finish(reply(5, 6, cloudReply<NUV_AddZiXuanRes>("2", "失败"), older)), 0, true},
        {"older change failed", fail(reply(5, 6, nullptr, older)), 0, false},
        {"failed select", [](Screen& s) { s.URLDataReceiverFail(reply(5, 4), std::nullopt); }, 0, false},
        {"failed quote", [](Screen& s) { s.URLDataReceiverFail(reply(1, 22), std::nullopt); }, 0, false},
        {"quote with an error", [](Screen& s) { s.URLDataReceiverDidFinishButError(reply(1, 6)); }, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        // A new screen per row starts its undo count at 0, so each row states its own number
        // rather than a running total.
        auto screen = Screen::create();
        show(screen);
        c.deliver(*screen);
        EXPECT_EQ(screen->rec.restores, c.restores);
        bool toast = false;
        // Any of the refusal texts used in the table counts as the message being shown.
        for (const char* text : {"已满", "失败", "无码"}) toast = toast || findLabel(window, text);
        EXPECT_EQ(toast, c.toast);
    }
}

TEST_F(BaseScreenTest, SendDataGoesToTheRouterOnlyWhenThereIsOneThatTakesIt) {
    auto early = Screen::create(); // made before the main controller exists
    app->router = std::make_shared<Router>();
    auto later = TavScreen::create();
    platform::Value data("YES");
    // A screen looks for the router when it is made, so one created too early sends nowhere even
    // though a router exists by now.
    early->sendData(data, 14, 7);
    EXPECT_TRUE(app->router->messages.empty());
    later->sendData(data, 14, 7);
    ASSERT_EQ(app->router->messages.size(), 1u);
    EXPECT_EQ(app->router->messages[0].data, data);
    EXPECT_EQ(app->router->messages[0].msgID, 14);
    EXPECT_EQ(app->router->messages[0].frameViewType, 7);
    // The router is asked whether it takes the message before each send, so turning this off stops
    // delivery to a screen that has already used it. The count stays at 1.
    app->router->responds = false;
    later->sendData(data, 15, 7);
    EXPECT_EQ(app->router->messages.size(), 1u);
    // The router goes with the main controller.
    app->router.reset();
    // With the router reset there are no messages left to read, so the check is simply that the
    // call returns.
    later->sendData(data, 16, 7);
}

TEST_F(BaseScreenTest, ScreensArePortraitAndAppearanceClearsTheHiddenBarFlag) {
    auto screen = Screen::create();
    // Set before the screen appears, so that finding it false afterwards shows that appearing
    // cleared it.
    screen->hidenNavigationBar = true;
    show(screen);
    EXPECT_FALSE(screen->hidenNavigationBar);
    EXPECT_FALSE(screen->shouldAutorotate());
    // The mask holds portrait alone, in line with the refusal to rotate and the preferred
    // orientation; the three answers have to agree.
    EXPECT_EQ(screen->supportedInterfaceOrientations(), unsigned(ui::InterfaceOrientationMaskPortrait));
    EXPECT_EQ(screen->preferredInterfaceOrientationForPresentation(), ui::InterfaceOrientation::Portrait);
}
