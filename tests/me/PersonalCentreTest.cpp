// The personal centre against the development station: the rows drawn from the settings, the profile query on
// each appearance, the avatar and fund-account updates, sign-out, and the unused photo path.
#include "PersonalFixture.h"
#include "account/TavNickNameViewController.h"
#include "account/TavSelectAvatarViewController.h"
#include "account/TavTradeUnbindViewController.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "net/NUV_Cookie.h"
#include "platform/core/Files.h"
#include "platform/core/Json.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/SystemAlertView.h"
#include "station/sites/AccountService.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "widgets/NUV_ProgressView.h"

#include <gtest/gtest.h>

using namespace metest;
using platform::Value;
using Centre = TavPersonalCenterViewController;
namespace ui = platform::ui;

namespace {

// Drives the personal centre by calling its row, delegate and button handlers directly, then
// compares three things: the cells it builds, the shared settings and the requests the station
// captured. The settings are one shared instance, so a test can change a field and ask for the row
// again to see the effect. Tests that need a profile sign in first and then open the centre, whose
// appearance starts the query. Replies arrive only after time and the run loop have moved, so a
// test settles before it reads what a reply should have changed.
class PersonalCentreTest : public PersonalFixture {
protected:
    static std::shared_ptr<NUV_SettingManager> settings() { return NUV_SettingManager::shareInstance(); }
    std::string lastUpdateBody(const char* key) {
        auto updates = at(0).capturedRequests("/api/auth/user/info/update/*");
        // The marker makes a comparison fail with a readable value when nothing was sent, and it
        // keeps back() off an empty list.
        if (updates.empty()) return "<none>";
        return platform::json::parse(updates.back().body).value()[key].asString();
    }
};

} // namespace

TEST(PersonalCentreTexts, MaskingAndTheDefaultNickname) {
    // The first three characters stay, four stars follow, and the text resumes at the eighth
    // character: 138, ****, 5678.
    EXPECT_EQ(Centre::maskText("13812345678"), "138****5678");
    // With exactly seven characters nothing is left after the stars, so the result ends with them.
    EXPECT_EQ(Centre::maskText("1234567"), "123****");
    // Too short to mask: as it stands.
    EXPECT_EQ(Centre::maskText("12345"), "12345");
    EXPECT_EQ(Centre::maskText(""), "");
    struct Case {
        const char* mobile;
        const char* nickname;
    };
    // Only the 11-digit number adds its last four digits, 1234. Ten digits, twelve digits and an
    // empty number give the bare prefix.
    for (const auto& c : {Case{"13900001234", "澄岳汇通1234"}, Case{"1390001234", "澄岳汇通"},
                          Case{"139000001234", "澄岳汇通"}, Case{"", "澄岳汇通"}}) {
        // The function takes no argument and reads the number from the shared settings, so each
        // case has to be written there first.
        NUV_SettingManager::shareInstance()->sMobileId = c.mobile;
        EXPECT_EQ(Centre::genDefaultNickName(), c.nickname) << c.mobile;
    }
}

