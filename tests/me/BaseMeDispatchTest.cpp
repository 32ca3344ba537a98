// The framework Me tab's function dispatch: one table of function codes, each tap's "mode_wo_" event first and then
// what the code opens, the contact-us alert, and the main controller's messages 4002, 4003 and 4004.
#include "MeScreensFixture.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/framework/NUV_BaseMeViewController.h"
#include "platform/core/AppHome.h"
#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/URLOpener.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "shell/NUV_BaseViewController.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Labels.h"
#include "support/ScopedClasses.h"
#include "support/SourcePaths.h"
#include "web/NUV_WebViewController.h"
#include "web/UQ_BusinessInfoViewController.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_BaseTextViewController.h"

#include <gtest/gtest.h>

using platform::IndexPath;
using platform::Value;
using Screen = NUV_BaseMeViewController;
namespace ui = platform::ui;

namespace {

// A screen of the framework's kind under a class name the dispatch opens.
class FrameworkStandIn : public NUV_BaseViewController {
    APP_OBJECT(FrameworkStandIn, NUV_BaseViewController)
public:
    std::string name;
    // Message numbers in the order they came. The payload is ignored, since the tests ask whether
    // a message was passed on.
    std::vector<int64_t> received;
    void reciveData(const Value&, int64_t msgID) override { received.push_back(msgID); }

protected:
    FrameworkStandIn() = default;
};

// A screen that is not of the framework's kind.
class PlainStandIn : public ui::ViewController {
    APP_OBJECT(PlainStandIn, ui::ViewController)
protected:
    PlainStandIn() = default;
};

constexpr const char* kFrameworkStandIns[] = {"NUV_MeSysSetAboutUsViewController", "NUV_MeUserFeedbackViewController",
                                              "NUV_MeSysSetSoftAboutViewController"};

// Builds one function row as JSON text without escaping, so the arguments must not contain quotes
// or backslashes. Both names are the same, which makes the shown title independent of the chosen
// script.
std::string row(const char* code, const char* name, const char* url = "", int login = 0) {
    return std::string(R"({"functionCode":")") + code + R"(","simpleName":")" + name + R"(","traditionalName":")" +
           name + R"(","webUrl":")" + url + R"(","webViewLoginFlag":")" + std::to_string(login) + R"("})";
}

