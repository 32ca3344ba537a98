// The framework Me tab against the development station: the function table from the Me panels, the account area
// logged out and in, the strip's taps, the user-info reply into the settings, the avatar download, the red dot and
// the cloud replies, and the failures of the user-info query.
#include "PersonalFixture.h"

#include "account/NUV_PersonalInfoData.h"
#include "account/NUV_UserInFoDownLoadRes.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "me/framework/MeAccountArea.h"
#include "me/framework/MePersonalInfoRecipient.h"
#include "me/framework/NUV_BaseMeViewController.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "messages/NUV_UnreadCountQueryRes.h"
#include "messages/NUV_WarnPushManager.h"
#include "net/NUV_AddZiXuanRes.h"
#include "net/NUV_Cookie.h"
#include "net/NUV_SelectAllZiXuanRes.h"
#include "net/ReceiverData.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/URLOpener.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/services/Analytics.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableViewCell.h"
#include "shell/BaseViewControllerDelegate.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "support/ScopedClasses.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "widgets/BadgeCounter.h"
#include "widgets/NUV_imgLabelButton.h"

#include <gtest/gtest.h>

using platform::Value;
using Screen = NUV_BaseMeViewController;
namespace ui = platform::ui;

namespace {

// Stands in for the main controller. It answers true to respondsToDispatchData, and keeps the ids
// in order of arrival, so a test can compare the whole vector. Ids sent with another frame than
// kMessageFrameType are dropped and leave no trace here.
struct Router : BaseViewControllerDelegate {
    std::vector<int64_t> messages;
    bool respondsToDispatchData() const override { return true; }
    void dispatchData(const Value&, int64_t msgID, int32_t frame) override {
        if (frame == Screen::kMessageFrameType) messages.push_back(msgID);
    }
};

class StandIn : public ui::ViewController {
    APP_OBJECT(StandIn, ui::ViewController)
protected:
    StandIn() = default;
};

// Drives the screen through its public methods inside a navigation stack and reads the result from
// the view tree, the router, the analytics events and the settings. Views are looked up by tag at
// each call instead of being kept, because a new record or a change of sign-in can alter what the
// area holds.
class BaseMeScreenTest : public metest::PersonalFixture {
protected:
    // The function table is read here and not in open(), since a test may ask for sourceFunArr()
    // before a screen exists. The base set-up runs first.
    void SetUp() override {
        PersonalFixture::SetUp();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        platform::Analytics::shared()->clear();
    }
    // The delegate is set before the push, so messages sent while the screen appears reach the
    // router too. Events are cleared last, after loading and replies have settled, so eventIds()
    // afterwards lists just what the test itself caused. The router's messages are not cleared.
    // State the opening depends on, such as a sign-in, must be in place before this call.
    std::shared_ptr<Screen> open() {
        screen = Screen::create();
        screen->setBaseDelegate(router);
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        settle();
        platform::Analytics::shared()->clear();
        return screen;
    }
    std::shared_ptr<ui::View> area() const { return screen->tableView()->viewWithTag(Screen::kAccountAreaTag); }
    // Null both when the tag is absent and when the whole area is missing. A test that expects a
    // null here therefore needs another check showing that the area exists.
    std::shared_ptr<ui::View> inArea(int64_t tag) const {
        auto a = area();
        return a ? a->viewWithTag(tag) : nullptr;
    }
    // The texts of the area's labels, in tree order.
    std::vector<std::string> areaTexts() const {
        // Walks depth first with an explicit stack. Subviews are pushed in reverse so the first
        // one is popped first: for children A and B, B goes on, then A, and A with its whole
        // subtree comes out before B. A missing area puts a null on the stack, which is skipped
        // and gives an empty result.
        std::vector<std::string> out;
        std::vector<std::shared_ptr<ui::View>> stack{area()};
        while (!stack.empty()) {
            auto v = stack.back();
            stack.pop_back();
            if (!v) continue;
            if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) out.push_back(label->text());
            auto subs = v->subviews();
            for (auto it = subs.rbegin(); it != subs.rend(); ++it) stack.push_back(*it);
        }
        return out;
    }
    // Compares whole label texts, so a title and its value drawn in one label must be passed
    // joined, as "title" + "value".
    bool areaShows(const std::string& text) const {
        for (const auto& t : areaTexts())
            if (t == text) return true;
        return false;
    }
    // A missing view and a view that is not a button both fail the assertion. That assertion
    // leaves this helper but not the calling test, which goes on with its next line. The run loop
    // pass lets work queued by the tap happen before the caller checks.
    void tap(int64_t tag) {
        auto button = std::dynamic_pointer_cast<ui::Button>(inArea(tag));
        ASSERT_TRUE(button) << tag;
        button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
        platform::RunLoop::main().runOnce();
    }
    static std::vector<std::string> eventIds() {
        std::vector<std::string> ids;
        for (const auto& e : platform::Analytics::shared()->events()) ids.push_back(e.id);
        return ids;
    }
    // Hands the reply straight to the screen's receiver callback, with no request and no station
    // involved, so a test decides the exact fields. The run loop pass lets work queued by the
    // callback finish.
    void deliver(const std::shared_ptr<platform::Object>& data) {
        auto reply = ReceiverData::create();
        reply->data = data;
        screen->URLDataReceiverDidFinish(reply);
        platform::RunLoop::main().runOnce();
    }
    static std::string headImagePath() { return platform::AppHome::documents() + "/" + Screen::kHeadImageFileName; }

