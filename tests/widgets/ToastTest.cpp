#include "shell/language/NUV_LanguageManager.h"
#include "widgets/NUV_iToast.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceRotation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/NUV_StatusbarTips.h"
#include "widgets/NUV_iToastSettings.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <memory>

using platform::Point;
using platform::Rect;
namespace ui = platform::ui;

namespace {

class ToastTest : public testsupport::WidgetFixture {
protected:
    std::shared_ptr<ui::Button> show(const std::shared_ptr<NUV_iToast>& toast) {
        auto view = toast->showView();
        window->addSubview(view);
        return view;
    }
    std::shared_ptr<ui::Label> labelOf(const ui::View& button) {
        for (const auto& v : button.subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) return label;
        return nullptr;
    }

    platform::TestClock clock;
};

void expectNear(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.origin.x, b.origin.x, 1e-9);
    EXPECT_NEAR(a.origin.y, b.origin.y, 1e-9);
    EXPECT_NEAR(a.size.width, b.size.width, 1e-9);
    EXPECT_NEAR(a.size.height, b.size.height, 1e-9);
}

struct AppDelegate : ui::ApplicationDelegate {
    std::shared_ptr<ui::Window> appWindow;
    std::shared_ptr<ui::Window> window() const override { return appWindow; }
};

} // namespace

TEST_F(ToastTest, CentreByGravityScreenAndKeyboard) {
    struct Case {
        double width, height;
        int32_t gravity;
        bool keyboard;
        Point center;
    };
    const Case cases[] = {
        {375, 667, NUV_iToastSettings::kGravityCenter, false, {187.5, 301.5}},
        // The keyboard lifts a centre toast by 220 points, scaled up on wider screens but never down.
        {375, 667, NUV_iToastSettings::kGravityCenter, true, {187.5, 191.5}},
        {320, 568, NUV_iToastSettings::kGravityCenter, false, {160, 252}},
        {320, 568, NUV_iToastSettings::kGravityCenter, true, {160, 142}},
        {414, 736, NUV_iToastSettings::kGravityCenter, true, {207, 215}},
        {375, 667, NUV_iToastSettings::kGravityBottom, true, {187.5, 622}},
        {375, 667, NUV_iToastSettings::kGravityTop, false, {187.5, 109}},
        {375, 812, NUV_iToastSettings::kGravityTop, false, {187.5, 109}},
        // Any other gravity puts the toast at its position, the origin unless one is set.
        {375, 667, 7, false, {0, 0}},
    };
    for (const Case& c : cases) {
        platform::Device::setScreen({c.width, c.height, 2});
        NUV_SupportFunManager::shareInstance()->bKeyboardShow = c.keyboard;
        auto view = NUV_iToast::makeText("Saved")->setGravity(c.gravity)->showView();
        EXPECT_EQ(view->center(), c.center) << c.width << " x " << c.height << " gravity " << c.gravity;
    }
}

TEST_F(ToastTest, PositionAndOffsetsMoveTheCentre) {
    auto view = NUV_iToast::makeText("x")->setPostion({100, 200})->setGravity(0, 5, -10)->showView();
    EXPECT_EQ(view->center(), Point(105, 190));
    auto centred = NUV_iToast::makeText("x")->setGravity(NUV_iToastSettings::kGravityCenter, -7, 3)->showView();
    EXPECT_EQ(centred->center(), Point(180.5, 304.5));
}

TEST_F(ToastTest, TagFitsTheTextWithinItsLimits) {
    // "FontName_Six" at "FontSize_10": 16 points, so 8 points a letter and 16 an ideograph, 19.2 a line.
    auto shortToast = NUV_iToast::makeText("Saved");
    auto view = shortToast->showView();
    EXPECT_EQ(view->bounds().size, platform::Size(70, 39.2));
    auto label = labelOf(*view);
    ASSERT_TRUE(label);
    expectNear(label->frame(), Rect(15, 10, 40, 19.2));
    EXPECT_EQ(label->numberOfLines(), 0);
    EXPECT_EQ(label->textAlignment(), platform::TextAlignment::Left);
    EXPECT_EQ(view->alpha(), 0.7);
    EXPECT_EQ(view->layer()->cornerRadius(), 5);
    EXPECT_EQ(view->backgroundColor(), NUV_Skin::color("AutoAlert_BackColor_iToast"));
    EXPECT_EQ(label->textColor(), *NUV_Skin::color("AutoAlert_FontColor_iToast"));
    EXPECT_EQ(shortToast->v, view);

    auto longView = NUV_iToast::makeText(std::string(300, 'w'))->showView();
    auto longLabel = labelOf(*longView);
    EXPECT_LE(longLabel->frame().size.width, 280);
    EXPECT_GT(longLabel->frame().size.width, 270);
    EXPECT_LE(longLabel->frame().size.height, 60);
    EXPECT_LE(longView->bounds().size.width, 310);
    EXPECT_LE(longView->bounds().size.height, 80);
}

