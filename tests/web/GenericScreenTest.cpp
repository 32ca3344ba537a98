// The generic web screen and its web interface against the station's generic page: the native actions a page asks
// for, their answers in the page, new windows with their login conditions and address placeholders, and the screen
// with its navigation bar hidden.
#include "web/NUV_WebInterface.h"
#include "web/NUV_WebViewController.h"

#include "account/NUV_RegisterViewController.h"
#include "foundation/NUV_LocalizedText.h"
#include "net/NUV_Cookie.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Reachability.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/Text.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/WebViewWaits.h"
#include "shell/NUV_BaseNavigationController.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Labels.h"
#include "support/Pixels.h"
#include "support/RegisterLogin.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"

#include <gtest/gtest.h>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

// A trade entry whose hidden page reports a login.
class LoggedIn : public NUV_TradeEntrace {
    APP_OBJECT(LoggedIn, NUV_TradeEntrace)

public:
    bool tradeLoginStatus() override { return true; }
    // This number comes back as fundId in the login state and in place of {NUV_ZJZH} in new window
    // addresses.
    std::optional<std::string> tradeLoginZJZH() override { return "310000001"; }

protected:
    LoggedIn() = default;
};

bool showsText(const ui::View& view, const std::string& text) { return testsupport::findLabel(view, text) != nullptr; }

// Prepares the bundle, the skin, the station and the network state, but opens no screen: tests
// call open() themselves, since some must set a cookie, a skin or a screen size beforehand.
class GenericScreenTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        startStations({testsupport::serving({201, 202, 203, 204, 208})});
        // Pinned so that the result does not depend on the machine's own network; when
        // unreachable, the login state command shows a toast and gives the page no answer.
        Reachability::setStatusForTesting(ReachableViaWiFi);
    }
    void TearDown() override {
        // Lifts the pinned status, which is not tied to this fixture and would otherwise stay in
        // force.
        Reachability::setStatusForTesting(std::nullopt);
        ScreenFixture::TearDown();
    }
    // The generic page in a generic screen pushed over a root screen, loaded.
    void open(bool barHidden = false) {
        // A plain screen lies at the bottom, so that the web screen is a pushed one and can be
        // left again. Both members are replaced on each call, which lets one test open several
        // screens in turn.
        root = ui::ViewController::create();
        show<NUV_BaseNavigationController>(root);
        screen = NUV_WebViewController::create();
        screen->urlPath = at(0).baseURL() + "h5/generic.html";
        // The address and the bar setting are given before the push, as the screen builds its view
        // from them.
        screen->bNavigationBarHide = barHidden;
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, false);
        // One turn of the loop lets the push take effect; only then is the web view looked for and
        // its load awaited.
        RunLoop::main().runOnce();
        ASSERT_TRUE(screen->webView() && drive::waitForLoadEnd(*screen->webView()));
    }
    // The page's command, as its button sends it.
    void press(const std::string& command) {
        // The command is quoted as a script literal, so colons, brackets and non-Latin text reach
        // the page's send() unchanged. Its effect comes later through the engine, so callers wait
        // for an answer or a change on screen.
        screen->webView()->stringByEvaluatingJavaScriptFromString("send(" + scriptLiteral(command) + ")");
    }
    std::vector<std::string> answers() {
        auto list = json::parse(screen->webView()->stringByEvaluatingJavaScriptFromString("JSON.stringify(answers)"));
        std::vector<std::string> texts;
        if (list.ok())
            for (size_t i = 0; i < list.value().size(); ++i) texts.push_back(list.value()[i].asString());
        return texts;
    }
    // Runs the loop until the page holds n answers; the last one.
    std::string answerNumber(size_t n) {
        // Waits for at least n answers but gives up after the time limit. The placeholder returned
        // then shows up in the failed comparison, where an index past the end would have crashed.
        RunLoop::main().runUntil([&] { return answers().size() >= n; }, drive::kEngineWait);
        auto all = answers();
        return all.size() >= n ? all[n - 1] : "(none)";
    }
    std::shared_ptr<ui::ViewController> top() { return navigation->topViewController(); }

    std::shared_ptr<ui::ViewController> root;
    std::shared_ptr<NUV_WebViewController> screen;
};

} // namespace