    std::shared_ptr<Screen> screen;
    std::shared_ptr<Router> router = std::make_shared<Router>();
    testsupport::ScopedClasses classes;
};

// An entry without a code becomes "?" instead of being left out, so the comparison shows its
// position and the entries after it do not shift.
std::vector<std::string> codes(const platform::ValueArray& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) out.push_back(NUV_ConfigManager::functionFunKey(e).value_or("?"));
    return out;
}

} // namespace

// The sizes come partly in pairs with the sides swapped: 375x812 and 812x375 both give 344,
// 414x896 and 896x414 both give 346. The height must not depend on which side is passed as the
// width.
TEST(BaseMeAccountArea, HeightAndPlacesFollowTheScreen) {
    struct Case {
        double width, height, a;
    };
    for (const auto& c : {Case{375, 667, 320}, Case{375, 812, 344}, Case{812, 375, 344}, Case{896, 414, 346},
                          Case{667, 375, 320}, Case{320, 568, 320}, Case{414, 896, 346}, Case{414, 736, 346}}) {
        EXPECT_EQ(me_account_area::height(c.width, c.height), c.a) << c.width << "x" << c.height;
    }
    // On its side the area keeps its upright height, so the rows below it stay on the screen.
    EXPECT_LT(me_account_area::height(896, 414), 414);
    // A long number makes the call button end at the screen's right edge.
    const auto call = me_account_area::callButton(375, platform::Rect(20, 120, 150, 17), 400, 17);
    // The phone line ends at 20 + 150 = 170 and the button starts 10 further, at 180. Text of 400
    // plus 27 for the icon would reach 607, so the width is cut to 375 - 180 = 195 and the icon
    // sits at 195 - 27 = 168.
    EXPECT_EQ(call.button.maxX(), 375);
    EXPECT_EQ(call.button.origin.x, 180);
    EXPECT_EQ(call.icon.origin.x, call.button.size.width - 27);
    const auto shortCall = me_account_area::callButton(375, platform::Rect(20, 120, 150, 17), 60, 17);
    // Text that fits is not cut: 60 + 27 = 87.
    EXPECT_EQ(shortCall.button.size.width, 87);
}