TEST_F(ToastTest, StaysItsMillisecondsThenGoes) {
    struct Case {
        int64_t duration;
        double shown, gone;
    };
    for (const Case& c : {Case{3000, 2.99, 0.02}, Case{1000, 0.99, 0.02}, Case{500, 0.49, 0.02}}) {
        auto view = show(NUV_iToast::makeText("x")->setDuration(c.duration));
        clock.advance(c.shown);
        EXPECT_EQ(view->superview(), window) << c.duration;
        clock.advance(c.gone);
        EXPECT_EQ(view->superview(), nullptr) << c.duration;
    }
    // The shared default is 1000.
    auto byDefault = show(NUV_iToast::makeText("x"));
    clock.advance(0.99);
    EXPECT_TRUE(byDefault->superview());
    clock.advance(0.02);
    EXPECT_FALSE(byDefault->superview());
}

TEST_F(ToastTest, NoTimeHidesOnTheNextTurn) {
    for (int64_t duration : {0, -500}) {
        auto view = show(NUV_iToast::makeText("x")->setDuration(duration));
        EXPECT_TRUE(view->superview());
        clock.advance(0);
        EXPECT_FALSE(view->superview()) << duration;
    }
}

TEST_F(ToastTest, ATapRemovesItAtOnceAndTheTimerLaterChangesNothing) {
    auto toast = NUV_iToast::makeText("tap me")->setDuration(3000);
    auto view = show(toast);
    auto neighbour = ui::View::create(Rect(0, 0, 10, 10));
    window->addSubview(neighbour);
    toast.reset(); // the timer keeps it
    platform::RunLoop::main().runOnce();
    ASSERT_TRUE(ui::drive::tap(*view));
    EXPECT_FALSE(view->superview());
    clock.advance(3.5);
    EXPECT_FALSE(view->superview());
    EXPECT_EQ(window->subviews(), std::vector<std::shared_ptr<ui::View>>{neighbour});
}

TEST_F(ToastTest, TwoToastsAreTwoViewsEachWithItsTimer) {
    auto first = show(NUV_iToast::makeText("one")->setDuration(1000));
    clock.advance(0.5);
    auto second = show(NUV_iToast::makeText("two")->setDuration(1000));
    EXPECT_EQ(first->center(), second->center());
    EXPECT_EQ(window->subviews().back(), second);
    clock.advance(0.5);
    EXPECT_FALSE(first->superview());
    EXPECT_TRUE(second->superview());
    clock.advance(0.5);
    EXPECT_FALSE(second->superview());
}

TEST_F(ToastTest, SettingsCopyFromTheSharedOnesOnFirstChange) {
    auto shared = NUV_iToastSettings::getSharedSettings();
    EXPECT_EQ(shared->gravity, NUV_iToastSettings::kGravityCenter);
    EXPECT_EQ(shared->duration, 1000);
    shared->setImage(platform::Image::withColor(platform::Color::redColor()), 4);
    shared->setImage(nullptr, 5);
    auto toast = NUV_iToast::makeText("x");
    auto own = toast->setDuration(2000)->theSettings();
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->duration, 2000);
    EXPECT_EQ(shared->duration, 1000);
    EXPECT_EQ(own->images().size(), 1u);
    EXPECT_TRUE(own->images().count("4"));
}

TEST_F(ToastTest, ShowingAnnouncesTheDeviceOrientation) {
    int heard = 0;
    auto token = platform::NotificationCenter::defaultCenter().addObserverForName(
        ui::kDeviceOrientationDidChangeNotification, [&](const platform::Notification&) { ++heard; });
    auto toast = NUV_iToast::makeText("x");
    toast->showView();
    EXPECT_EQ(heard, 1);
    // The toast hears it too, and (from system 8 on) leaves the tag as it is.
    EXPECT_TRUE(toast->v->transform().isIdentity());
}

TEST_F(ToastTest, BottomToastTopEdgeInTheDelegatesWindow) {
    auto delegate = std::make_shared<AppDelegate>();
    delegate->appWindow = window;
    ui::Application::shared()->setDelegate(delegate);
    NUV_iToast::showBottomToastWithTitle("Done", 500, 3000);
    ASSERT_EQ(window->subviews().size(), 1u);
    auto view = window->subviews().back();
    EXPECT_EQ(view->frame().origin.y, 500);
    EXPECT_EQ(view->center().x, 187.5);
    clock.advance(3.01);
    EXPECT_TRUE(window->subviews().empty());
}