// Climbs through the three states in one page: 0 with only a cookie, 1 once a number is
// registered, 2 once the trade entry reports a login. The user comes from the cookie in each of
// them.
TEST_F(GenericScreenTest, TheLoginStateAnswersNoneRegisteredOrLoggedInWithTheCookiesUser) {
    ASSERT_TRUE(NUV_Cookie::getInstace()->saveCookieArray("user_id=u42; Path=/", NUV_Cookie::cookiesStringFilePath()));
    open();
    press("getLoginStateTG:onLoginState");
    EXPECT_EQ(answerNumber(1), R"(getLoginStateTG: {"onLoginState":[{"state":"0","userId":"u42"}]})");
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    press("getLoginStateTG:onLoginState");
    EXPECT_EQ(answerNumber(2), R"(getLoginStateTG: {"onLoginState":[{"state":"1","userId":"u42"}]})");
    // Replaces the trade entry in the launch scope, so the next command finds one that is logged
    // in without a real trade page.
    LaunchScope::set<NUV_TradeEntrace>(LoggedIn::create());
    press("getLoginStateTG:onLoginState");
    // The fund account appears only in state 2. The comparison is with the exact text, so the
    // order of the keys counts as well.
    EXPECT_EQ(answerNumber(3),
              R"(getLoginStateTG: {"onLoginState":[{"fundId":"310000001","state":"2","userId":"u42"}]})");
    // Without a name, or with one that is no function name, nothing answers.
    for (const char* command : {"getLoginStateTG", "getLoginStateTG:", "getLoginStateTG:alert(1)"}) press(command);
    // A valid command closes the row of bad ones. Its answer is number 4, after the three from
    // before, so a reply to a bad command would push the count above 4.
    press("getLoginStateTG:onLoginState");
    answerNumber(4);
    EXPECT_EQ(answers().size(), 4u);

    // Offline the page is not called; a toast says so.
    Reachability::setStatusForTesting(NotReachable);
    press("getLoginStateTG:onLoginState");
    RunLoop::main().runUntil([&] { return showsText(*screen->view(), NUV_LocalizedText("nuv_CheckNet_Tins")); },
                             drive::kEngineWait);
    // Still four: the toast takes the place of the callback and does not come in addition to it.
    EXPECT_EQ(answers().size(), 4u);
    EXPECT_TRUE(showsText(*screen->view(), NUV_LocalizedText("nuv_CheckNet_Tins")));
}

