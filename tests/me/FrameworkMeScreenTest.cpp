// The framework Me screen against the development station: its sizes on several screens, the header logged out
// and in, the login and logout row, the account-opening row, sharing, the hotline, the night switch and the red
// dots.
#include "PersonalFixture.h"

#include "account/NUV_PersonalInfoData.h"
#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "me/framework/MeScreenLayout.h"
#include "me/framework/MeStoredHeadImage.h"
#include "me/framework/NUV_MeViewController.h"
#include "messages/NUV_WarnPushManager.h"
#include "platform/core/Files.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/URLOpener.h"
#include "platform/graphics/Image.h"
#include "platform/services/AccountOpeningKit.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"
#include "shell/AppMainController.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/BadgeCounter.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_imgLabelButton.h"
#include "widgets/UIView+NUV_Badge.h"

#include <gtest/gtest.h>

#include <cmath>

using platform::Rect;
using platform::Value;
using Screen = NUV_MeViewController;
namespace ui = platform::ui;
namespace layout = me_screen_layout;

namespace {

class ShareApp : public metest::PersonalAppDelegate, public AppMainController {
public:
    std::vector<std::pair<std::string, int32_t>> sent;
    std::shared_ptr<BaseViewControllerDelegate> mainViewController() const override { return nullptr; }
    void sendText(const std::string& link, const std::string&, const std::string&, int32_t scene) override {
        sent.emplace_back(link, scene);
    }
};

class FrameworkMeScreenTest : public metest::PersonalFixture {
protected:
    void SetUp() override {
        PersonalFixture::SetUp();
        NUV_ConfigManager::getInstance()->readConfigFileWithType(NUV_ConfigManager::kOnlineType);
        platform::URLOpener::setHandler([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        platform::URLOpener::setHandler(nullptr);
        PersonalFixture::TearDown();
    }
    // The screen made by class name as the Me tab makes it, at the root of the app's navigation controller.
    std::shared_ptr<Screen> open() {
        screen = std::dynamic_pointer_cast<Screen>(platform::ClassRegistry::create("NUV_MeViewController"));
        EXPECT_TRUE(screen);
        navigation->setViewControllers({screen});
        platform::RunLoop::main().runOnce();
        settle();
        return screen;
    }
    std::shared_ptr<ui::View> header() const { return screen->tableView()->viewWithTag(Screen::kAccountAreaTag); }
    std::shared_ptr<ui::View> inHeader(int64_t tag) const {
        auto h = header();
        return h ? h->viewWithTag(tag) : nullptr;
    }
    std::vector<std::string> headerTexts() const {
        std::vector<std::string> out;
        std::vector<std::shared_ptr<ui::View>> stack{header()};
        while (!stack.empty()) {
            auto v = stack.back();
            stack.pop_back();
            if (!v) continue;
            if (auto label = std::dynamic_pointer_cast<ui::Label>(v)) out.push_back(label->text());
            for (const auto& s : v->subviews()) stack.push_back(s);
        }
        return out;
    }
    bool headerShows(const std::string& text) const {
        for (const auto& t : headerTexts())
            if (t == text) return true;
        return false;
    }
    int64_t sections() { return screen->numberOfSectionsInTableView(*screen->tableView()); }
    std::shared_ptr<ui::TableViewCell> cell(int64_t section, int64_t row) {
        return screen->tableViewCellForRowAtIndexPath(*screen->tableView(), platform::IndexPath{section, row});
    }
    // The index path of the row with the function code.
    std::optional<platform::IndexPath> rowOf(const std::string& code) const {
        const auto list = NUV_BaseMeViewController::sourceFunArr();
        for (size_t s = 0; s < list.size(); ++s)
            for (size_t r = 0; r < list[s].size(); ++r)
                if (NUV_ConfigManager::functionFunKey(list[s][r]) == code)
                    return platform::IndexPath{int64_t(s), int64_t(r)};
        return std::nullopt;
    }
    void select(const platform::IndexPath& at) {
        screen->tableViewDidSelectRowAtIndexPath(*screen->tableView(), at);
        platform::RunLoop::main().runOnce();
    }
    void selectLastRow() { select({sections() - 1, 0}); }
    std::shared_ptr<ui::ActionSheet> sheetOnScreen() const {
        for (const auto& alert : ui::SystemAlertView::visibleAlerts())
            if (auto sheet = std::dynamic_pointer_cast<ui::ActionSheet>(alert)) return sheet;
        return nullptr;
    }
    std::shared_ptr<NUV_AlertView> alertView() const {
        for (const auto& v : window->subviews())
            if (auto alert = std::dynamic_pointer_cast<NUV_AlertView>(v)) return alert;
        return nullptr;
    }

    std::shared_ptr<Screen> screen;
    std::vector<std::string> opened;
};

} // namespace

TEST(FrameworkMeScreenLayout, SizesFollowTheScreenWidthUprightAndItsShortSideOnItsSide) {
    struct Case {
        double width, height;
        double firstRow, otherRow, firstHeader, otherHeader, secondLine, titleTop;
        Rect avatar, login;
    };
    for (const auto& c : {Case{320, 568, 75, 40, 20, 9, 8, 36, Rect(101, 100, 118, 118), Rect(101, 100, 118, 118)},
                          Case{375, 667, 75, 40, 20, 9, 8, 36, Rect(128.5, 100, 118, 118), Rect(128.5, 100, 118, 118)},
                          Case{414, 896, 82, 44, 22, 9, 9, 40, Rect(143, 110, 128, 128), Rect(143, 110, 128, 128)},
                          // On its side the sizes are the upright ones, centred on the wider screen.
                          Case{896, 414, 82, 44, 22, 9, 9, 40, Rect(384, 110, 128, 128), Rect(384, 110, 128, 128)},
                          Case{667, 375, 75, 40, 20, 9, 8, 36, Rect(274.5, 100, 118, 118), Rect(274.5, 100, 118, 118)},
                          Case{568, 320, 75, 40, 20, 9, 8, 36, Rect(225, 100, 118, 118), Rect(225, 100, 118, 118)}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const double d = layout::designWidth(c.width, c.height);
        EXPECT_EQ(layout::rowHeight(d, 0, 0), c.firstRow);
        EXPECT_EQ(layout::rowHeight(d, 0, 1), c.otherRow);
        EXPECT_EQ(layout::rowHeight(d, 2, 0), c.otherRow);
        EXPECT_EQ(layout::sectionHeaderHeight(d, 0), c.firstHeader);
        EXPECT_EQ(layout::sectionHeaderHeight(d, 1), c.otherHeader);
        EXPECT_EQ(layout::sectionHeaderSecondLine(d), c.secondLine);
        EXPECT_EQ(layout::titleTop(d), c.titleTop);
        EXPECT_EQ(layout::avatarButton(c.width, d), c.avatar);
        EXPECT_EQ(layout::loginButton(c.width, d), c.login);
    }
    // The account-opening row for a caption 90 x 20: banner, caption and button, at 375 and at 414.
    const auto at375 = layout::openAccountRow(375, 375, 90, 20);
    EXPECT_EQ(at375.banner, Rect(15, 3, 78, 69));
    EXPECT_EQ(at375.caption, Rect(375 - 45 - 90 - 25, 12, 111, 20));
    EXPECT_EQ(at375.button, Rect(375 - 45 - 90 - 25, 36, 111, 26));
    const auto at414 = layout::openAccountRow(414, 414, 90, 20);
    EXPECT_EQ(at414.banner, Rect(16, 3, 86, 76));
    EXPECT_EQ(at414.caption, Rect(414 - 48 - 90 - 27, 12, 122, 20));
    EXPECT_EQ(at414.button, Rect(414 - 48 - 90 - 27, 36, 122, 29));
    // The count buttons along the bottom of a 320-point header whose count is 30 high and caption 14.
    const auto counts = layout::countArea(375, 375, 320, 30, 14);
    EXPECT_EQ(counts.choices, Rect(15, 320 - 56 - 20, 172.5, 56));
    EXPECT_EQ(counts.tracks, Rect(187.5, 244, 172.5, 56));
    EXPECT_EQ(counts.captionLabel, Rect(0, 42, 172.5, 14));
    EXPECT_EQ(counts.divider, Rect(187, 234, 1, 66));
}

TEST_F(FrameworkMeScreenTest, LoggedOutTheHeaderOffersTheLoginAndTheLastRowOpensRegistration) {
    open();
    ASSERT_TRUE(header());
    EXPECT_EQ(header()->frame(), Rect(0, 20 - 320, 375, 320));
    EXPECT_TRUE(headerShows(NUV_LocalizedText("ME_PageTitle")));
    auto login = std::dynamic_pointer_cast<NUV_imgLabelButton>(inHeader(Screen::kLoginButtonTag));
    ASSERT_TRUE(login);
    EXPECT_EQ(login->frame(), Rect(128.5, 100, 118, 118));
    EXPECT_FALSE(login->bClip());
    EXPECT_FALSE(inHeader(Screen::kHeadImageButtonTag));
    EXPECT_TRUE(inHeader(Screen::kZiXuanButtonTag));
    EXPECT_TRUE(inHeader(Screen::kTracksButtonTag));
    // The table starts at the header and ends with the screen's view, so the last row can be scrolled into sight.
    EXPECT_EQ(screen->tableView()->contentOffset().y, -screen->tableView()->contentInset().top);
    EXPECT_EQ(screen->tableView()->frame().maxY(), screen->view()->bounds().size.height);

    const int64_t last = sections() - 1;
    EXPECT_EQ(last, int64_t(NUV_BaseMeViewController::sourceFunArr().size()));
    EXPECT_EQ(screen->tableViewNumberOfRowsInSection(*screen->tableView(), last), 1);
    auto row = cell(last, 0);
    auto label = std::dynamic_pointer_cast<ui::Label>(row->contentView()->viewWithTag(Screen::kLogRowLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), NUV_LocalizedText("nuv_Login"));
    EXPECT_EQ(row->accessoryType(), ui::TableViewCellAccessoryType::None);
    selectLastRow();
    EXPECT_FALSE(alertView());
    EXPECT_EQ(navigation->topViewController()->className(), "NUV_RegisterViewController");
}

TEST_F(FrameworkMeScreenTest, LoggedInTheTitleIsTheNameAndTheAvatarShowsTheMaskedNumber) {
    signIn("13911111234");
    open();
    // The station's record has no name yet: the edition title stays.
    EXPECT_TRUE(headerShows(NUV_LocalizedText("ME_PageTitle")));
    auto avatar = std::dynamic_pointer_cast<NUV_imgLabelButton>(inHeader(Screen::kHeadImageButtonTag));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->text(), "139****1234");
    EXPECT_TRUE(avatar->bClip());
    EXPECT_EQ(avatar->fImgBorderWidth(), 3);
    EXPECT_EQ(avatar->frame(), Rect(128.5, 100, 118, 118));
    EXPECT_FALSE(inHeader(Screen::kLoginButtonTag));

    auto record = NUV_PersonalInfoData::create();
    record->NAME = "股友小王";
    record->MOBILEDID = "13911111234";
    screen->setInfoData(record);
    EXPECT_TRUE(headerShows("股友小王"));
    EXPECT_FALSE(headerShows(NUV_LocalizedText("ME_PageTitle")));
    // The avatar opens the personal information with the record.
    std::dynamic_pointer_cast<ui::Button>(inHeader(Screen::kHeadImageButtonTag))
        ->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(navigation->topViewController()->className(), "NUV_MeCenterViewController");
}

TEST_F(FrameworkMeScreenTest, LogoutAsksFirstThenClearsTheStoredImageAndRebuildsLoggedOut) {
    signIn("13911112345");
    open();
    MeStoredHeadImage::write(platform::Image::withColor(platform::Color::redColor(), {150, 150}));
    auto label = std::dynamic_pointer_cast<ui::Label>(
        cell(sections() - 1, 0)->contentView()->viewWithTag(Screen::kLogRowLabelTag));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), NUV_LocalizedText("nuv_Logout"));