TEST_F(BaseMeScreenTest, TheTableHoldsTheThreeMePanelsAndTheLoggedOutAreaTheLoginButton) {
    const auto sections = Screen::sourceFunArr();
    ASSERT_EQ(sections.size(), 3u);
    EXPECT_EQ(codes(sections[0]), (std::vector<std::string>{"NUV_IWantOpenAccount", "NUV_MessageCenter"}));
    EXPECT_EQ(codes(sections[1]), (std::vector<std::string>{"NUV_OnlineService", "NUV_UserFeedback",
                                                            "NUV_ServiceHotline", "NUV_AppShare", "NUV_BusinessInfo"}));
    EXPECT_EQ(codes(sections[2]),
              (std::vector<std::string>{"NUV_SystemSet", "SystemSet_BaseSet_SwitchNightMode", "SystemSet_Help_AboutUs",
                                        "NUV_Exemption", "SystemSet_BaseSet_ContactUs", "NUV_PocketOffice"}));
    // Every configured code must also be known to the function table. An entry without a code is
    // checked as an empty string here.
    for (const auto& section : sections)
        for (const auto& entry : section) {
            const auto code = NUV_ConfigManager::functionFunKey(entry).value_or("");
            EXPECT_TRUE(NUV_ConfigManager::functionKeyExistInFuntionID(code)) << code;
        }

    open();
    // Logged out, opening the screen must not ask for user information.
    EXPECT_EQ(calls("/api/system/user/info/select"), 0u);
    auto table = screen->tableView();
    ASSERT_EQ(table->numberOfSections(), 3);
    EXPECT_EQ(table->numberOfRowsInSection(1), 5);
    ASSERT_TRUE(area());
    // The area lies above the first row, from -320 to 0 in the table's content. The inset of 300
    // and the resting offset of -300 leave its top 20 points out of sight, to be seen when the
    // table is pulled down.
    EXPECT_EQ(area()->frame(), platform::Rect(0, -320, 375, 320));
    EXPECT_EQ(table->contentInset().top, 300);
    EXPECT_EQ(table->contentOffset().y, -300);
    auto login = std::dynamic_pointer_cast<NUV_imgLabelButton>(inArea(Screen::kLoginButtonTag));
    ASSERT_TRUE(login);
    // Centred on the 375-point width: (375 - 100) / 2 = 137.5.
    EXPECT_EQ(login->frame(), platform::Rect(137.5, 64, 100, 100));
    EXPECT_FALSE(inArea(Screen::kPhoneButtonTag));
    EXPECT_FALSE(inArea(Screen::kZiXuanButtonTag));

    // The message row carries the count of unread pushes.
    auto cell = screen->tableViewCellForRowAtIndexPath(*table, platform::IndexPath{0, 1});
    EXPECT_EQ(cell->textLabel()->text(), "消息中心");
    ASSERT_TRUE(screen->badgeView);
    EXPECT_EQ(screen->messageCellImg(), cell->imageView());
    EXPECT_EQ(screen->badgeView->count(), 0);
    NUV_SettingManager::shareInstance()->nUnreadPushNewsCount = 4;
    // The row is asked for again after the setting changes, because building the cell is what
    // brings the badge up to date in this test.
    screen->tableViewCellForRowAtIndexPath(*table, platform::IndexPath{0, 1});
    EXPECT_EQ(screen->badgeView->count(), 4);

    // The login button opens the registration screen, then sends its event.
    tap(Screen::kLoginButtonTag);
    EXPECT_EQ(navigation->topViewController()->className(), "NUV_RegisterViewController");
    EXPECT_EQ(eventIds(), std::vector<std::string>{"mode_wo_NUV_UserLogin"});
}

TEST_F(BaseMeScreenTest, AnEmptyFunctionPanelLeavesNoSectionsButTheArea) {
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    // Builds a small bundle holding nothing but a config file with an empty function list. The
    // main bundle path points to it just for the one read.
    const std::string folder = platform::AppHome::caches() + "/config-bundle";
    ASSERT_TRUE(platform::files::createDirectories(folder).ok());
    ASSERT_TRUE(platform::files::writeAtomically(folder + "/" + NUV_ConfigManager::kOnlineFileName,
                                                 std::string_view(R"({"version":"1","NUV_Me_FunctionList":[]})"))
                    .ok());
    platform::Bundle::setMainBundlePath(folder);
    NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
    // The path goes back before the screen opens, so the screen finds its usual resources while
    // the manager keeps the empty list it has already read.
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    open();
    EXPECT_EQ(screen->tableView()->numberOfSections(), 0);
    EXPECT_TRUE(area());
}

