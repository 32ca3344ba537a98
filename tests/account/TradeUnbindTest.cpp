/*
 * Walks the unbind screen from its button through the confirmation alert to the account service
 * and back. The fixture starts a local station, puts the app id and account into the shared
 * settings and shows a navigation stack; the helpers open the screen, press alert buttons and wait
 * for replies. Sign-in must come before opening the screen if the service is to accept the change.
 * Other tests sample a rendered picture in both skins and create two further screens by class
 * name.
 */
#include "account/NUV_RegisterViewController.h"
#include "account/TavTradeUnbindViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/RegisterLogin.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class TradeUnbindTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        // This id becomes the last part of the update request's path, which the first test looks
        // up as captured on the station.
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        startStations({testsupport::serving({204})});
        show(ui::ViewController::create());
    }
    // A user signed in through the register screen, with a bound fund account.
    void signIn() {
        auto registration = NUV_RegisterViewController::create();
        navigation->pushViewController(registration, false);
        RunLoop::main().runOnce();
        ASSERT_TRUE(testsupport::loginOnRegisterScreen(*registration));
        // A successful login takes the register screen off the stack again, leaving the root
        // controller alone.
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
    }
    std::shared_ptr<TavTradeUnbindViewController> open() {
        auto settings = NUV_SettingManager::shareInstance();
        // Name and account are set before the screen is made, because its labels show them once it
        // is open.
        settings->realName = "张三";
        settings->sFundId = "1234567890";
        auto screen = std::dynamic_pointer_cast<TavTradeUnbindViewController>(
            ClassRegistry::create("TavTradeUnbindViewController"));
        // An ASSERT returns without a value and cannot be used in a function that returns a
        // pointer. Callers therefore check the result again before using it.
        EXPECT_TRUE(screen);
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        return screen;
    }
    // Looks at the window's direct subviews and returns the first alert view, or null when none is
    // up.
    std::shared_ptr<NUV_AlertView> alert() const {
        for (const auto& v : window->subviews())
            if (auto a = std::dynamic_pointer_cast<NUV_AlertView>(v)) return a;
        return nullptr;
    }
    void tapAlert(int64_t buttonTag) {
        auto a = alert();
        ASSERT_TRUE(a);
        auto button = std::dynamic_pointer_cast<ui::Button>(a->viewWithTag(buttonTag));
        ASSERT_TRUE(button) << buttonTag;
        // Calls the alert's own handler instead of sending a touch, so the button's position on
        // the screen plays no part.
        a->buttonAction(*button);
        // One second on the test clock, then a turn of the loop, so timed and queued work of the
        // closing alert is done before the caller looks again.
        clock().advance(1);
        RunLoop::main().runOnce();
    }
    // Takes the path up to the service's reply: screen button, confirmation alert, its right
    // button, then the wait. Whether the service accepted or refused is left for the caller to
    // check.
    void confirm(TavTradeUnbindViewController& screen) {
        ASSERT_TRUE(ui::drive::tap(*screen.clickButton.lock()));
        ASSERT_TRUE(alert());
        EXPECT_EQ(alert()->tag(), TavTradeUnbindViewController::kConfirmAlertTag);
        tapAlert(NUV_AlertView::kRightButtonTag);
        ASSERT_TRUE(testsupport::waitForAccountReplies());
        // A further turn of the main loop after the replies, so the screen has handled its answer
        // when confirm returns.
        RunLoop::main().runOnce();
    }
};

} // namespace

TEST_F(TradeUnbindTest, UnbindingSendsMinusOneClearsTheAccountAndClosesAfterItsAlert) {
    signIn();
    auto screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), std::optional<std::string>("已绑定账号"));
    EXPECT_EQ(screen->accountNameLabel.lock()->text(), "张三");
    EXPECT_EQ(screen->fundNumberLabel.lock()->text(), "1234567890");
    // Drops the requests made while signing in, so the count below covers the unbinding alone.
    at(0).clearCaptured();
    confirm(*screen);
    const auto sent = at(0).capturedRequests("/api/auth/user/info/update/app1/");
    ASSERT_EQ(sent.size(), 1u);
    auto body = json::parse(sent[0].body).value();
    // Unbinding is an ordinary user update in which the account number is the string "-1", not a
    // number and not an empty text.
    EXPECT_EQ(body["user_bacc"], Value("-1"));
    EXPECT_EQ(body["user_id"], Value(NUV_SettingManager::shareInstance()->sUserId));
    EXPECT_EQ(body["nick_name"], Value(""));
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sFundId, "");
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->tag(), TavTradeUnbindViewController::kDoneAlertTag);
    // The screen stays until the second alert is answered. Closing it on the reply would take it
    // away while that alert is still up.
    EXPECT_EQ(navigation->topViewController(), screen);
    tapAlert(NUV_AlertView::kSingleButtonTag);
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(TradeUnbindTest, ARefusalKeepsTheAccountAndTheScreenAndCancelCloses) {
    // Nobody signed in: the service knows no such user.
    auto screen = open();
    ASSERT_TRUE(screen);
    confirm(*screen);
    // The number put there by open() survives, so the local account is cleared on acceptance and
    // not when the request is sent.
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sFundId, "1234567890");
    EXPECT_EQ(navigation->topViewController(), screen);
    // After a refusal the confirmation alert is gone and no completion alert takes its place.
    EXPECT_FALSE(alert());

    ASSERT_TRUE(ui::drive::tap(*screen->clickButton.lock()));
    // The left button leaves the screen itself, not just the alert.
    tapAlert(NUV_AlertView::kLeftButtonTag);
    EXPECT_NE(navigation->topViewController(), screen);
}

TEST_F(TradeUnbindTest, SnapshotDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        // Two skin systems are in use and both have to be switched, one by name and one by number
        // (DAY is 0, NIGHT is 1). This happens before open(), so the screen is built in the right
        // colours.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        auto screen = open();
        ASSERT_TRUE(screen);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        auto button = screen->clickButton.lock();
        // Converting to a null view gives window coordinates, which match the snapshot because
        // that is taken of the whole window.
        const Rect r = button->convertRectToView(button->bounds(), nullptr);
        // Eight points in from the corner the sample hits the button's fill and not its title.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, r.origin.x + 8, r.origin.y + 8),
                                      *UQ_SkinCollector::currentColor("HangQing_FontColor_SegmentSel"), 0.03));
        // Back to the root, so the second style does not stack its screen on the first.
        navigation->popToRootViewControllerAnimated(false);
    }
}

// Needs no fixture: the screens are made without a window or a station, and asking for the view is
// enough to build it.
TEST(AccountScreens, TheEmptyBindAndRegisterScreensAreMadeByClassName) {
    for (const char* name : {"TavTradeBindViewController", "TavRegisterViewController"}) {
        auto screen = std::dynamic_pointer_cast<ui::ViewController>(ClassRegistry::create(name));
        ASSERT_TRUE(screen) << name;
        EXPECT_EQ(screen->className(), std::string(name));
        EXPECT_TRUE(screen->view());
    }
}