class BaseMeDispatchTest : public metest::MeScreensFixture {
protected:
    void SetUp() override {
        MeScreensFixture::SetUp();
        // The three names share one class, so a screen opened under one of them reports
        // FrameworkStandIn as its class name. The factory runs later than this loop and therefore
        // keeps its own copy of the name.
        for (const char* name : kFrameworkStandIns)
            classes.add(name, [n = std::string(name)] {
                auto screen = FrameworkStandIn::create();
                screen->name = n;
                return std::static_pointer_cast<platform::Object>(screen);
            });
        // Registered under a name the dispatch can find but of a kind it does not open: the tap on
        // NUV_PocketOffice leaves the tab on top.
        classes.add("NUV_MePocketOfficeViewController",
                    [] { return std::static_pointer_cast<platform::Object>(PlainStandIn::create()); });
        NUV_SettingManager::shareInstance()->sServiceHotline = "95500";
        NUV_SettingManager::shareInstance()->sBusinessInfoAddress = "https://example.com/info";
        // Records the address and reports it as opened, so the tests can compare what would have
        // left the app. The handler captures the fixture and must be removed before the fixture
        // goes.
        platform::URLOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        platform::URLOpener::setHandler(nullptr);
        // CodesMissingFromTheFunctionTableAreNotSupported ends with the main bundle still on its
        // own folder, so the app's path is put back here for the tests that follow.
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        MeScreensFixture::TearDown();
    }
    // The Me panels of the test: one group of the rows given, a second with the feedback row.
    void useRows(const std::vector<std::string>& rows, bool withFeedback = true) {
        std::string list;
        // Commas go between the rows and not before the first. With no rows the list stays empty
        // and G1 becomes an empty array.
        for (const auto& r : rows) list += (list.empty() ? "" : ",") + r;
        // The function list names the groups in order, and the key of the same name holds a
        // group's rows. G1 is therefore section 0 of the table and G2 section 1.
        const std::string json =
            std::string(R"({"version":"1","NUV_Me_FunctionList":[{"functionCode":"G1"},{"functionCode":"G2"}],)") +
            R"("G1":[)" + list + R"(],"G2":[)" + (withFeedback ? row("NUV_UserFeedback", "意见反馈") : "") + "]}";
        const std::string folder = platform::AppHome::caches() + "/config-bundle";
        // A failed ASSERT here leaves useRows and not the calling test, which goes on with
        // whatever configuration was read before.
        ASSERT_TRUE(platform::files::createDirectories(folder).ok());
        ASSERT_TRUE(
            platform::files::writeAtomically(folder + "/" + NUV_ConfigManager::kOnlineFileName, std::string_view(json))
                .ok());
        // The function-identifier table stays the app's.
        ASSERT_TRUE(platform::files::copyItem(testsupport::sourcePath("/resources/NUV_FunctionID.plist"),
                                              folder + "/NUV_FunctionID.plist")
                        .ok() ||
                    platform::files::exists(folder + "/NUV_FunctionID.plist"));
        // The main bundle points at the folder just for this read. Afterwards the configuration
        // manager holds the rows and other resources come from the app again.
        platform::Bundle::setMainBundlePath(folder);
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    }
    void open() {
        screen = Screen::create();
        show<NUV_BaseNavigationController>(screen);
        // Drops what opening the screen recorded, so that the first event a test sees belongs to
        // its own tap or message.
        platform::Analytics::shared()->clear();
    }
    // Calls the table's selection method directly and returns the function code it reports. One
    // turn of the run loop lets work that was put off until after the tap take place before the
    // checks.
    std::optional<std::string> tapRow(int64_t section, int64_t row) {
        auto code = screen->tableViewDidSelectRowAtIndexPath(IndexPath{section, row});
        platform::RunLoop::main().runOnce();
        return code;
    }
    static std::vector<std::string> eventIds() {
        std::vector<std::string> ids;
        for (const auto& e : platform::Analytics::shared()->events()) ids.push_back(e.id);
        return ids;
    }
    // Labels in hidden views do not count, so a dismissed text that is still in the window's tree
    // is not taken for a shown one.
    bool shown(const std::string& text) const {
        return testsupport::findLabel(window, text, {testsupport::LabelsSeen::visibleViews}) != nullptr;
    }
    // Back to the tab's root with every HUD, toast and alert gone.
    void reset() {
        // The alert goes first, as it lies over the rest. In the contact-us alert the right button
        // is the one that dials, so the left one is used to close.
        if (auto alert = alertOnScreen()) pressAlertButton(alert, NUV_AlertView::kLeftButtonTag);
        if (screen->presentedViewController()) screen->dismissViewControllerAnimated(false);
        navigation->popToRootViewControllerAnimated(false);
        // Moves the fixture's clock on by five seconds, so that timed texts run out without real
        // waiting; the run loop turn then carries out their removal.
        clock().advance(5);
        platform::RunLoop::main().runOnce();
        // The records are cleared last, so that whatever closing the screens recorded does not
        // reach the next case.
        platform::Analytics::shared()->clear();
        opened.clear();
    }

    std::shared_ptr<Screen> screen;
    std::vector<std::string> opened;
    testsupport::ScopedClasses classes;
};

} // namespace