    // Cancel changes nothing.
    selectLastRow();
    auto alert = alertOnScreen();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Screen::kLogoutAlertTag);
    pressAlertButton(alert, NUV_AlertView::kLeftButtonTag);
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sIdentifierId(), "13911112345");
    EXPECT_TRUE(platform::files::exists(MeStoredHeadImage::path()));

    selectLastRow();
    pressAlertButton(alertOnScreen(), NUV_AlertView::kRightButtonTag);
    settle();
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sIdentifierId(), "");
    EXPECT_FALSE(platform::files::exists(MeStoredHeadImage::path()));
    EXPECT_TRUE(inHeader(Screen::kLoginButtonTag));
    EXPECT_FALSE(inHeader(Screen::kHeadImageButtonTag));
    auto after = std::dynamic_pointer_cast<ui::Label>(
        cell(sections() - 1, 0)->contentView()->viewWithTag(Screen::kLogRowLabelTag));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->text(), NUV_LocalizedText("nuv_Login"));
}

TEST_F(FrameworkMeScreenTest, TheShareRowAsksForALoginThenSendsTheDownloadPage) {
    auto app = std::make_shared<ShareApp>();
    app->appWindow = window;
    ui::Application::shared()->setDelegate(app);
    NUV_SettingManager::shareInstance()->sDownOpenAppUrlPath = "https://127.0.0.1/download.html";
    open();
    const auto share = rowOf(Screen::kAppShare);
    ASSERT_TRUE(share);
    select(*share);
    EXPECT_EQ(navigation->topViewController()->className(), "NUV_RegisterViewController");
    EXPECT_FALSE(sheetOnScreen());
    navigation->popToRootViewControllerAnimated(false);

    NUV_SettingManager::shareInstance()->setSIdentifierId("13911113456");
    select(*share);
    auto sheet = sheetOnScreen();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->numberOfButtons(), 4);
    EXPECT_EQ(sheet->buttonTitleAtIndex(Screen::kShareSessionIndex), NUV_LocalizedText("HQ_GGXQ_Share_WXSession"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(Screen::kShareTimelineIndex), NUV_LocalizedText("HQ_GGXQ_Share_WXTimeline"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(Screen::kShareMoreIndex), NUV_LocalizedText("HQ_GGXQ_Share_More"));
    EXPECT_EQ(sheet->buttonTitleAtIndex(sheet->cancelButtonIndex()), NUV_LocalizedText("nuv_Cancel"));
    for (int64_t index :
         {Screen::kShareSessionIndex, Screen::kShareTimelineIndex, Screen::kShareMoreIndex, sheet->cancelButtonIndex()})
        screen->actionSheetClickedButtonAtIndex(*sheet, index);
    ASSERT_EQ(app->sent.size(), 2u);
    EXPECT_EQ(app->sent[0], (std::pair<std::string, int32_t>{"https://127.0.0.1/download.html", 0}));
    EXPECT_EQ(app->sent[1].second, 1);
    sheet->clickButtonAtIndex(sheet->cancelButtonIndex());
}

TEST_F(FrameworkMeScreenTest, TheAccountOpeningRowAndItsButtonStartTheKit) {
    open();
    const auto opening = rowOf(Screen::kIWantOpenAccount);
    ASSERT_TRUE(opening);
    ASSERT_EQ(*opening, (platform::IndexPath{0, 0}));
    auto row = cell(0, 0);
    auto banner = row->contentView()->viewWithTag(Screen::kOpenAccountBannerTag);
    auto caption =
        std::dynamic_pointer_cast<ui::Label>(row->contentView()->viewWithTag(Screen::kOpenAccountCaptionTag));
    auto button = std::dynamic_pointer_cast<ui::Button>(row->contentView()->viewWithTag(Screen::kOpenAccountButtonTag));
    ASSERT_TRUE(banner && caption && button);
    EXPECT_EQ(caption->text(), NUV_LocalizedText("Me_OpenAccount"));
    const auto size = NUV_Manage::nuv_stringSize(caption->text(), row->textLabel()->font());
    const auto frames = layout::openAccountRow(375, 375, size.width, size.height);
    auto same = [](const Rect& a, const Rect& b) {
        return std::abs(a.minX() - b.minX()) < 1e-9 && std::abs(a.minY() - b.minY()) < 1e-9 &&
               std::abs(a.size.width - b.size.width) < 1e-9 && std::abs(a.size.height - b.size.height) < 1e-9;
    };
    EXPECT_TRUE(same(banner->frame(), frames.banner));
    EXPECT_TRUE(same(caption->frame(), frames.caption));
    EXPECT_TRUE(same(button->frame(), frames.button));
    EXPECT_EQ(button->titleForState(ui::ControlStateNormal), row->textLabel()->text());
    EXPECT_TRUE(row->textLabel()->hidden());
    EXPECT_FALSE(row->imageView()->image());

    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    auto kit = std::dynamic_pointer_cast<platform::AccountOpeningViewController>(screen->presentedViewController());
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->ext(), "&open_type=1");
    kit->dismissViewControllerAnimated(false);
    platform::RunLoop::main().runOnce();
    select(*opening);
    kit = std::dynamic_pointer_cast<platform::AccountOpeningViewController>(screen->presentedViewController());
    ASSERT_TRUE(kit);
    EXPECT_EQ(kit->ext(), "&open_type=1");
}