TEST_F(BaseMeScreenTest, SignedInTheAreaShowsTheMaskedNumberThenTheRecordAndTheReplyFillsTheSettings) {
    // Signing in comes before open(), since the query for the record goes out while the screen
    // opens.
    signIn("13912345678");
    auto s = NUV_SettingManager::shareInstance();
    open();
    // One query with the cookie's user id; the station's record has no manager lines.
    EXPECT_EQ(calls("/api/system/user/info/select"), 1u);
    ASSERT_TRUE(screen->infoData());
    // The mask keeps the first three and last four digits: 13912345678 is shown as 139****5678.
    EXPECT_TRUE(areaShows(NUV_LocalizedText("ME_Phone") + "139****5678"));
    EXPECT_TRUE(areaShows(NUV_LocalizedText("ME_AccountManager")));
    // The manager line is there even without a manager's data, but the call button needs a number
    // to dial.
    EXPECT_FALSE(inArea(Screen::kCallButtonTag));
    EXPECT_TRUE(inArea(Screen::kZiXuanButtonTag));
    EXPECT_FALSE(inArea(Screen::kLoginButtonTag));
    EXPECT_EQ(s->nUserId, screen->infoData()->userId);
    EXPECT_EQ(s->sMobileId, screen->infoData()->MOBILEDID.value_or(""));
    EXPECT_EQ(s->sUserLevel, "1");
    auto& defaults = platform::UserDefaults::standard();
    // The name and avatar address are also written to the user defaults and must agree with the
    // settings after the reply.
    EXPECT_EQ(defaults.string(NUV_SettingKeys::kUserNameForTelRegister), s->sName);
    EXPECT_EQ(defaults.string(NUV_SettingKeys::kUserHeadImageUrlForTelRegister), s->sAvatar);

    // Without a record yet: the phone line and the strip only.
    screen->setInfoData(nullptr);
    EXPECT_TRUE(inArea(Screen::kPhoneButtonTag));
    EXPECT_FALSE(areaShows(NUV_LocalizedText("ME_AccountManager")));
    EXPECT_TRUE(inArea(Screen::kTracksButtonTag));

    // A record with a manager's number: the call button after the manager line, dialling that number.
    auto record = NUV_PersonalInfoData::create();
    record->MOBILEDID = "13912345678";
    record->CLIENT_NAME = "张三";
    record->BRANCH_NO = "1001";
    record->MANAGER_NAME = "李四";
    record->MANAGER_TEL = "95566";
    screen->setInfoData(record);
    EXPECT_TRUE(areaShows(NUV_LocalizedText("ME_Name") + "张三"));
    auto call = inArea(Screen::kCallButtonTag);
    ASSERT_TRUE(call);
    std::vector<std::string> opened;
    // The handler is shared by the whole process and holds a reference to the local vector, so it
    // has to be removed before this test returns.
    platform::URLOpener::setHandler([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    tap(Screen::kCallButtonTag);
    EXPECT_EQ(opened, std::vector<std::string>{"tel://95566"});
    EXPECT_EQ(eventIds(), std::vector<std::string>{"mode_wo_NUV_TEL_CALL"});
    platform::URLOpener::setHandler(nullptr);
}

TEST_F(BaseMeScreenTest, WithoutAUserIdCookieNothingIsAsked) {
    signIn("13912345678");
    // Removed after the sign-in and before the opening. The number to show is still known, so the
    // phone line stays, but without the cookie's user id there is nothing to query with.
    platform::files::removeItem(NUV_Cookie::cookiesStringFilePath());
    open();
    EXPECT_EQ(calls("/api/system/user/info/select"), 0u);
    EXPECT_TRUE(inArea(Screen::kPhoneButtonTag));
}

TEST_F(BaseMeScreenTest, TheStripOpensOnlyWhatHasEntriesAndSendsItsEventAfterwards) {
    signIn("13912345678");
    open();
    // With an empty watch list and no history a tap has no effect at all: no message, no event and
    // no new screen.
    tap(Screen::kZiXuanButtonTag);
    tap(Screen::kTracksButtonTag);
    EXPECT_TRUE(router->messages.empty());
    EXPECT_TRUE(eventIds().empty());
    EXPECT_EQ(navigation->topViewController(), screen);

    NUV_ZiXuanDataStroe::reSetZiXuanWithMarketIdCodeString("1:600000,2:000001");
    NUV_HistoryStockDataStroe::addHistoryStock("600000", 1, "浦发银行", 0);
    // Called by hand, as the screen is already on top and would not appear again by itself.
    // Appearing refreshes the count from the store.
    screen->viewWillAppear(false);
    settle();
    EXPECT_EQ(screen->zxgCountLabel()->text(), "2");
    // The watch list is reached by a message to the main controller, which leaves this screen on
    // top; the history is pushed over it. The history tap therefore comes second.
    tap(Screen::kZiXuanButtonTag);
    EXPECT_EQ(router->messages, std::vector<int64_t>{Screen::kSelectZiXuanTabMessage});
    tap(Screen::kTracksButtonTag);
    auto history = navigation->topViewController();
    EXPECT_EQ(history->className(), "NUV_HistoryStockViewController");
    EXPECT_EQ(history->title(), NUV_LocalizedText("ME_MyTracks"));
    EXPECT_EQ(eventIds(), (std::vector<std::string>{"mode_wo_NUV_ZiXuan", "mode_wo_NUV_MyFoot"}));
}

TEST_F(BaseMeScreenTest, TheAvatarIsDownloadedStoredAndShownAndAFailureKeepsIt) {
    open();
    // The test supplies its own button, giving the downloaded picture a place to be shown while
    // logged out.
    screen->imgButton = NUV_imgLabelButton::create(platform::Rect(0, 0, 100, 100));
    EXPECT_FALSE(platform::files::exists(headImagePath()));
    // Without a stored image the bundle's default.
    ASSERT_TRUE(screen->headImage());

    screen->downloadImage(at(0).baseURL() + "/config/icons/me/avatar.png");
    ASSERT_TRUE(waitOnClock([&] { return platform::files::exists(headImagePath()); }));
    auto stored = platform::Image::fromFile(headImagePath());
    ASSERT_TRUE(stored);
    EXPECT_EQ(screen->imgButton->image()->pixelWidth(), stored->pixelWidth());
    EXPECT_TRUE(screen->imgButton->bClip());
    const auto bytes = platform::files::readFile(headImagePath());
    ASSERT_TRUE(bytes.ok());

    // Refused schemes, a missing picture and a body that is no image keep the stored image.
    for (const std::string& address : {std::string("file:///etc/hosts"), at(0).baseURL() + "/config/icons/none/",
                                       at(0).baseURL() + "/api/config/app/ui/otherpage/0/1/2"}) {
        SCOPED_TRACE(address);
        screen->downloadImage(address);
        // A failed download gives no sign to wait for, so the clock is advanced five times to let
        // a wrong write happen before the file is compared byte for byte.
        for (int i = 0; i < 5; ++i) advanceAndWaitForReplies(1);
        EXPECT_TRUE(testsupport::waitUntilQuiet());
        auto now = platform::files::readFile(headImagePath());
        ASSERT_TRUE(now.ok());
        EXPECT_EQ(*now, *bytes);
    }
    // A record without an avatar: the stored image goes, the default shows.
    screen->updateUI(nullptr);
    EXPECT_FALSE(platform::files::exists(headImagePath()));
}

TEST_F(BaseMeScreenTest, TheUnreadSumSetsTheRedDotAndTellsTheMainController) {
    // The red-dot flag is kept per signed-in user.
    NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    open();
    auto reply = NUV_UnreadCountQueryRes::create();
    reply->unReadCount_notice_DB = "1";
    reply->unReadCount_notice_GB = "2";
    reply->unReadCount_news_DB = "0";
    reply->unReadCount_news_GB = "4";
    deliver(reply);
    // The counts arrive as texts and are added as numbers: 1 + 2 + 0 + 4 = 7.
    EXPECT_EQ(NUV_SettingManager::shareInstance()->nUnreadPushNewsCount, 7);
    EXPECT_TRUE(NUV_WarnPushManager::isShowBadge());
    ASSERT_TRUE(screen->badgeView);
    EXPECT_EQ(screen->badgeView->count(), 7);
    EXPECT_EQ(router->messages, std::vector<int64_t>{Screen::kShowRedDotMessage});

    auto zeros = NUV_UnreadCountQueryRes::create();
    for (auto* field : {&zeros->unReadCount_notice_DB, &zeros->unReadCount_notice_GB, &zeros->unReadCount_news_DB,
                        &zeros->unReadCount_news_GB})
        *field = "0";
    deliver(zeros);
    EXPECT_EQ(NUV_SettingManager::shareInstance()->nUnreadPushNewsCount, 0);
    EXPECT_FALSE(NUV_WarnPushManager::isShowBadge());
    EXPECT_EQ(screen->badgeView->count(), 0);
    // The router still holds the earlier show message, so the last entry is the one to check.
    EXPECT_EQ(router->messages.back(), Screen::kClearRedDotMessage);
}

TEST_F(BaseMeScreenTest, CloudRepliesReplaceTheListAndCountOrToastTheirError) {
    signIn("13912345678");
    open();
    // Starts with one entry, so a count of 3 can come only from the reply's list.
    NUV_ZiXuanDataStroe::reSetZiXuanWithMarketIdCodeString("1:600000");
    auto select = NUV_SelectAllZiXuanRes::create();
    select->errCode = "0";
    select->favors = "1:600000,2:000001,1:600036";
    deliver(select);
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 3);
    EXPECT_EQ(screen->zxgCountLabel()->text(), "3");

    auto refused = NUV_SelectAllZiXuanRes::create();
    refused->errCode = "1";
    refused->errMsg = "同步失败";
    // The refusal carries an empty list on purpose. Taking the list without looking at errCode
    // would empty the store, and the count would not stay at 3.
    refused->favors = "";
    deliver(refused);
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 3);
    EXPECT_TRUE(shown("同步失败"));
    letToastsGo();

    // An accepted add asks for the whole cloud list.
    const auto before = calls("/api/system/favor/select/*");
    auto added = NUV_AddZiXuanRes::create();
    added->errCode = "0";
    deliver(added);
    settle();
    EXPECT_GT(calls("/api/system/favor/select/*"), before);
    auto addRefused = NUV_AddZiXuanRes::create();
    addRefused->errCode = "2";
    addRefused->errMsg = "添加失败";
    deliver(addRefused);
    EXPECT_TRUE(shown("添加失败"));
}

