/*
 * Checks the account opening screen as an app uses it: fill in its settings, present it, then
 * leave it. The ext string decides which action the page names, and leaving hands the screen to
 * the quit callback, which has to dismiss it because the kit does not close itself. With no
 * callback, leaving keeps the kit on screen.
 */
#include "platform/services/AccountOpeningKit.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "support/Labels.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// The kit's leave button, as a person finds it on the page.
std::shared_ptr<ui::Button> leaveButton(ui::View& page) {
    // Looks at the page's direct subviews only and matches by title. With no such button the
    // result is null, which the caller asserts on.
    for (const auto& subview : page.subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(subview); button && button->currentTitle() == "退出")
            return button;
    return nullptr;
}

bool showsText(ui::View& view, const std::string& text) { return testsupport::findLabel(view, text) != nullptr; }

} // namespace

TEST(AccountOpeningKit, RecordsItsSettingsNamesTheActionAndLeavesThroughTheQuitCallback) {
    auto root = ui::ViewController::create();
    auto window = ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();

    auto kit = AccountOpeningViewController::create();
    kit->setType("0");
    kit->setIdentifier("com.example.app");
    kit->setAccessKey("org.vqn.tmbw");
    kit->setTopViewColor(Color::rgba(1, 59 / 255.0, 48 / 255.0));
    kit->setExt("&open_type=1");
    std::vector<std::shared_ptr<ui::ViewController>> quits;
    // Keeps the screen it was given, so the test can show that the callback ran once and received
    // the kit itself.
    kit->quitSjkh([&](const std::shared_ptr<ui::ViewController>& screen) {
        quits.push_back(screen);
        screen->dismissViewControllerAnimated(true);
    });
    // The settings are in place before presenting, so the page can choose its text from ext when
    // it is built.
    root->presentViewController(kit, true);
    ASSERT_EQ(root->presentedViewController(), kit);

    EXPECT_EQ(kit->type(), "0");
    EXPECT_EQ(kit->identifier(), "com.example.app");
    EXPECT_EQ(kit->accessKey(), "org.vqn.tmbw");
    EXPECT_EQ(kit->topViewColor(), Color::rgba(1, 59 / 255.0, 48 / 255.0));
    EXPECT_EQ(kit->ext(), "&open_type=1");
    EXPECT_TRUE(showsText(*kit->view(), "手机开户"));

    auto leave = leaveButton(*kit->view());
    ASSERT_TRUE(leave);
    ASSERT_TRUE(ui::drive::tap(*leave));
    ASSERT_EQ(quits.size(), 1u);
    EXPECT_EQ(quits[0], kit);
    EXPECT_FALSE(root->presentedViewController());
}

TEST(AccountOpeningKit, WithoutAQuitCallbackTheKitStaysAndATransferIsNamedAsSuch) {
    auto root = ui::ViewController::create();
    auto window = ui::Window::create();
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto kit = AccountOpeningViewController::create();
    kit->setExt("&open_type=2");
    root->presentViewController(kit, false);
    EXPECT_TRUE(showsText(*kit->view(), "账户转户"));
    // The app's transfer asks with 3; another value that merely starts with a transfer's digit opens an account.
    for (const auto& [ext, text] : std::vector<std::pair<std::string, std::string>>{
             {"&open_type=3", "账户转户"}, {"&open_type=1", "手机开户"}, {"&open_type=31", "手机开户"}}) {
        // A fresh kit for each value, and one that is not presented: the text follows from ext
        // without the page being shown.
        auto other = AccountOpeningViewController::create();
        other->setExt(ext);
        EXPECT_EQ(other->actionText(), text) << ext;
    }
    EXPECT_FALSE(kit->hasQuitCallback());
    kit->leave();
    EXPECT_EQ(root->presentedViewController(), kit);
}