TEST_F(FrameworkMeScreenTest, RowsAreEightyTwoAndFortyFourPointsOnTheWideScreen) {
    ui::ScopedScreenProfile wide(ui::ScreenProfiles::iPhoneXR());
    open();
    auto& table = *screen->tableView();
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, 0}), 82);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {0, 1}), 44);
    EXPECT_EQ(screen->tableViewHeightForRowAtIndexPath(table, {sections() - 1, 0}), 44);
    // Every row but the last of its section draws its line.
    auto first = cell(0, 0);
    EXPECT_TRUE(first->contentView()->viewWithTag(Screen::kSeparatorTag));
    const auto list = NUV_BaseMeViewController::sourceFunArr();
    EXPECT_FALSE(cell(0, int64_t(list[0].size()) - 1)->contentView()->viewWithTag(Screen::kSeparatorTag));
}

TEST_F(FrameworkMeScreenTest, TheHotlineRowAsksThenDialsTheConfiguredNumber) {
    NUV_SettingManager::shareInstance()->sServiceHotline = "4000000000";
    open();
    const auto hotline = rowOf(Screen::kServiceHotline);
    ASSERT_TRUE(hotline);
    select(*hotline);
    auto alert = alertView();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->tag(), Screen::kHotlineAlertTag);
    EXPECT_EQ(NUV_SettingManager::shareInstance()->sServiceHotline, "95500");
    EXPECT_TRUE(shown("客服电话：95500"));
    EXPECT_TRUE(opened.empty());
    pressAlertButton(alert, NUV_AlertView::kRightButtonTag);
    EXPECT_EQ(opened, std::vector<std::string>{"tel://95500"});

    // While another alert is up the hotline's is dropped.
    NUV_SupportFunManager::shareInstance()->bAlertViewShow = true;
    select(*hotline);
    EXPECT_FALSE(alertView());
    NUV_SupportFunManager::shareInstance()->bAlertViewShow = false;
}