TEST_F(BaseMeScreenTest, AnAcceptedCloudAnswerWithoutAListKeepsTheWatchListAndItsFile) {
    signIn("13912345678");
    open();
    NUV_ZiXuanDataStroe::reSetZiXuanWithMarketIdCodeString("1:600000,2:000001");
    const std::string path = NUV_PublicMethod::getDocumentPathWithFileName(NUV_ZiXuanDataStroe::kFileName);
    const auto stored = platform::files::readFile(path);
    ASSERT_TRUE(stored);
    // No list at all, and a list that is not a text.
    for (const char* body : {R"({"errCode":"0","errMsg":"成功"})", R"({"errCode":"0","favors":12})"}) {
        SCOPED_TRACE(body);
        auto select = NUV_SelectAllZiXuanRes::create();
        const std::string text = body;
        // Goes through the real unpacking instead of setting fields, because the point is what the
        // parser makes of a missing or numeric favors.
        select->unpackBodyWithNSData(platform::Data(text.begin(), text.end()), 0);
        // Makes sure the answer counts as accepted; otherwise the unchanged list below could be
        // due to a refusal.
        ASSERT_EQ(select->errCode, std::optional<std::string>("0"));
        deliver(select);
        EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(false), "1:600000,2:000001");
        EXPECT_EQ(screen->zxgCountLabel()->text(), "2");
        EXPECT_EQ(platform::files::readFile(path).value(), *stored);
    }
    // An accepted empty list is the cloud's word: the list empties.
    auto empty = NUV_SelectAllZiXuanRes::create();
    empty->errCode = "0";
    empty->favors = "";
    deliver(empty);
    EXPECT_EQ(NUV_ZiXuanDataStroe::getZiXuanCount(), 0);
}