// Both phone fields are filled here without a sign-in, which shows that they alone do not start
// the profile query.
TEST_F(PersonalCentreTest, WithoutAUserTheRowsShowTheSettingsAndNothingIsAsked) {
    auto s = settings();
    s->sUserName = "A";
    s->sMobileId = "13900001234";
    s->setSIdentifierId("13812345678");
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    EXPECT_EQ(calls("/api/auth/user/info/select/*"), 0u);
    EXPECT_EQ(centre->title(), "个人中心");
    ASSERT_EQ(centre->tableView.lock()->numberOfRowsInSection(0), 5);

    // A one-character name is not shown. The row falls back to the default built from sMobileId,
    // where 13900001234 gives the suffix 1234. Two characters are enough to be shown as they are.
    EXPECT_EQ(detail(*centre, Centre::kNickNameRow), "澄岳汇通1234");
    s->sUserName = "AB";
    // No table reload is needed, because the helper asks the data source for a new cell and that
    // cell reads the current settings.
    EXPECT_EQ(detail(*centre, Centre::kNickNameRow), "AB");
    // This row reads sIdentifierId, not sMobileId. The two numbers differ in this test so that a
    // mix-up would show as 139****1234.
    EXPECT_EQ(detail(*centre, Centre::kPhoneRow), "138****5678");
    EXPECT_EQ(row(*centre, Centre::kPhoneRow)->accessoryType(), ui::TableViewCellAccessoryType::None);
    s->setSIdentifierId("12345");
    EXPECT_EQ(detail(*centre, Centre::kPhoneRow), "12345");
    s->setSIdentifierId("");
    EXPECT_EQ(detail(*centre, Centre::kPhoneRow), "");

    const auto red = NUV_HexToUIColor::nuv_colorWithHexString("F34A55");
    struct Binding {
        // The WeChat binding depends on the value being present, not on its content: nullopt is
        // unbound, while an empty string already counts as bound.
        std::optional<std::string> wechat;
        const char* fund;
        const char* wechatText;
        const char* fundText;
    };
    // The fund account counts as bound at exactly ten characters. The cases have nine, ten and
    // eleven, so both neighbours of the limit are covered.
    for (const auto& b : {Binding{std::nullopt, "123456789", "未绑定", "未绑定"},
                          Binding{std::string(), "1234567890", "已绑定", "已绑定"},
                          Binding{std::string("u1"), "12345678901", "已绑定", "未绑定"}}) {
        SCOPED_TRACE(b.fund);
        s->wechatID = b.wechat;
        s->sFundId = b.fund;
        auto wechat = row(*centre, Centre::kWeChatRow);
        EXPECT_EQ(wechat->detailTextLabel()->text(), b.wechatText);
        // Comparing two conditions checks both directions: unbound text must be red, and bound
        // text must not be.
        EXPECT_EQ(wechat->detailTextLabel()->textColor() == red, std::string(b.wechatText) == "未绑定");
        EXPECT_EQ(detail(*centre, Centre::kFundRow), b.fundText);
    }
    // The phone row does nothing; the nickname row opens the editor with the fixed nickname.
    tapRow(*centre, Centre::kPhoneRow);
    EXPECT_EQ(navigation->topViewController(), centre);
    tapRow(*centre, Centre::kNickNameRow);
    auto editor = std::dynamic_pointer_cast<TavNickNameViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    // The settings still hold "AB" at this point, so the editor's value does not come from the
    // name the row shows.
    EXPECT_EQ(editor->infoDic["nickname"].asString(), "澄小弟");
    // Back goes to the root of the stack, not one level.
    navigation->pushViewController(ui::ViewController::create(), false);
    // The stack holds the plain root, the centre, the nickname editor and the controller just
    // pushed.
    ASSERT_EQ(navigation->viewControllers().size(), 4u);
    centre->navItemClickBack(nullptr);
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(PersonalCentreTest, EachAppearanceQueriesTheProfileAndAnEmptyListKeepsTheWeChatBinding) {
    signIn(station::kQQBoundPhone);
    // Set after the sign-in and before the centre opens, so this is the value held when the
    // profile reply is handled.
    settings()->wechatID = "kept";
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    EXPECT_EQ(calls("/api/auth/user/info/select/*"), 1u);
    auto s = settings();
    // One reply fills several fields: the number, both name fields and the QQ account.
    EXPECT_EQ(s->sMobileId, station::kQQBoundPhone);
    EXPECT_EQ(s->sUserName, "用户7000");
    EXPECT_EQ(s->sName, "用户7000");
    EXPECT_EQ(s->qqID, station::kQQBoundAccount);
    // The station lists no WeChat account for the number: the binding the app holds stays.
    EXPECT_EQ(s->wechatID, "kept");
    EXPECT_EQ(detail(*centre, Centre::kNickNameRow), "用户7000");
    // Persisted for the next start.
    EXPECT_EQ(platform::UserDefaults::standard().string("qqID"), station::kQQBoundAccount);

    // Coming back from another screen asks again.
    navigation->pushViewController(ui::ViewController::create(), false);
    // Removing the covering screen makes the centre appear again. The captured requests add up, so
    // the second query brings the count to two.
    navigation->popViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    settle();
    EXPECT_EQ(calls("/api/auth/user/info/select/*"), 2u);
}

TEST_F(PersonalCentreTest, TheChosenAvatarShowsAtOnceAndTheNextQueryWritesTheStationsValueBack) {
    signIn("13911112222");
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    tapRow(*centre, Centre::kAvatarRow);
    auto chooser = std::dynamic_pointer_cast<TavSelectAvatarViewController>(navigation->topViewController());
    ASSERT_TRUE(chooser);
    // The cast is needed for a fair comparison: the delegate is a base of the centre, and a base's
    // address can differ from that of the whole object.
    EXPECT_EQ(chooser->delegate.lock().get(), static_cast<TavSelectAvatarViewControllerDelegate*>(centre.get()));

    // Calls the delegate method directly in place of a choice in the chooser. The setting and the
    // button are checked before settling, so neither may wait for the station's reply.
    centre->tavSelectAvatarViewControllerAt("avatar_3");
    EXPECT_EQ(settings()->sAvatar, "avatar_3");
    EXPECT_EQ(centre->mAccountImageButton()->backgroundImageForState(ui::ControlStateNormal),
              platform::Image::named("avatar_3"));
    settle();
    EXPECT_EQ(lastUpdateBody("avatar_small"), "avatar_3");
    // No fund account came back during the visit: the update leaves sFundId alone.
    EXPECT_EQ(settings()->sFundId, "");

    // A wrong local value is planted because "avatar_3" is already stored. Without it the last
    // check would pass even if the query wrote nothing back.
    settings()->sAvatar = "stale";
    navigation->popToViewController(centre.get(), false);
    platform::RunLoop::main().runOnce();
    settle();
    EXPECT_EQ(settings()->sAvatar, "avatar_3");
}

TEST_F(PersonalCentreTest, TheTradePageBindsAFundAccountThatNoOtherNumberHolds) {
    signIn("13911113333");
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    // No fund account is stored yet, so the row leads to the trade page. Once one is bound, the
    // same tap further down leads to the unbind screen.
    tapRow(*centre, Centre::kFundRow);
    auto page = std::dynamic_pointer_cast<NUV_SMTradeWebViewController>(navigation->topViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->fileName, "trade/views/ptjy/login/login.html");
    EXPECT_EQ(page->jsCommands_onLoad, (std::vector<std::string>{R"(jumpToView("NUV_Bind_ZJZH","");)"}));
    EXPECT_FALSE(page->bShowRefreshItem);
    EXPECT_TRUE(page->hidesBottomBarWhenPushed());

    // An empty answer sends nothing.
    const size_t before = calls("/api/auth/user/info/update/*");
    centre->NUV_SMTradeWebViewControllerZJZH(Value::dictionary({}));
    EXPECT_EQ(calls("/api/auth/user/info/update/*"), before);

    // These are pieces of one JSON object cut at its colons. Joined with colons again they read
    // {"account":"1234567890","name":"张三"}, and the page has to rebuild that before it can report
    // the account. The second piece keeps its comma.
    std::vector<std::string> parameters{R"({"account")", R"("1234567890","name")", R"("张三"})"};
    page->JSCallNativeMethod("backZjzhBinde", parameters);
    platform::RunLoop::main().runOnce();
    settle();
    // The page's field names change on the way out: account is sent as user_bacc and name as
    // real_name.
    EXPECT_EQ(lastUpdateBody("user_bacc"), "1234567890");
    EXPECT_EQ(lastUpdateBody("real_name"), "张三");
    EXPECT_EQ(settings()->sFundId, "1234567890");
    EXPECT_EQ(detail(*centre, Centre::kFundRow), "已绑定");
    // Bound: the row opens the unbind screen.
    letToastsGo();
    navigation->popToViewController(centre.get(), false);
    tapRow(*centre, Centre::kFundRow);
    EXPECT_TRUE(std::dynamic_pointer_cast<TavTradeUnbindViewController>(navigation->topViewController()));

    // Another number binding the same account is refused with the alert; its own stays unbound.
    navigation->popToRootViewControllerAnimated(false);
    // The station still holds the first number's binding, and that is what makes the second
    // number's request for the same account a refused one.
    signIn("13911114444");
    auto other = openCentre();
    ASSERT_TRUE(other);
    other->NUV_SMTradeWebViewControllerZJZH(Value::dictionary({{"account", "1234567890"}, {"name", "李四"}}));
    settle();
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Centre::kFundBoundElsewhereAlertTag);
    EXPECT_TRUE(shown("绑定失败，该资金账号已绑定其他手机号。请更换资金账号再试！"));
    // The refused account must not reach the settings, or the row would show it as bound.
    EXPECT_EQ(settings()->sFundId, "");
    // The alert answers nobody: its button only closes it.
    pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
    EXPECT_EQ(settings()->sIdentifierId(), "13911114444");
    EXPECT_EQ(navigation->topViewController(), other);
}