TEST_F(FrameworkMeScreenTest, TheNightSwitchSwitchesTheSkinBothWays) {
    open();
    const auto night = rowOf(Screen::kSwitchNightMode);
    ASSERT_TRUE(night);
    int skinPosts = 0, nightPosts = 0;
    auto& center = platform::NotificationCenter::defaultCenter();
    auto a = center.addObserverForName("Notification_SettingSkin", [&](const platform::Notification&) { ++skinPosts; });
    auto b = center.addObserverForName("kNightModeStateSwitchNotification",
                                       [&](const platform::Notification&) { ++nightPosts; });
    auto toggle = [&] {
        return std::dynamic_pointer_cast<ui::Switch>(cell(night->section, night->row)->accessoryView());
    };

    // Skin type 3 is neither day nor night: the switch shows off.
    NUV_Skin::setSkinType(3);
    ASSERT_TRUE(toggle());
    EXPECT_FALSE(toggle()->on());

    auto on = toggle();
    on->setOn(true);
    screen->nightModeBtn(*on);
    EXPECT_EQ(NUV_Skin::skinType(), 1);
    EXPECT_TRUE(toggle()->on());
    auto off = toggle();
    off->setOn(false);
    screen->nightModeBtn(*off);
    EXPECT_EQ(NUV_Skin::skinType(), 0);
    EXPECT_FALSE(toggle()->on());
    EXPECT_EQ(skinPosts, 2);
    EXPECT_EQ(nightPosts, 2);
}

