// The change-phone screen as a person sees it, day and night: registration with the WeChat band (type 1), empty,
// then filled with the countdown running.
#include "account/PhoneCodeInput.h"
#include "account/TavChangePhoneViewController.h"

#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_imgLabelTextField.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class ChangePhoneSnapshot : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        startStations({testsupport::serving({204})});
    }
    // The colour a few points inside the view's left edge, at its middle, in the window.
    static Color sample(const Image& shot, const ui::View& view, double inset) {
        const Rect r = view.convertRectToView(view.bounds(), nullptr);
        return testsupport::at(shot, r.origin.x + inset, r.origin.y + r.size.height / 2);
    }
};

} // namespace

TEST_F(ChangePhoneSnapshot, RegisterTypeEmptyAndCountingDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        show(ui::ViewController::create());
        auto screen = TavChangePhoneViewController::create();
        screen->controllerType = 1;
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "change-phone-" + style + "-empty"));
        EXPECT_TRUE(testsupport::near(sample(*shot, *screen->loginButton(), 4),
                                      *NUV_Skin::color("Register_BackColor_registerButtNol"), 0.03));
        EXPECT_TRUE(testsupport::near(sample(*shot, *screen->getCodeButton(), 0.25),
                                      *NUV_Skin::color("Register_Color_MarkImg"), 0.25));
        auto wechat = screen->wechatView()->viewWithTag(TavChangePhoneViewController::kWeChatTag);
        ASSERT_TRUE(wechat);
        EXPECT_GT(testsupport::count(*shot, wechat->convertRectToView(wechat->bounds(), nullptr),
                                     style == "DAY" ? testsupport::hex(0x2AAE67) : testsupport::hex(0x1F8A52), 0.05),
                  100);

        screen->phoneRow()->textField->setText("13912345678");
        screen->codeRow()->textField->setText("123456");
        screen->keyBoardInputButtonChange();
        screen->countdown()->start();
        RunLoop::main().runOnce();
        shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "change-phone-" + style + "-counting"));
        EXPECT_TRUE(testsupport::near(sample(*shot, *screen->loginButton(), 4),
                                      *NUV_Skin::color("Register_BackColor_registerButt"), 0.03));
        EXPECT_TRUE(testsupport::near(sample(*shot, *screen->getCodeButton(), 2),
                                      *NUV_Skin::color("Register_FontColor_YSZCButt_SelectBackgroud"), 0.03));
        screen->countdown()->stop();
        window->setHidden(true);
    }
}
