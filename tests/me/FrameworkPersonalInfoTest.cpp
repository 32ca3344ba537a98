// The framework's personal information against the development station: the rows, the head image picked from the
// album (stored, uploaded, kept through later replies), the camera, the nickname editor, the account manager page
// behind the trade login, and what failed calls may and may not change.
#include "MeRootFixture.h"
#include "PersonalFixture.h"
#include "account/NUV_PersonalInfoData.h"
#include "foundation/NUV_LocalizedText.h"
#include "me/framework/MeStoredHeadImage.h"
#include "me/framework/NUV_MeCenterViewController.h"
#include "me/personal/NUV_MeChangeImageCell.h"
#include "me/personal/NUV_MeChangeNickNameViewController.h"
#include "me/personal/NUV_MeMyMessageViewController.h"
#include "me/personal/NUV_MePhoneCell.h"
#include "net/NUV_Cookie.h"
#include "platform/core/Files.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/network/ImageCache.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "station/HttpMessage.h"
#include "web/NUV_TradeLoginAutoDisappearViewController.h"

#include <gtest/gtest.h>

using namespace metest;
using platform::Value;
namespace ui = platform::ui;
using Center = NUV_MeCenterViewController;

namespace {

constexpr const char* kSelect = "/api/system/user/info/select/*";
constexpr const char* kUpload = "/api/system/user/avatar/upload/*";

class FrameworkPersonalInfoTest : public PersonalFixture {
protected:
    void SetUp() override {
        PersonalFixture::SetUp();
        trade = TradeLogin::create();
        platform::LaunchScope::set<NUV_TradeEntrace>(trade);
        ui::ImagePickerController::setSourceTypeAvailable(ui::ImagePickerSourceType::Camera, false);
        // The avatar service's address, as the init login hands it over.
        std::string base = at(0).baseURL();
        base.pop_back();
        NUV_SettingManager::shareInstance()->newsIpAndPort = base;
    }
    void TearDown() override {
        ui::ImagePickerController::setSourceTypeAvailable(ui::ImagePickerSourceType::Camera, false);
        PersonalFixture::TearDown();
    }
    // The Me tab's record of the signed-in user.
    std::shared_ptr<NUV_PersonalInfoData> record(const std::string& name) {
        auto data = NUV_PersonalInfoData::create();
        data->NAME = name;
        data->userId = NUV_SettingManager::shareInstance()->nUserId;
        data->MOBILEDID = NUV_SettingManager::shareInstance()->sIdentifierId();
        return data;
    }
    // The screen made by its class name, given the record and pushed as the Me tab pushes it; its query settled.
    std::shared_ptr<Center> open(const std::shared_ptr<NUV_PersonalInfoData>& data) {
        auto screen = std::dynamic_pointer_cast<Center>(platform::ClassRegistry::create("NUV_MeCenterViewController"));
        EXPECT_TRUE(screen);
        if (!screen) return nullptr;
        screen->setInfoData(data);
        screen->setHidesBottomBarWhenPushed(true);
        navigation->pushViewController(screen, false);
        platform::RunLoop::main().runOnce();
        settle();
        return screen;
    }
    std::shared_ptr<ui::TableViewCell> cell(Center& screen, int64_t section, int64_t row) {
        return screen.tableViewCellForRowAtIndexPath(*screen.tableView(), platform::IndexPath{section, row});
    }
    std::string nickRow(Center& screen) {
        auto phone = std::dynamic_pointer_cast<NUV_MePhoneCell>(cell(screen, 0, 1));
        return phone ? phone->phone->text() : "?";
    }
    void tap(Center& screen, int64_t section, int64_t row) {
        screen.tableViewDidSelectRowAtIndexPath(*screen.tableView(), platform::IndexPath{section, row});
        platform::RunLoop::main().runOnce();
    }
    static std::shared_ptr<ui::ActionSheet> sheetOnScreen() {
        for (const auto& alert : ui::SystemAlertView::visibleAlerts())
            if (auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(alert)) return sheet;
        return nullptr;
    }
    void chooseInSheet(Center& screen, int64_t index) {
        tap(screen, 0, 0);
        auto sheet = sheetOnScreen();
        ASSERT_TRUE(sheet);
        sheet->clickButtonAtIndex(index);
        clock().advance(1);
        platform::RunLoop::main().runOnce();
    }
    // A picture as the album hands it back: one colour, larger than the head image.
    static std::shared_ptr<platform::Image> picture(const platform::Color& color) {
        return platform::Image::withColor(color, {600, 400});
    }
    static std::shared_ptr<platform::Image> stored() { return platform::Image::fromFile(MeStoredHeadImage::path()); }