TEST_F(FrameworkMeScreenTest, TheMessageRowCountsWithoutTheStoredFlagAndAvatarPushesMarkIt) {
    signIn("13911114567");
    NUV_SettingManager::shareInstance()->nUnreadPushNewsCount = 7;
    NUV_WarnPushManager::setShowBadge(false);
    open();
    const auto message = rowOf(Screen::kMessageCenter);
    ASSERT_TRUE(message);
    cell(message->section, message->row);
    ASSERT_TRUE(screen->badgeView);
    EXPECT_EQ(screen->badgeView->count(), 7);
    screen->setRedDotWithMessageCellImg(false, 7);
    EXPECT_EQ(screen->badgeView->count(), 0);
    EXPECT_FALSE(NUV_WarnPushManager::isShowBadge());

    // Nothing subscribes it; its rule: push types 3 and 4 mark the avatar.
    struct Case {
        Value userInfo;
        bool marks;
    };
    for (const auto& c : {Case{Value::dictionary({{"type", 1}}), false}, Case{Value::dictionary({{"type", "3"}}), true},
                          Case{Value::dictionary({{"extras", Value::dictionary({{"type", 4}})}}), true}}) {
        NUV_WarnPushManager::setShowBadge(false);
        if (auto badge = NUV_Badge::badge(*screen->imgButton)) badge->setHidden(true);
        platform::Notification note;
        note.userInfo = c.userInfo;
        screen->addRedDot(note);
        EXPECT_EQ(NUV_WarnPushManager::isShowBadge(), c.marks);
        auto badge = NUV_Badge::badge(*screen->imgButton);
        EXPECT_EQ(badge && !badge->hidden(), c.marks);
    }
}