TEST_F(ToastTest, ScreenToastLooksTheKeyUpAndIgnoresNothing) {
    auto screen = ui::ViewController::create();
    window->setRootViewController(screen);
    platform::RunLoop::main().runOnce();
    const size_t base = window->subviews().size();
    UQ_ShowMessage::showAutoDisappearAlertView(*screen, std::nullopt);
    UQ_ShowMessage::showAutoDisappearAlertView(*screen, std::string());
    EXPECT_EQ(window->subviews().size(), base);

    UQ_ShowMessage::showAutoDisappearAlertView(*screen, std::string("nuv_OK"));
    ASSERT_EQ(window->subviews().size(), base + 1);
    auto view = window->subviews().back();
    EXPECT_EQ(labelOf(*view)->text(), "确定");
    EXPECT_EQ(view->center(), Point(187.5, 301.5));
    UQ_ShowMessage::showAutoDisappearAlertView(*screen, std::string("网络异常"));
    EXPECT_EQ(labelOf(*window->subviews().back())->text(), "网络异常");
    // The text follows the language the user chose, not the device's.
    NUV_LanguageManager::setUserlanguage("zh-Hant");
    UQ_ShowMessage::showAutoDisappearAlertView(*screen, std::string("nuv_NetWorkBusy"));
    EXPECT_EQ(labelOf(*window->subviews().back())->text(), "網絡繁忙");
    window->subviews().back()->removeFromSuperview();
    // Every screen passes 3000: three seconds.
    clock.advance(2.99);
    EXPECT_EQ(window->subviews().size(), base + 2);
    clock.advance(0.02);
    EXPECT_EQ(window->subviews().size(), base);
}

TEST_F(ToastTest, StatusTipIsABandOverTheStatusBarForASecond) {
    auto screen = ui::ViewController::create();
    window->setRootViewController(screen);
    auto tips = NUV_StatusbarTips::shareInstance();
    EXPECT_EQ(tips->frame(), ui::Application::shared()->statusBarFrame());
    EXPECT_EQ(tips->frame(), Rect(0, 0, 375, 20));
    EXPECT_EQ(tips->windowLevel(), ui::kWindowLevelStatusBar + 10);
    EXPECT_TRUE(tips->hidden());

    UQ_ShowMessage::showTipsInStatusBar(*screen, "已添加到自选");
    EXPECT_FALSE(tips->hidden());
    EXPECT_TRUE(tips->isKeyWindow());
    EXPECT_EQ(tips->alpha(), 1.0);
    EXPECT_EQ(tips->backgroundColor(), NUV_Skin::color("StatusbarTips_BackColor_Label"));
    EXPECT_EQ(tips->tipsLabel()->textColor(), *NUV_Skin::color("StatusbarTips_FontColor_Label"));
    EXPECT_EQ(tips->tipsLabel()->text(), "已添加到自选");
    EXPECT_EQ(tips->tipsLabel()->frame(), Rect(10, 0, 375, 20));

    clock.advance(0.99);
    EXPECT_FALSE(tips->hidden());
    clock.advance(0.02); // the fade out begins at 1 s and takes 0.1 s
    EXPECT_EQ(tips->alpha(), 0.0);
    clock.advance(0.1);
    EXPECT_TRUE(tips->hidden());
    // The window the person was using is key again.
    EXPECT_TRUE(window->isKeyWindow());
}

TEST_F(ToastTest, ASecondTipStaysItsFullSecond) {
    auto screen = ui::ViewController::create();
    auto tips = NUV_StatusbarTips::shareInstance();
    UQ_ShowMessage::showTipsInStatusBar(*screen, "first");
    clock.advance(0.5);
    UQ_ShowMessage::showTipsInStatusBar(*screen, "second");
    EXPECT_EQ(tips->tipsLabel()->text(), "second");
    clock.advance(0.6); // past the first tip's second
    EXPECT_FALSE(tips->hidden());
    EXPECT_EQ(tips->alpha(), 1.0);
    clock.advance(0.5); // the second tip's second is over and its fade done
    EXPECT_TRUE(tips->hidden());
}

TEST_F(ToastTest, ATipShownDuringTheFadeStaysUp) {
    auto tips = NUV_StatusbarTips::shareInstance();
    tips->showTips("one", 1);
    clock.advance(1.05); // fading
    tips->showTips("two", 1);
    clock.advance(0.1); // the old fade's end
    EXPECT_FALSE(tips->hidden());
    EXPECT_EQ(tips->alpha(), 1.0);
    clock.advance(1.0);
    EXPECT_TRUE(tips->hidden());
}