    std::shared_ptr<TradeLogin> trade;
};

TEST_F(FrameworkPersonalInfoTest, TwoSectionsOfDescribedRowsWithTheUnsetNickname) {
    signIn("13911117777");
    auto data = record("");
    auto screen = open(data);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), NUV_LocalizedText("ME_Message"));
    // The shared record learns the placeholder, so the Me tab shows it too.
    EXPECT_EQ(data->NAME, NUV_LocalizedText("Me_NickNotSet"));
    auto& table = *screen->tableView();
    EXPECT_EQ(table.style(), ui::TableViewStyle::Grouped);
    ASSERT_EQ(screen->numberOfSectionsInTableView(table), 2);
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(table, 0), 2);
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(table, 1), 1);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, 0}), 80);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, 1}), 50);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {1, 0}), 50);
    EXPECT_EQ(screen->tableViewHeightForHeaderInSection(table, 1), 10);

    auto head = std::dynamic_pointer_cast<NUV_MeChangeImageCell>(cell(*screen, 0, 0));
    ASSERT_TRUE(head);
    EXPECT_EQ(head->text->text(), NUV_LocalizedText("Me_HeadImage"));
    EXPECT_TRUE(head->headImage->image());
    auto line = head->contentView()->viewWithTag(Center::kSeparatorTag);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->hidden());
    EXPECT_EQ(line->frame(), platform::Rect(15, 79.5, table.bounds().size.width - 30, 0.5));
    auto nick = std::dynamic_pointer_cast<NUV_MePhoneCell>(cell(*screen, 0, 1));
    ASSERT_TRUE(nick);
    EXPECT_EQ(nick->bindPhone->text(), NUV_LocalizedText("ME_NickName"));
    EXPECT_EQ(nick->phone->text(), NUV_LocalizedText("Me_NickNotSet"));
    EXPECT_FALSE(nick->message->superview());
    auto account = cell(*screen, 1, 0);
    EXPECT_EQ(account->textLabel()->text(), NUV_LocalizedText("Me_MyAccountInFo"));
    for (const std::shared_ptr<ui::TableViewCell>& c : {std::shared_ptr<ui::TableViewCell>(nick), account}) {
        auto separator = c->contentView()->viewWithTag(Center::kSeparatorTag);
        EXPECT_TRUE(!separator || separator->hidden());
        EXPECT_EQ(c->selectionStyle(), ui::TableViewCellSelectionStyle::None);
        EXPECT_TRUE(c->accessoryView());
    }
    // The station's record, without a name, replaced the one handed over; a name of the user's own shows as it is.
    screen->infoData()->NAME = "股友小李";
    EXPECT_EQ(nickRow(*screen), "股友小李");
}

TEST_F(FrameworkPersonalInfoTest, EachAppearanceAsksForTheCookiesUserAndNothingWithoutOne) {
    signIn("13911118888");
    auto screen = open(record("小李"));
    ASSERT_TRUE(screen);
    EXPECT_EQ(calls(kSelect), 1u);
    const auto bodies = at(0).capturedRequests(kSelect);
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NE(bodies[0].body.find(NUV_SettingManager::shareInstance()->sUserId), std::string::npos) << bodies[0].body;

    // Still signed in, but the login cookie is gone: nobody to ask about, not user 0.
    platform::files::removeItem(NUV_Cookie::cookiesStringFilePath());
    navigation->pushViewController(ui::ViewController::create(), false);
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(calls(kSelect), 1u);
}