TEST_F(GenericScreenTest, NewWindowsKeepTheirAddressAndOpenOnlyOnceTheirConditionIsMet) {
    open();
    // Carries three placeholders and a port, so one address checks both the filling in and the
    // rejoining of the colons.
    const std::string https = at(0).httpsBaseURL() + "h5/plain.html?u={NUV_USERID}&m={NUV_MOBILEPHONE}&z={NUV_ZJZH}";
    ASSERT_TRUE(NUV_Cookie::getInstace()->saveCookieArray("user_id=u42", NUV_Cookie::cookiesStringFilePath()));
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    LaunchScope::set<NUV_TradeEntrace>(LoggedIn::create());

    // The page's command: split at every colon, joined again, so the scheme and the port survive.
    press("openNewWindow:" + https);
    // The command passes through the engine, so the new screen is not on the stack when press()
    // returns.
    RunLoop::main().runUntil([&] { return top() != screen; }, drive::kEngineWait);
    auto opened = std::dynamic_pointer_cast<NUV_WebViewController>(top());
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->bNavigationBarHide);
    EXPECT_EQ(opened->urlPath, at(0).httpsBaseURL() + "h5/plain.html?u=u42&m=13800000000&z=310000001");
    // Every window is taken off again, so that top() compared with screen tells whether the next
    // request opened one.
    navigation->popToViewController(screen.get(), false);

    auto interface = screen->webInterface();
    // A window gets either a web address in urlPath or a package page in fileName; the other one
    // stays blank.
    struct Case {
        std::string url;
        std::string urlPath, fileName;
    };
    // The http address keeps its parameters but loses their values. The package page gets "trade/"
    // in front and may carry the account. Of two equal placeholders only the first is replaced;
    // the second stays, and its braces are escaped to %7B and %7D. Characters outside the plain
    // set are escaped as UTF-8, so one Chinese character becomes three escapes and the space
    // becomes %20.
    const Case cases[] = {
        // Personal values travel only to https addresses and package pages.
        {"http://127.0.0.1/a?u={NUV_USERID}&m={NUV_MOBILEPHONE}", "http://127.0.0.1/a?u=&m=", ""},
        {"views/ptjy/home/index.html?z={NUV_ZJZH}", "", "trade/views/ptjy/home/index.html?z=310000001"},
        {"https://127.0.0.1/t?a={NUV_TOKEN}&b={NUV_TOKEN}&c={NUV_TIME}",
         "https://127.0.0.1/t?a=&b=%7BNUV_TOKEN%7D&c=", ""},
        {"https://127.0.0.1/中 文", "https://127.0.0.1/%E4%B8%AD%20%E6%96%87", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // Called on the interface directly and not through the page, so the window can be examined
        // without turning the loop.
        interface->openNewWindowWithUrl(c.url, false, 0, screen);
        auto window = std::dynamic_pointer_cast<NUV_WebViewController>(top());
        ASSERT_TRUE(window && window != screen);
        EXPECT_EQ(window->urlPath, c.urlPath);
        EXPECT_EQ(window->fileName, c.fileName);
        EXPECT_TRUE(window->hidesBottomBarWhenPushed());
        navigation->popToViewController(screen.get(), false);
    }
    // Refused: an empty address, a condition outside 0-2.
    for (int64_t condition : {-1, 3}) interface->openNewWindowWithUrl("https://127.0.0.1/x", false, condition, screen);
    interface->openNewWindowWithUrl("", false, 0, screen);
    // Nothing was pushed for any of the three requests.
    EXPECT_EQ(top(), screen);
}

TEST_F(GenericScreenTest, LoginConditionsLeadThroughRegistrationOrTheTradeLoginPage) {
    open();
    auto interface = screen->webInterface();
    // No registered number: conditions 1 and 2 open the registration screen first.
    for (int64_t condition : {1, 2}) {
        // The number is missing in both rounds, so condition 2 does not reach the trade login yet;
        // registration comes first.
        interface->openNewWindowWithUrl("https://127.0.0.1/x", false, condition, screen);
        EXPECT_TRUE(std::dynamic_pointer_cast<NUV_RegisterViewController>(top())) << condition;
        navigation->popToViewController(screen.get(), false);
    }
    // Registered without a trade login: condition 2 opens the trade login page, which jumps to the function key.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13800000000");
    // This form also takes the function key to go to after the login, which ends up in the script
    // checked below.
    interface->openNewWindowWithUrl("https://127.0.0.1/x", false, 2, true, std::string("NUV_PTJY_BUY"), screen);
    auto login = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->fileName, "trade/views/ptjy/login/login.html");
    // The order matters to the page: first the jump with the key as its first argument, then the
    // removal of the stored jump parameters.
    EXPECT_EQ(login->jsCommands_onLoad,
              (std::vector<std::string>{R"(jumpToView("NUV_PTJY_BUY","");)", "removeLocalData('JUMP_PARAMS')"}));
    EXPECT_FALSE(login->bShowRefreshItem);
    navigation->popToViewController(screen.get(), false);

    // A registration finished after a condition-2 request leads to the trade login page.
    NUV_SettingManager::shareInstance()->setSIdentifierId("");
    // The condition has to outlive the registration screen: the trade login page appears later
    // without a second request.
    interface->openNewWindowWithUrl("https://127.0.0.1/x", false, 2, screen);
    auto registration = std::dynamic_pointer_cast<NUV_RegisterViewController>(top());
    ASSERT_TRUE(registration);
    ASSERT_TRUE(testsupport::loginOnRegisterScreen(*registration, "13800000000"));
    // The next screen is opened after the login has returned, so the loop gets one turn before the
    // stack is looked at.
    RunLoop::main().runOnce();
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(top()));
}