TEST_F(BaseMeScreenTest, AFailedUserInfoQueryChangesNoSettings) {
    signIn("13912345678");
    open();
    auto s = NUV_SettingManager::shareInstance();
    // Set after the opening, whose successful reply would overwrite them. The station's record
    // gives level "1", so a "9" that survives shows that no reply was taken over.
    s->sName = "本地昵称";
    s->sFundId = "1234567890";
    s->sUserLevel = "9";
    struct Case {
        const char* name;
        station::Fault fault;
    };
    for (const auto& c :
         {Case{"500", station::Fault::statusCode(500)}, Case{"dropped", station::Fault::dropConnection()},
          Case{"stalled", station::Fault::stall()}, Case{"malformed", station::Fault::malformedBody()}}) {
        SCOPED_TRACE(c.name);
        // Drops the record from the opening, so one found after the fault could come only from the
        // failed query.
        screen->setInfoData(nullptr);
        at(0).setFault("/api/system/user/info/select", c.fault);
        screen->viewWillAppear(false);
        // Waits until no connection is left, which also covers the stalled case, where no answer
        // comes and the request must end by running out of time.
        EXPECT_TRUE(waitOnClock([] { return NUV_ConnectionManager::connection()->connectionArray().empty(); }));
        platform::RunLoop::main().runOnce();
        EXPECT_EQ(s->sName, "本地昵称");
        EXPECT_EQ(s->sFundId, "1234567890");
        EXPECT_EQ(s->sUserLevel, "9");
        EXPECT_FALSE(screen->infoData());
        // The fault and any held reply are taken away before the next case, which would otherwise
        // start with them still in force.
        at(0).clearFaults();
        at(0).releaseStalls();
        letToastsGo();
    }
}