TEST_F(FrameworkPersonalInfoTest, AnAlbumPictureIsStoredUploadedAndOutlastsLaterReplies) {
    signIn("13911119999");
    platform::UserDefaults::standard().set("image", Value("avatar_3"));
    auto screen = open(record("小王"));
    ASSERT_TRUE(screen);
    EXPECT_FALSE(platform::files::exists(MeStoredHeadImage::path()));

    chooseInSheet(*screen, Center::kAlbumButtonIndex);
    ASSERT_EQ(screen->presentedViewController(), screen->imagePick());
    EXPECT_EQ(screen->imagePick()->sourceType(), ui::ImagePickerSourceType::SavedPhotosAlbum);
    EXPECT_TRUE(screen->imagePick()->allowsEditing());

    screen->imagePick()->pick(picture(platform::Color::greenColor()));
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(platform::UserDefaults::standard().object("image"));
    EXPECT_TRUE(screen->isChangeImage());
    auto file = stored();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->pixelWidth(), 150);
    EXPECT_EQ(file->pixelHeight(), 150);
    auto bytes = platform::files::readFile(MeStoredHeadImage::path());
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin() + 1, bytes->begin() + 4), "PNG");

    // The upload, then the record again, whose avatar is the uploaded picture; the picture picked here stays.
    settle();
    settle();
    ASSERT_EQ(calls(kUpload), 1u);
    // Asked on opening, on the picker closing and after the upload.
    EXPECT_EQ(calls(kSelect), 3u);
    EXPECT_TRUE(screen->infoData()->AVATAR.has_value());
    EXPECT_EQ(stored()->pixel(75, 75), platform::Color::greenColor());
    auto head = std::dynamic_pointer_cast<NUV_MeChangeImageCell>(cell(*screen, 0, 0));
    EXPECT_EQ(head->headImage->image()->pixel(10, 10), platform::Color::greenColor());
}

TEST_F(FrameworkPersonalInfoTest, TheCameraOnlyWhereThereIsOneAndACancelChangesNothing) {
    signIn("13911110000");
    auto screen = open(record("小王"));
    ASSERT_TRUE(screen);
    chooseInSheet(*screen, Center::kCameraButtonIndex);
    EXPECT_FALSE(screen->presentedViewController());

    ui::ImagePickerController::setSourceTypeAvailable(ui::ImagePickerSourceType::Camera, true);
    chooseInSheet(*screen, Center::kCameraButtonIndex);
    ASSERT_EQ(screen->presentedViewController(), screen->imagePick());
    EXPECT_EQ(screen->imagePick()->sourceType(), ui::ImagePickerSourceType::Camera);
    EXPECT_EQ(screen->imagePick()->cameraDevice(), ui::ImagePickerCameraDevice::Rear);
    EXPECT_TRUE(screen->imagePick()->showsCameraControls());
    screen->imagePick()->cancel();
    platform::RunLoop::main().runOnce();
    settle();
    EXPECT_FALSE(screen->presentedViewController());
    EXPECT_FALSE(screen->isChangeImage());
    EXPECT_FALSE(platform::files::exists(MeStoredHeadImage::path()));
    EXPECT_EQ(calls(kUpload), 0u);

    // The sheet's cancel button opens nothing.
    chooseInSheet(*screen, sheetOnScreen() ? sheetOnScreen()->cancelButtonIndex() : 2);
    EXPECT_FALSE(screen->presentedViewController());
}

TEST_F(FrameworkPersonalInfoTest, TheServersAvatarReplacesTheStoredImageAndNoAvatarDeletesIt) {
    signIn("13911112222");
    // A user without an avatar on the server: the stored picture goes, the bundle's default shows.
    MeStoredHeadImage::write(platform::Image::withColor(platform::Color::blueColor(), {150, 150}));
    auto first = open(record("小王"));
    ASSERT_TRUE(first);
    EXPECT_FALSE(platform::files::exists(MeStoredHeadImage::path()));
    EXPECT_TRUE(first->headImage());

    // A picture uploaded from here; a later visit downloads the server's copy over what is stored.
    chooseInSheet(*first, Center::kAlbumButtonIndex);
    first->imagePick()->pick(picture(platform::Color::redColor()));
    settle();
    settle();
    navigation->popToRootViewControllerAnimated(false);
    MeStoredHeadImage::write(platform::Image::withColor(platform::Color::blueColor(), {150, 150}));
    auto screen = open(record("小王"));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(waitOnClock([] {
        auto file = platform::Image::fromFile(MeStoredHeadImage::path());
        return file && file->pixel(5, 5) == platform::Color::redColor();
    }));
}