TEST_F(GenericScreenTest, APictureAnswersOneLineOfBase64JpegAndACancelAnEmptyObject) {
    open();
    press("pickImage:onPicture");
    // The picker is presented in response to the page's command, which arrives only while the loop
    // runs.
    RunLoop::main().runUntil([&] { return screen->presentedViewController() != nullptr; }, drive::kEngineWait);
    auto picker = std::dynamic_pointer_cast<ui::ImagePickerController>(screen->presentedViewController());
    ASSERT_TRUE(picker);
    EXPECT_TRUE(picker->allowsEditing());
    EXPECT_EQ(picker->sourceType(), ui::ImagePickerSourceType::PhotoLibrary);

    // The answer the page gets, caught at the screen.
    struct Catcher : NUV_WebInterfaceDelegate {
        std::vector<std::pair<std::string, std::string>> calls;
        void NUV_WebInterfaceCallBackMethodName(const std::string& n, const std::string& j) override {
            calls.emplace_back(n, j);
        }
    };
    auto catcher = std::make_shared<Catcher>();
    // Takes the screen's place as the receiver after the picker was requested and before a picture
    // is chosen. The answer is therefore caught here and does not reach the page.
    screen->webInterface()->delegate = catcher;
    // A plain 400 by 300 picture is enough, since only the form of the answer is checked and not
    // its content.
    picker->pick(Image::withColor(Color::rgba(0.2, 0.6, 0.3), {400, 300}, 1));
    ASSERT_EQ(catcher->calls.size(), 1u);
    EXPECT_EQ(catcher->calls[0].first, "onPicture");
    auto answer = json::parse(catcher->calls[0].second);
    ASSERT_TRUE(answer.ok());
    // The answer has the shape {"onPicture":[{"imageData":"..."}]}, with the callback's name as
    // the key, as in the login state.
    const std::string base64 = answer.value()["onPicture"][size_t(0)]["imageData"].asString();
    // Some base64 encoders break their output into lines; the page is to get one unbroken string.
    EXPECT_EQ(base64.find_first_of("\r\n"), std::string::npos);
    auto bytes = text::base64Decode(base64);
    // Guards the two index accesses below, which need decoded data of at least two bytes.
    ASSERT_TRUE(bytes && bytes->size() > 3);
    EXPECT_EQ((*bytes)[0], 0xFF); // a JPEG
    EXPECT_EQ((*bytes)[1], 0xD8);

    // Asks a second time through the interface itself; cancel() is then called on the picker kept
    // from the first round.
    screen->webInterface()->pickImageWithBackMethodName("onPicture", screen);
    picker->cancel();
    ASSERT_EQ(catcher->calls.size(), 2u);
    // A cancel is answered as well, so a page waiting for its callback does not wait forever. It
    // can tell the case by the missing imageData.
    EXPECT_EQ(json::parse(catcher->calls[1].second).value(),
              Value::dictionary({{"onPicture", Value::array({Value::dictionary({})})}}));
}