TEST_F(BaseMeDispatchTest, EachCodeSendsItsEventFirstThenDoesWhatItsCodeSays) {
    // The online service opens an address with this scheme, so it must be allowed for row 0 to
    // succeed. It is taken away again at the end of the test.
    platform::URLOpener::allowScheme("mqq");
    useRows({row("NUV_OnlineService", "在线客服", "mqq://im/chat?uin=1"),
             row("NUV_WebPageNoHead", "无头页", "https://example.com/a"),
             row("NUV_WebPageWithHead", "有头页", "https://example.com/b"), row("NUV_MyFinancialPlanner", "理财师"),
             row("SystemSet_Help_AboutUs", "关于我们"), row("SystemSet_Help_Disclaimer", "隐私政策"),
             row("SystemSet_Help_OperateGuide", "操作指引"), row("SystemSet_BaseSet_ContactUs", "联系我们"),
             row("NUV_HL_OpenAccount", "开户"), row("NUV_Exemption", "免责声明"), row("NUV_BusinessInfo", "工商信息"),
             row("NUV_NoSuchFunction", "无此功能"), row("NUV_PocketOffice", "掌上办公"),
             row("NUV_UserFeedback", "意见反馈")});
    open();
    // Rows the app cannot open are still listed: the unknown code and the pocket office count
    // among the 14.
    ASSERT_EQ(screen->tableView()->numberOfRowsInSection(0), 14);

    struct Case {
        // The position in the list given to useRows above. Inserting a row there shifts the
        // numbers of the cases after it.
        int64_t row;
        const char* code;
        // What the top of the stack is afterwards ("" the tab itself), and its title when one is checked.
        const char* top;
        const char* title;
        // A text shown (HUD, toast or alert), or "".
        const char* text;
    };
    // An empty top covers several outcomes: a text or an alert over the tab, an address handed to
    // another app, a presented screen, or nothing at all. NUV_NoSuchFunction sends its event like
    // the others although no screen follows.
    const Case cases[] = {
        {0, "NUV_OnlineService", "", "", ""},
        {1, "NUV_WebPageNoHead", "NUV_WebViewController", "", ""},
        {2, "NUV_WebPageWithHead", "NUV_WebViewController", "", ""},
        {3, "NUV_MyFinancialPlanner", "", "", "该功能暂未开通，敬请期待！"},
        {4, "SystemSet_Help_AboutUs", "FrameworkStandIn", "关于我们", ""},
        {5, "SystemSet_Help_Disclaimer", "NUV_BaseTextViewController", "", ""},
        {6, "SystemSet_Help_OperateGuide", "", "", ""},
        {7, "SystemSet_BaseSet_ContactUs", "", "", ""},
        {8, "NUV_HL_OpenAccount", "", "", ""},
        {9, "NUV_Exemption", "NUV_BaseTextViewController", "", ""},
        {10, "NUV_BusinessInfo", "UQ_BusinessInfoViewController", "", ""},
        {11, "NUV_NoSuchFunction", "", "", ""},
        {12, "NUV_PocketOffice", "", "", ""},
        {13, "NUV_UserFeedback", "FrameworkStandIn", "意见反馈", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(tapRow(0, c.row), std::optional<std::string>(c.code));
        // Copied before the special checks below, since pressing the alert's button goes on to do
        // more.
        const auto events = eventIds();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), std::string("mode_wo_") + c.code);
        EXPECT_EQ(events.size(), 1u);
        auto top = navigation->topViewController();
        if (*c.top) {
            EXPECT_EQ(top->className(), c.top);
            // The disclaimer row NUV_Exemption is the exception among the pushed screens: it
            // leaves the bottom bar visible. The check further down pins that down, as this line
            // merely lets it pass.
            EXPECT_TRUE(top->hidesBottomBarWhenPushed() || std::string(c.code) == "NUV_Exemption");
        } else {
            EXPECT_EQ(top, screen);
        }
        if (*c.title) {
            EXPECT_EQ(top->title(), std::optional<std::string>(c.title));
        }
        if (*c.text) {
            // The Chinese text is itself the key of the localized string.
            EXPECT_TRUE(shown(NUV_LocalizedText(c.text)));
        }
        const std::string code = c.code;
        if (code == "NUV_OnlineService") {
            EXPECT_EQ(opened, std::vector<std::string>{"mqq://im/chat?uin=1"});
        }
        if (code == "NUV_WebPageNoHead" || code == "NUV_WebPageWithHead") {
            auto web = std::dynamic_pointer_cast<NUV_WebViewController>(top);
            ASSERT_TRUE(web);
            // The two web rows open the same class and differ in this flag: without a head the
            // navigation bar is hidden.
            EXPECT_EQ(web->bNavigationBarHide, code == "NUV_WebPageNoHead");
        }
        if (code == "SystemSet_Help_Disclaimer" || code == "NUV_Exemption") {
            EXPECT_EQ(top->hidesBottomBarWhenPushed(), code == "SystemSet_Help_Disclaimer");
        }
        if (code == "SystemSet_Help_OperateGuide") {
            // The guide is presented over the tab and not pushed, which is why its case expects
            // the tab to remain on top of the stack.
            ASSERT_TRUE(screen->presentedViewController());
            EXPECT_EQ(screen->presentedViewController()->className(), "FrameworkStandIn");
        }
        if (code == "NUV_BusinessInfo") {
            auto page = std::dynamic_pointer_cast<UQ_BusinessInfoViewController>(top);
            ASSERT_TRUE(page);
            // The address comes from the setting made in SetUp; the row's own webUrl is empty.
            EXPECT_EQ(page->urlPath, "https://example.com/info");
            EXPECT_EQ(page->functionCode, "NUV_BusinessInfo");
            EXPECT_EQ(page->navigationBarTitle, NUV_LocalizedText("Me_BusinessInfo"));
        }
        if (code == "SystemSet_BaseSet_ContactUs") {
            auto alert = alertOnScreen();
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->tag(), Screen::kContactUsAlertTag);
            EXPECT_TRUE(shown(NUV_LocalizedText("ME_ContactMe")));
            EXPECT_TRUE(shown(NUV_LocalizedText("nuv_ConfirmAlertTitle")));
            // Nothing has been opened up to here; the right button is what dials.
            pressAlertButton(alert, NUV_AlertView::kRightButtonTag);
            EXPECT_EQ(opened, std::vector<std::string>{"tel://95500"});
        }
        // Returns to the tab's root, so that the next tap is made from there and a text left from
        // this case cannot satisfy the next.
        reset();
    }

    // Without the chat app the online service shows its tip; the web rows and the online service without their
    // table entries are not supported.
    platform::URLOpener::setAllowedSchemes({"http", "https", "tel"});
    tapRow(0, 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(shown(NUV_LocalizedText("ME_OnlineServiceNoQQTips")));
}