TEST_F(FrameworkPersonalInfoTest, AFailingOversizeOrUndecodableAvatarKeepsTheStoredImage) {
    signIn("13911113333");
    auto screen = open(record("小王"));
    ASSERT_TRUE(screen);
    chooseInSheet(*screen, Center::kAlbumButtonIndex);
    screen->imagePick()->pick(picture(platform::Color::redColor()));
    settle();
    settle();
    const std::string address = screen->infoData()->AVATAR.value_or("");
    ASSERT_FALSE(address.empty());
    navigation->popToRootViewControllerAnimated(false);

    struct Case {
        const char* name;
        station::Fault fault;
    };
    const platform::Color marks[] = {platform::Color::blueColor(), platform::Color::cyanColor(),
                                     platform::Color::yellowColor(), platform::Color::magentaColor()};
    int round = 0;
    for (const auto& c : {Case{"404", station::Fault::statusCode(404)},
                          Case{"undecodable", station::Fault::malformedBody("not a picture")},
                          Case{"oversize", station::Fault::statusCode(200, std::string(size_t(17) << 20, '\x89'))},
                          Case{"dropped", station::Fault::dropConnection()}}) {
        SCOPED_TRACE(c.name);
        const auto mark = marks[round++];
        MeStoredHeadImage::write(platform::Image::withColor(mark, {150, 150}));
        platform::ImageLoader::shared().imageCache().clearMemory();
        platform::ImageLoader::shared().imageCache().clearDisk();
        at(0).setFault("/api/system/user/avatar/{file}", c.fault);
        auto again = open(record("小王"));
        ASSERT_TRUE(again);
        // The download ends one way or the other within the loader's time-out.
        clock().advance(20);
        settle();
        auto file = stored();
        ASSERT_TRUE(file);
        EXPECT_EQ(file->pixel(5, 5), mark);
        at(0).clearFaults();
        navigation->popToRootViewControllerAnimated(false);
    }
}

TEST_F(FrameworkPersonalInfoTest, TheNicknameRowOpensTheEditorOnTheSharedRecord) {
    signIn("13911114444");
    auto data = record("小王");
    auto screen = open(data);
    ASSERT_TRUE(screen);
    tap(*screen, 0, 1);
    auto editor = std::dynamic_pointer_cast<NUV_MeChangeNickNameViewController>(navigation->topViewController());
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->infoData(), screen->infoData());
    EXPECT_TRUE(editor->hidesBottomBarWhenPushed());
}

TEST_F(FrameworkPersonalInfoTest, TheAccountRowGoesThroughTheTradeLoginToTheManagerPage) {
    signIn("13911115555");
    auto screen = open(record("小王"));
    ASSERT_TRUE(screen);

    tap(*screen, 1, 0);
    auto login = std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(navigation->topViewController());
    ASSERT_TRUE(login);
    EXPECT_EQ(login->fileName, "trade/views/ptjy/login/login.html");
    EXPECT_EQ(login->jsCommands_onLoad,
              (std::vector<std::string>{"jumpToView(\"\",\"\");", "removeLocalData('JUMP_PARAMS')"}));
    EXPECT_FALSE(login->bShowRefreshItem);
    EXPECT_TRUE(login->hidesBottomBarWhenPushed());
    EXPECT_EQ(login->tradeLoginDelegate.lock().get(),
              static_cast<NUV_TradeLoginAutoDisappearViewControllerDelegate*>(screen.get()));

    // A cancelled login: back on this screen, nothing follows.
    navigation->popViewControllerAnimated(false);
    screen->tradeLoginBackWith(false);
    EXPECT_EQ(navigation->topViewController(), screen);

    // A successful one: the login page closes itself, then the manager page.
    tap(*screen, 1, 0);
    login = std::dynamic_pointer_cast<NUV_TradeLoginAutoDisappearViewController>(navigation->topViewController());
    ASSERT_TRUE(login);
    std::vector<std::string> parameters{"", "", "-100"};
    login->JSCallNativeMethod("switchWebView", parameters);
    platform::RunLoop::main().runOnce();
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_MeMyMessageViewController>(navigation->topViewController()));
    EXPECT_EQ(navigation->viewControllers().size(), 3u);

    // Logged in to trade already: straight to the manager page.
    navigation->popToViewController(screen.get(), false);
    trade->loggedIn = true;
    tap(*screen, 1, 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<NUV_MeMyMessageViewController>(navigation->topViewController()));
}