TEST_F(BaseMeScreenTest, AScreenLoadedOnItsSideTakesTheUprightSizesWhenItAppears) {
    std::shared_ptr<Screen> tab;
    {
        // The profile lasts for this block. The view is loaded inside it, at a width of 667, and
        // viewWillAppear runs after it, on the upright screen.
        ui::ScopedScreenProfile side(ui::ScreenProfiles::landscape(ui::ScreenProfiles::iPhone8()));
        tab = Screen::create();
        tab->view();
        EXPECT_EQ(tab->tableView()->frame().size.width, 667);
    }
    tab->viewWillAppear(false);
    // The height comes to 618, and the width is back from 667 to 375.
    EXPECT_EQ(tab->tableView()->frame(), platform::Rect(0, 0, 375, 667 - 20 - 44 + 15));
    EXPECT_EQ(tab->tableView()->contentInset().top, 300);
    EXPECT_EQ(tab->tableView()->contentOffset().y, -300);
    EXPECT_EQ(tab->tableView()->viewWithTag(Screen::kAccountAreaTag)->frame(), platform::Rect(0, -320, 375, 320));
}

namespace {
// The personal information screen under its class name, keeping the record it is handed.
class InfoStandIn : public NUV_BaseViewController, public MePersonalInfoRecipient {
    APP_OBJECT(InfoStandIn, NUV_BaseViewController)
public:
    std::shared_ptr<NUV_PersonalInfoData> received;
    void receivePersonalInfo(const std::shared_ptr<NUV_PersonalInfoData>& infoData) override { received = infoData; }

protected:
    InfoStandIn() = default;
};
} // namespace

TEST_F(BaseMeScreenTest, TheHeadImageButtonOpensPersonalInformationSignedInAndTheLoginOtherwise) {
    // Registered before the button is used, since the screen opened for a signed-in user is found
    // by this class name.
    classes.add("NUV_MeCenterViewController",
                [] { return std::static_pointer_cast<platform::Object>(InfoStandIn::create()); });
    open();
    // The action is chosen by the sender's tag, so a loose button with that tag is enough and the
    // area need not show one.
    auto head = ui::Button::buttonWithType(ui::ButtonType::Custom);
    head->setTag(Screen::kHeadImageButtonTag);
    screen->buttonAction(*head);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController()->className(), "NUV_RegisterViewController");
    EXPECT_EQ(eventIds(), std::vector<std::string>{"mode_wo_NUV_UserLogin"});
    // Goes back to the screen and clears the login event, so the signed-in half starts from the
    // same state.
    navigation->popToViewController(screen.get(), false);
    platform::Analytics::shared()->clear();

    NUV_SettingManager::shareInstance()->setSIdentifierId("13912345678");
    auto record = NUV_PersonalInfoData::create();
    screen->setInfoData(record);
    screen->buttonAction(*head);
    platform::RunLoop::main().runOnce();
    auto info = std::dynamic_pointer_cast<InfoStandIn>(navigation->topViewController());
    ASSERT_TRUE(info);
    // Compares pointers: the pushed screen must get the very record held here, not an equal copy.
    EXPECT_EQ(info->received, record);
    EXPECT_TRUE(info->hidesBottomBarWhenPushed());
    EXPECT_TRUE(eventIds().empty());
}