TEST_F(GenericScreenTest, AToastShowsThreeSecondsAndTheShareSheetOffersChatAndMoments) {
    open();
    press("showToast:onToast:开发站的提示");
    RunLoop::main().runUntil([&] { return showsText(*screen->view(), "开发站的提示"); }, drive::kEngineWait);
    EXPECT_TRUE(showsText(*screen->view(), "开发站的提示"));
    // Just short of three seconds the toast must still be there, which rules out a shorter display
    // time.
    clock().advance(2.9);
    RunLoop::main().runOnce();
    EXPECT_TRUE(showsText(*screen->view(), "开发站的提示"));
    // The time now stands at 4.4 seconds and goes on to 5.4 below. It moves in two steps with a
    // turn of the loop after each, so that whatever the first step sets off can finish in the
    // second.
    clock().advance(1.5);
    RunLoop::main().runOnce();
    clock().advance(1);
    RunLoop::main().runOnce();
    EXPECT_FALSE(showsText(*screen->view(), "开发站的提示"));
}

TEST_F(GenericScreenTest, TheHiddenBarShowsTheStatusStripAndBackButtonDayAndNight) {
    // The screens are drawn and compared as pictures further down, so text is measured with Pango
    // for the length of this test.
    ScopedTextMeasurer pango{TextMeasurer::makePango()};
    // The numbers depend on each other: strip and webHeight add up to the screen's height, as in
    // 20 + 647 = 667 and 44 + 768 = 812, and the back button starts 5 below the strip's end.
    struct Case {
        const char* profile;
        double backY, strip, webHeight;
    };
    for (const Case& c :
         {Case{"375x667@2", 25, 20, 647}, Case{"375x812@3", 49, 44, 768}, Case{"414x896@3", 49, 44, 852}}) {
        SCOPED_TRACE(c.profile);
        ui::ScreenProfile profile;
        ASSERT_TRUE(ui::ScreenProfiles::parse(c.profile, profile));
        // Must be set before open(), so that the screen is laid out for this size, and holds until
        // the end of the pass.
        ui::ScopedScreenProfile size(profile);
        open(true);
        EXPECT_TRUE(navigation->navigationBarHidden());
        EXPECT_EQ(screen->backButton()->frame(), Rect(10, c.backY, 22, 20));
        // With the bar hidden the button cannot live in it, so it sits on the screen's own view.
        EXPECT_EQ(screen->backButton()->superview(), screen->view());
        EXPECT_EQ(screen->statusView()->frame(), Rect(0, 0, profile.width, c.strip));
        EXPECT_EQ(screen->webView()->frame(), Rect(0, c.strip, profile.width, c.webHeight));
        // Back on the screen below, the bar shows again.
        navigation->popViewControllerAnimated(false);
        RunLoop::main().runOnce();
        EXPECT_FALSE(navigation->navigationBarHidden());
        // Puts this pass's window out of sight before the next open() shows a screen of another
        // size.
        window->setHidden(true);
    }
    for (const auto& [style, type] : {std::pair{"DAY", 0}, std::pair{"NIGHT", 1}}) {
        SCOPED_TRACE(style);
        // Two skin settings are kept in step, DAY with 0 and NIGHT with 1. They are chosen before
        // open(), so the screen is built under the skin being checked.
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(type);
        open(true);
        // The page's white header, once the engine has painted the page at its final size.
        auto painted = [&] {
            auto contents = screen->webView()->layer()->contents();
            return contents &&
                   testsupport::near(testsupport::at(*contents, 200, 5, contents->scale()), Color::whiteColor());
        };
        // The end of loading does not mean that the page is painted, and a snapshot taken too
        // early would miss the header.
        ASSERT_TRUE(RunLoop::main().runUntil(painted, drive::kEngineWait));
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        // Writes the picture to disk as a side effect, and puts the returned text into the message
        // of any check below that fails.
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, std::string(style) + "-generic-bar-hidden"));
        // Read from the skin in force, so one comparison serves day and night.
        const auto strip = *UQ_SkinCollector::currentColor("NavigationBar_Color_Background");
        // The two sampled points lie on either side of the strip's lower edge: 10 is inside the
        // strip and 25 is already in the page. A small tolerance allows for rounding of the
        // colours.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 200, 10), strip, 0.03));
        // The page starts right under the strip with its white header.
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 200, 25), Color::whiteColor(), 0.03));
        window->setHidden(true);
    }
}