TEST_F(BaseMeDispatchTest, CodesMissingFromTheFunctionTableAreNotSupported) {
    useRows({row("NUV_OnlineService", "在线客服", "mqq://im/chat?uin=1"),
             row("NUV_WebPageNoHead", "无头页", "https://example.com/a")});
    // A function table without the two codes.
    const std::string folder = platform::AppHome::caches() + "/config-bundle";
    // Overwrites the table that useRows copied. The feedback code stays, so the table is valid and
    // lacks just the two codes under test.
    ASSERT_TRUE(platform::files::writeAtomically(
                    folder + "/NUV_FunctionID.plist",
                    std::string_view(R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
                                     R"(<key>NUV_UserFeedback</key><string>NUV_MeUserFeedbackViewController</string>)"
                                     R"(</dict></plist>)"))
                    .ok());
    open();
    // The screen is opened with the app's resources, and the bundle is switched afterwards. It
    // must stay switched during the taps, because the function table is looked up when a row is
    // tapped.
    platform::Bundle::setMainBundlePath(folder);
    for (int64_t r : {0, 1}) {
        tapRow(0, r);
        EXPECT_EQ(navigation->topViewController(), screen);
        EXPECT_TRUE(shown(NUV_LocalizedText("暂不支持")));
        EXPECT_TRUE(opened.empty());
        // Removes the text, so that the second row has to show it anew.
        reset();
    }
}

TEST_F(BaseMeDispatchTest, MessagesOpenFeedbackAndOnlineServiceAndForwardOnlyToAnotherScreen) {
    useRows({row("NUV_OnlineService", "在线客服", "mqq://im/chat?uin=1")});
    open();

    // 4004: the feedback row's tap, event included.
    screen->reciveData(Value(), Screen::kOpenFeedbackMessage);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController()->className(), "FrameworkStandIn");
    EXPECT_EQ(eventIds(), std::vector<std::string>{"mode_wo_NUV_UserFeedback"});

    // 4003: forwarded to the screen on top of this one; with this screen on top nothing happens.
    auto above = std::dynamic_pointer_cast<FrameworkStandIn>(navigation->topViewController());
    ASSERT_TRUE(above);
    screen->reciveData(Value(), Screen::kForwardToTopMessage);
    EXPECT_EQ(above->received, std::vector<int64_t>{Screen::kForwardToTopMessage});
    reset();
    // Passing the message to itself would call this same method again without end, so the screen
    // on top has to be left out.
    screen->reciveData(Value(), Screen::kForwardToTopMessage);
    EXPECT_EQ(navigation->topViewController(), screen);

    // 4002: the online service's address without an event; without the chat app its tip.
    platform::URLOpener::allowScheme("mqq");
    screen->reciveData(Value(), Screen::kOpenOnlineServiceMessage);
    EXPECT_EQ(opened, std::vector<std::string>{"mqq://im/chat?uin=1"});
    // A tap on the online service row would have sent "mode_wo_NUV_OnlineService"; the message
    // opens the same address without it.
    EXPECT_TRUE(eventIds().empty());
    platform::URLOpener::setAllowedSchemes({"http", "https", "tel"});
    screen->reciveData(Value(), Screen::kOpenOnlineServiceMessage);
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(shown(NUV_LocalizedText("ME_OnlineServiceNoQQTips")));
    // Clears the tip, as the last check of the test expects that text to be absent.
    reset();

    // Without a feedback row 4004 does nothing; without an online-service row and with the chat app 4002 neither.
    useRows({}, false);
    screen->reciveData(Value(), Screen::kOpenFeedbackMessage);
    EXPECT_EQ(navigation->topViewController(), screen);
    EXPECT_TRUE(eventIds().empty());
    // With the scheme allowed again, the missing chat app is ruled out as a reason for the tip,
    // and the missing row must not bring it up either.
    platform::URLOpener::allowScheme("mqq");
    screen->reciveData(Value(), Screen::kOpenOnlineServiceMessage);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(shown(NUV_LocalizedText("ME_OnlineServiceNoQQTips")));
}
