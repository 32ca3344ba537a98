// The register screen as a person sees it, day and night, at two widths: empty, filled with the countdown running,
// and in its verify-phone mode.
#include "account/NUV_RegisterViewController.h"
#include "account/PhoneCodeInput.h"

#include "platform/core/Bundle.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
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

class RegisterSnapshot : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        startStations({testsupport::serving({204})});
    }
    // The screen pushed over a root screen, built in the current skin.
    std::shared_ptr<NUV_RegisterViewController> open(int64_t backType) {
        auto root = ui::ViewController::create();
        show(root);
        auto screen = NUV_RegisterViewController::create();
        screen->backType = backType;
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        return screen;
    }
    // The colour at the middle of the view's left edge inset by a few points, in the window.
    Color sample(const Image& shot, const ui::View& view, double inset = 4) {
        const Rect r = view.convertRectToView(view.bounds(), nullptr);
        return testsupport::at(shot, r.origin.x + inset, r.origin.y + r.size.height / 2);
    }
};

} // namespace

TEST_F(RegisterSnapshot, EmptyFilledAndVerifyModeDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhone5()}) {
        ui::Screen::main().setProfile(profile);
        const int W = int(ui::Screen::main().bounds().size.width);
        for (const std::string style : {"DAY", "NIGHT"}) {
            SCOPED_TRACE(style + " " + std::to_string(W));
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
            NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
            auto screen = open(0);
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style + "-" + std::to_string(W) + "-empty"));
            // The disabled 登录 is a grey box apart from the page, its title readable on it (3:1 at least).
            auto& button = *screen->registerButton();
            EXPECT_FALSE(button.enabled());
            const Color disabledBack = sample(*shot, button);
            EXPECT_TRUE(testsupport::near(disabledBack,
                                          *UQ_SkinCollector::currentColor("Register_BackColor_registerButtNol"), 0.03));
            EXPECT_GE(testsupport::contrastRatio(button.currentTitleColor(), disabledBack), 3.0);
            const Rect frame = button.convertRectToView(button.bounds(), nullptr);
            const Color page = testsupport::at(*shot, frame.origin.x / 2, frame.origin.y + frame.size.height / 2);
            EXPECT_GE(testsupport::contrastRatio(disabledBack, page), 1.5) << "the box stands out from the page";
            EXPECT_FALSE(
                testsupport::near(disabledBack, *UQ_SkinCollector::currentColor("HangQing_FontColor_SegmentSel"), 0.1));
            // The get-code button's border at its left edge.
            EXPECT_TRUE(testsupport::near(sample(*shot, *screen->getCodeButton(), 0.25),
                                          *UQ_SkinCollector::currentColor("FSKLine_Color_SettingButton_Title"), 0.25));
            // The WeChat button's green.
            auto wechat = screen->wechatView()->viewWithTag(NUV_RegisterViewController::kWeChatTag);
            ASSERT_TRUE(wechat);
            EXPECT_GT(testsupport::count(*shot, wechat->convertRectToView(wechat->bounds(), nullptr),
                                         style == "DAY" ? testsupport::hex(0x2AAE67) : testsupport::hex(0x1F8A52),
                                         0.05),
                      100);

            screen->phoneRow()->textField->setText("13912345678");
            screen->codeRow()->textField->setText("123456");
            screen->keyBoardInputButtonChange();
            screen->countdown()->start();
            RunLoop::main().runOnce();
            shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style + "-" + std::to_string(W) + "-filled"));
            EXPECT_TRUE(testsupport::near(sample(*shot, *screen->registerButton()),
                                          *UQ_SkinCollector::currentColor("HangQing_FontColor_SegmentSel"), 0.03));
            EXPECT_TRUE(testsupport::near(sample(*shot, *screen->getCodeButton(), 6),
                                          *UQ_SkinCollector::currentColor("Regist_YZM_Button_Back_Color"), 0.03));
            screen->countdown()->stop();

            auto verify = open(NUV_RegisterViewController::kVerifyPhoneType);
            shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style + "-" + std::to_string(W) + "-verify"));
            EXPECT_FALSE(verify->wechatView());
            window->setHidden(true);
        }
    }
}