TEST_F(FrameworkPersonalInfoTest, FailedCallsChangeNoSettingsAndOnlyAnUnsetNameGivesWayToTheNumber) {
    signIn("13911116666");
    auto s = NUV_SettingManager::shareInstance();
    s->sUserName = "本地昵称";
    s->sMobileId = "13911116666";
    struct Case {
        const char* name;
        station::Fault fault;
    };
    for (const auto& c :
         {Case{"500", station::Fault::statusCode(500)}, Case{"dropped", station::Fault::dropConnection()},
          Case{"stalled", station::Fault::stall()}, Case{"malformed", station::Fault::malformedBody()}}) {
        SCOPED_TRACE(c.name);
        const auto mark = platform::Color::blueColor();
        MeStoredHeadImage::write(platform::Image::withColor(mark, {150, 150}));
        for (const char* path : {kSelect, kUpload}) at(0).setFault(path, c.fault);

        for (const std::string& name : {std::string("股友小李"), std::string(), std::string(Center::kNotSetName)}) {
            SCOPED_TRACE(name);
            auto data = record(name);
            auto screen =
                std::dynamic_pointer_cast<Center>(platform::ClassRegistry::create("NUV_MeCenterViewController"));
            screen->setInfoData(data);
            navigation->pushViewController(screen, false);
            EXPECT_TRUE(waitOnClock([] { return NUV_ConnectionManager::connection()->connectionArray().empty(); }));
            platform::RunLoop::main().runOnce();
            // A body that is no record is an answer, not a failed call: the name stays.
            const bool failed = std::string(c.name) != "malformed";
            const std::string unset = name.empty() ? NUV_LocalizedText("Me_NickNotSet") : name;
            EXPECT_EQ(data->NAME, name == "股友小李" ? name : failed ? "139****6666" : unset);
            EXPECT_EQ(nickRow(*screen), *data->NAME);
            navigation->popToRootViewControllerAnimated(false);
        }

        // A failed upload keeps the picked picture and asks nothing more.
        auto screen = std::dynamic_pointer_cast<Center>(platform::ClassRegistry::create("NUV_MeCenterViewController"));
        screen->setInfoData(record("股友小李"));
        navigation->pushViewController(screen, false);
        EXPECT_TRUE(waitOnClock([] { return NUV_ConnectionManager::connection()->connectionArray().empty(); }));
        const size_t selects = calls(kSelect);
        chooseInSheet(*screen, Center::kAlbumButtonIndex);
        screen->imagePick()->pick(picture(platform::Color::magentaColor()));
        EXPECT_TRUE(waitOnClock([] { return NUV_ConnectionManager::connection()->connectionArray().empty(); }));
        platform::RunLoop::main().runOnce();
        // Only the appearance after the picker closed asks again: a refused upload does not.
        EXPECT_EQ(calls(kSelect), selects + 1);
        EXPECT_EQ(stored()->pixel(5, 5), platform::Color::magentaColor());

        EXPECT_EQ(s->sUserName, "本地昵称");
        EXPECT_EQ(s->sMobileId, "13911116666");
        at(0).clearFaults();
        at(0).releaseStalls();
        navigation->popToRootViewControllerAnimated(false);
        letToastsGo();
    }
}

} // namespace