TEST_F(PersonalCentreTest, SignOutClearsTheProfileRemovesTheCookieFileAndReturnsToTheRoot) {
    signIn("13911115555");
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    // Checked before signing out, since the later check that the file is gone would mean nothing
    // if it had never existed.
    ASSERT_TRUE(platform::files::exists(NUV_Cookie::cookiesStringFilePath()));
    // Cancelling does nothing.
    centre->onExitButtonClick();
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(shown("确定要退出当前账号？"));
    pressAlertButton(alert, NUV_AlertView::kLeftButtonTag);
    EXPECT_EQ(navigation->topViewController(), centre);

    // The cancelled alert is closed, so the handler has to put up a new one. Its right button
    // confirms, while the left one used above cancels.
    centre->onExitButtonClick();
    pressAlertButton(alertOnScreen(), NUV_AlertView::kRightButtonTag);
    settle();
    EXPECT_EQ(settings()->sIdentifierId(), "");
    EXPECT_EQ(settings()->sUserId, "");
    EXPECT_EQ(settings()->sMobileId, "");
    EXPECT_FALSE(platform::files::exists(NUV_Cookie::cookiesStringFilePath()));
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(PersonalCentreTest, TheUnusedPhotoPathShowsTheScaledPictureAndSendsNothing) {
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    // A value is planted under this key so that finding the key empty after the pick proves it was
    // removed.
    platform::UserDefaults::standard().set("image", Value("old"));
    centre->changeHeadImage();
    // The camera is turned off once the sheet is already up, so the sheet keeps its three buttons
    // and the click has to deal with the missing camera.
    ui::ImagePickerController::setSourceTypeAvailable(ui::ImagePickerSourceType::Camera, false);
    // Visible alerts can be of several kinds, so this returns the first one that is an action
    // sheet, or null if there is none.
    auto shownSheet = [] {
        for (const auto& alert : ui::SystemAlertView::visibleAlerts())
            if (auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(alert)) return sheet;
        return std::shared_ptr<ui::ActionSheet>();
    };
    auto sheet = shownSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->numberOfButtons(), 3);
    EXPECT_EQ(sheet->buttonTitleAtIndex(0), NUV_LocalizedText("ME_TakeAPhoto"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), NUV_LocalizedText("ME_ChooseFromAlbum"));
    // Without a camera the first button does nothing.
    sheet->clickButtonAtIndex(0);
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(centre->presentedViewController());
    // The first click has used up the sheet, so it is opened again for the album button.
    centre->changeHeadImage();
    shownSheet()->clickButtonAtIndex(1);
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    ASSERT_EQ(centre->presentedViewController(), centre->imagePickController);
    EXPECT_EQ(centre->imagePickController->sourceType(), ui::ImagePickerSourceType::SavedPhotosAlbum);

    const size_t updates = calls("/api/auth/user/info/update/*");
    centre->imagePickController->pick(platform::Image::named("avatar_5"));
    platform::RunLoop::main().runOnce();
    clock().advance(1);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(centre->presentedViewController());
    EXPECT_FALSE(platform::UserDefaults::standard().object("image"));
    auto shownImage = centre->mAccountImageButton()->backgroundImageForState(ui::ControlStateNormal);
    ASSERT_TRUE(shownImage);
    // The button receives a 70 by 70 copy, not the picture at the size it was picked in.
    EXPECT_EQ(shownImage->size(), (platform::Size{70, 70}));
    EXPECT_EQ(calls("/api/auth/user/info/update/*"), updates);
}

