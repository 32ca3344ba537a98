#pragma once

// The personal centre's screens over a plain root in the app's navigation controller, beside one development station
// serving every site, on the test clock, with an application delegate that owns the window and hands the messaging
// app's answers to its login manager as the app does. Sign-in goes through the registration screen.

#include "MeScreensFixture.h"
#include "account/NUV_RegisterViewController.h"
#include "account/WXApiManager.h"
#include "me/personal/TavPersonalCenterViewController.h"
#include "net/NUV_ConnectionManager.h"
#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/RunLoop.h"
#include "platform/services/MessagingApp.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Labels.h"
#include "support/RegisterLogin.h"
#include "support/SourcePaths.h"

#include <memory>
#include <string>

namespace metest {

class PersonalAppDelegate : public platform::ui::ApplicationDelegate {
public:
    std::shared_ptr<platform::ui::Window> appWindow;
    std::shared_ptr<platform::ui::Window> window() const override { return appWindow; }
    std::optional<bool> applicationOpenURLSourceApplicationAnnotation(platform::ui::Application&,
                                                                      const std::string& url,
                                                                      const std::optional<std::string>&,
                                                                      const platform::Value&) override {
        return platform::MessagingApp::shared()->handleOpenURL(url, WXApiManager::sharedManager());
    }
};

class PersonalFixture : public MeScreensFixture {
protected:
    void SetUp() override {
        // A launch that reads the app's settings (the messaging app's id and secret) from its resources.
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        platform::LaunchScope::begin();
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        MeScreensFixture::SetUp();
        show<NUV_BaseNavigationController>(platform::ui::ViewController::create());
        app->appWindow = window;
        platform::ui::Application::shared()->setDelegate(app);
        messaging = platform::MessagingApp::shared();
        messaging->registerApp(NUV_SettingManager::shareInstance()->sWXAppID);
    }
    void TearDown() override {
        platform::ui::Application::shared()->setDelegate(nullptr);
        MeScreensFixture::TearDown();
    }
    // Signs the number in on the registration screen, which closes itself.
    void signIn(const std::string& phone) {
        auto screen = NUV_RegisterViewController::create();
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        ASSERT_TRUE(testsupport::loginOnRegisterScreen(*screen, phone));
        platform::RunLoop::main().runOnce();
        ASSERT_EQ(NUV_SettingManager::shareInstance()->sIdentifierId(), phone);
        ASSERT_FALSE(NUV_SettingManager::shareInstance()->sUserId.empty());
        navigation->popToRootViewControllerAnimated(false);
    }
    // The personal centre pushed as the Me tab pushes it; its first query settled.
    std::shared_ptr<TavPersonalCenterViewController> openCentre() {
        auto centre = std::dynamic_pointer_cast<TavPersonalCenterViewController>(
            platform::ClassRegistry::create("TavPersonalCenterViewController"));
        EXPECT_TRUE(centre);
        if (!centre) return nullptr;
        centre->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(centre, false);
        platform::RunLoop::main().runOnce();
        settle();
        return centre;
    }
    void settle() { EXPECT_TRUE(advanceAndWaitForReplies()); }
    static std::shared_ptr<platform::ui::TableViewCell> row(TavPersonalCenterViewController& centre, int64_t index) {
        auto table = centre.tableView.lock();
        return centre.tableViewCellForRowAtIndexPath(*table, platform::IndexPath{0, index});
    }
    static std::string detail(TavPersonalCenterViewController& centre, int64_t index) {
        return row(centre, index)->detailTextLabel()->text();
    }
    void tapRow(TavPersonalCenterViewController& centre, int64_t index) {
        auto table = centre.tableView.lock();
        centre.tableViewDidSelectRowAtIndexPath(*table, platform::IndexPath{0, index});
        platform::RunLoop::main().runOnce();
    }
    size_t calls(const std::string& pattern) { return at(0).capturedRequests(pattern).size(); }
    // Whether a visible label in the window shows the text (toasts, alerts).
    bool shown(const std::string& text) const {
        return testsupport::findLabel(window, text, {testsupport::LabelsSeen::visibleViews}) != nullptr;
    }
    // Lets toasts and fades end.
    void letToastsGo() {
        clock().advance(4);
        platform::RunLoop::main().runOnce();
    }

    std::shared_ptr<PersonalAppDelegate> app = std::make_shared<PersonalAppDelegate>();
    std::shared_ptr<platform::MessagingApp> messaging;
};

} // namespace metest
