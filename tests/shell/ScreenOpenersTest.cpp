// The openers behind the class-name seams: the registration screen and the trade page, made by class name, set up
// and pushed the one way every caller gets them.
#include "account/RegisterScreenSetup.h"
#include "shell/TradeWebScreen.h"
#include "shell/UQ_MainReciveDataVC.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"
#include "support/ScopedClasses.h"
#include "web/NUV_SMTradeWebViewControllerDelegate.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;

namespace {

class Delegate final : public NUV_RegisterViewControllerDelegate {
public:
    void registerViewControllerComplete() override {}
};

// Inherits the setup base beside the controller, so the opener can hand it the delegate and the
// trade flag by way of that base.
class RegisterStandIn : public ui::ViewController, public RegisterScreenSetup {
    APP_OBJECT(RegisterStandIn, ui::ViewController)
protected:
    RegisterStandIn() = default;
};

// A registration class without the setup base: made and shown all the same.
class BareRegisterStandIn : public ui::ViewController {
    APP_OBJECT(BareRegisterStandIn, ui::ViewController)
protected:
    BareRegisterStandIn() = default;
};

// Keeps what the opener passes through the TradeWebScreen interface, so that the test can tell a
// setter called with an empty value from one not called at all.
class TradeStandIn : public ui::ViewController, public TradeWebScreen {
    APP_OBJECT(TradeStandIn, ui::ViewController)
public:
    void setFileName(const std::string& name) override { fileName = name; }
    void setJsCommands_onLoad(const std::vector<std::string>& list) override {
        commands = list;
        // An empty list looks the same as no list, so calls are counted too.
        ++commandSets;
    }
    void setBShowRefreshItem(bool show) override { refreshItem = show; }
    void setDelegate(const std::weak_ptr<NUV_SMTradeWebViewControllerDelegate>& to) override {
        delegate = to;
        // A null weak pointer cannot show whether it was ever set; this flag can.
        delegateSet = true;
    }
    std::string fileName;
    std::vector<std::string> commands;
    int commandSets = 0;
    // Starts as true, so a page asking for false passes only if the setter ran.
    bool refreshItem = true;
    std::weak_ptr<NUV_SMTradeWebViewControllerDelegate> delegate;
    bool delegateSet = false;

protected:
    TradeStandIn() = default;
};

class TradeDelegate final : public NUV_SMTradeWebViewControllerDelegate {};

class ScreenOpenersTest : public ::testing::Test {
protected:
    // The root gives the stack a known size of one, against which a refused push is measured.
    void SetUp() override { navigation = ui::NavigationController::create(ui::ViewController::create()); }
    std::shared_ptr<ui::ViewController> top() const { return navigation->topViewController(); }

    testsupport::ScopedClasses classes;
    std::shared_ptr<ui::NavigationController> navigation;
};

} // namespace

TEST_F(ScreenOpenersTest, TheRegistrationScreenIsToldWhoHearsItAndIsNeverATradeLogin) {
    classes.add(RegisterScreenSetup::kClassName, [] { return RegisterStandIn::create(); });
    auto delegate = std::make_shared<Delegate>();
    ASSERT_TRUE(RegisterScreenSetup::push(navigation, delegate));
    auto shown = std::dynamic_pointer_cast<RegisterStandIn>(top());
    ASSERT_TRUE(shown);
    // The screen holds its delegate weakly, so the local shared pointer has to live until this
    // check.
    EXPECT_EQ(shown->registerDelegate.lock(), delegate);
    EXPECT_FALSE(shown->bTradeInput);
    EXPECT_TRUE(shown->hidesBottomBarWhenPushed());

    // Made without pushing, it keeps the bottom bar to the caller.
    auto made = std::dynamic_pointer_cast<RegisterStandIn>(RegisterScreenSetup::make(delegate));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->registerDelegate.lock(), delegate);
    EXPECT_FALSE(made->hidesBottomBarWhenPushed());
    // Two constants name the registration class; if they drifted apart, a class registered under
    // one would not be found under the other.
    EXPECT_EQ(std::string(RegisterScreenSetup::kClassName), UQ_MainReciveDataVC::kRegisterClass);
}

TEST_F(ScreenOpenersTest, WithoutARegistrationScreenOrANavigationNothingIsPushed) {
    // The class name is known here but its maker yields nothing, which must count as a failed push
    // and leave the root alone on the stack.
    classes.add(RegisterScreenSetup::kClassName, [] { return nullptr; });
    EXPECT_FALSE(RegisterScreenSetup::push(navigation, nullptr));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);

    // Registers the same name again with a maker that works, so the next refusal can come only
    // from the missing navigation.
    classes.add(RegisterScreenSetup::kClassName, [] { return BareRegisterStandIn::create(); });
    EXPECT_FALSE(RegisterScreenSetup::push(nullptr, nullptr));
    // A null delegate is no obstacle, nor is a screen that lacks the setup base.
    EXPECT_TRUE(RegisterScreenSetup::push(navigation, nullptr));
    EXPECT_TRUE(std::dynamic_pointer_cast<BareRegisterStandIn>(top()));
}

TEST_F(ScreenOpenersTest, TheTradePageGetsItsFileCommandsRefreshItemAndDelegateAsAsked) {
    classes.add(UQ_MainReciveDataVC::kTradeWebClass, [] { return TradeStandIn::create(); });
    struct Row {
        TradeWebScreen::Page page;
        std::string fileName;
        int commandSets;
        bool delegateSet;
    };
    auto delegate = std::make_shared<TradeDelegate>();
    // The opener puts "trade/views/" before the page's path, so "ptjy/cccx/cccx.html" becomes
    // "trade/views/ptjy/cccx/cccx.html". The second row has no commands and expects no call of
    // their setter, rather than a call with an empty list.
    const Row rows[] = {
        {{"ptjy/login/login.html", {"jumpToView(\"A\",\"\");"}, false, delegate, true},
         "trade/views/ptjy/login/login.html",
         1,
         true},
        {{"ptjy/cccx/cccx.html", {}, true, nullptr, false}, "trade/views/ptjy/cccx/cccx.html", 0, false},
    };
    // The pages pile up on one navigation; the top is the page just pushed, so the rows do not
    // mix.
    for (const auto& row : rows) {
        ASSERT_TRUE(TradeWebScreen::push(navigation, row.page));
        auto shown = std::dynamic_pointer_cast<TradeStandIn>(top());
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->fileName, row.fileName);
        EXPECT_EQ(shown->commands, row.page.commands);
        EXPECT_EQ(shown->commandSets, row.commandSets);
        EXPECT_EQ(shown->refreshItem, row.page.refreshItem);
        EXPECT_EQ(shown->delegateSet, row.delegateSet);
        EXPECT_TRUE(shown->hidesBottomBarWhenPushed());
    }
    EXPECT_FALSE(TradeWebScreen::push(nullptr, rows[0].page));
}