TEST_F(PersonalCentreTest, FailedQueryUpdateAndBindCallsChangeNoSettings) {
    signIn("13911116666");
    auto centre = openCentre();
    ASSERT_TRUE(centre);
    auto s = settings();
    // Set after the centre's first query has settled, because a good reply writes the user name
    // and would replace this one. The values are known, so a write by a failed call shows up.
    s->sUserName = "本地昵称";
    s->sFundId = "";
    s->wechatID.reset();
    struct Case {
        const char* name;
        station::Fault fault;
    };
    for (const auto& c :
         {Case{"500", station::Fault::statusCode(500)}, Case{"dropped", station::Fault::dropConnection()},
          Case{"stalled", station::Fault::stall()}, Case{"malformed", station::Fault::malformedBody()}}) {
        SCOPED_TRACE(c.name);
        // The query, the update and the bind get the same fault, and all three are started below
        // before any of them is waited for.
        for (const char* path :
             {"/api/auth/user/info/select/*", "/api/auth/user/info/update/*", "/api/auth/third/bind/*"})
            at(0).setFault(path, c.fault);
        centre->requestTavAccountInfo();
        centre->NUV_SMTradeWebViewControllerZJZH(Value::dictionary({{"account", "2222222222"}, {"name", "王五"}}));
        // Put up by hand so that the later check proves a failed bind takes the dialog down again.
        NUV_ProgressView::showProgressDialog("请稍候...", centre->view());
        centre->wechatUnionID = "union-x";
        centre->sendThirdBindPhoneAccountProcess();
        // Waits for the connection list to empty instead of waiting for replies, since a dropped
        // or stalled call has none to give.
        EXPECT_TRUE(waitOnClock([] { return NUV_ConnectionManager::connection()->connectionArray().empty(); }));
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(s->sUserName, "本地昵称");
        EXPECT_EQ(s->sFundId, "");
        EXPECT_FALSE(s->wechatID);
        EXPECT_FALSE(NUV_ProgressView::hudInView(centre->view()));
        // A reply without an answer code is a bind refused for no stated reason: its alert, empty.
        if (auto alert = alertOnScreen()) {
            EXPECT_EQ(std::string(c.name), "malformed");
            EXPECT_EQ(alert->tag(), Centre::kBindFailedAlertTag);
            pressAlertButton(alert, NUV_AlertView::kSingleButtonTag);
        }
        // Faults and held calls are cleared inside the loop, so that the next case meets only its
        // own fault.
        at(0).clearFaults();
        at(0).releaseStalls();
        letToastsGo();
    }
}
