#include "account/NUV_RegisterViewController.h"
#include "account/TavNickNameViewController.h"
#include "account/TavSelectAvatarViewController.h"
#include "me/personal/TavAvatarHeaderView.h"
#include "me/personal/TavAvatarViewCell.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Bundle.h"
#include "platform/core/Json.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/ScreenInput.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinSupport.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Labels.h"
#include "support/Pixels.h"
#include "support/RegisterLogin.h"
#include "support/ScreenFixture.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"
#include "widgets/NUV_AlertView.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class AvatarListener : public TavSelectAvatarViewControllerDelegate {
public:
    void tavSelectAvatarViewControllerAt(const std::string& avatarKey) override { chosen.push_back(avatarKey); }
    std::vector<std::string> chosen;
};

class ProfileEditorsTest : public testsupport::ScreenFixture {
protected:
    void SetUp() override {
        Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        NUV_SettingManager::shareInstance()->sAppId = "app1";
        startStations({testsupport::serving({204})});
        show(ui::ViewController::create());
    }
    void signIn() {
        auto registration = NUV_RegisterViewController::create();
        navigation->pushViewController(registration, false);
        RunLoop::main().runOnce();
        ASSERT_TRUE(testsupport::loginOnRegisterScreen(*registration));
        ASSERT_EQ(navigation->viewControllers().size(), 1u);
    }
    template <class Screen>
    std::shared_ptr<Screen> open(const char* name) {
        auto screen = std::dynamic_pointer_cast<Screen>(ClassRegistry::create(name));
        EXPECT_TRUE(screen) << name;
        if (!screen) return nullptr;
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
        return screen;
    }
    std::shared_ptr<NUV_AlertView> alert() const {
        for (const auto& v : window->subviews())
            if (auto a = std::dynamic_pointer_cast<NUV_AlertView>(v)) return a;
        return nullptr;
    }
    void tapAlert(int64_t buttonTag) {
        auto a = alert();
        ASSERT_TRUE(a);
        auto button = std::dynamic_pointer_cast<ui::Button>(a->viewWithTag(buttonTag));
        ASSERT_TRUE(button) << buttonTag;
        a->buttonAction(*button);
        clock().advance(1);
        RunLoop::main().runOnce();
    }
    bool shown(const std::string& text) const {
        return testsupport::findLabel(window, text, {testsupport::LabelsSeen::unhiddenLabels}) != nullptr;
    }
    // Types the nickname and taps "完成"; the requests the profile update sent.
    auto save(TavNickNameViewController& screen, const std::string& nickName) {
        at(0).clearCaptured();
        screen.nickNameTextField.lock()->setText(nickName);
        EXPECT_TRUE(ui::drive::tapBarButtonItem(*screen.navigationItem()->rightBarButtonItem()));
        EXPECT_TRUE(testsupport::waitForAccountReplies());
        RunLoop::main().runOnce();
        return at(0).capturedRequests("/api/auth/user/info/update/app1/");
    }
};

} // namespace

TEST_F(ProfileEditorsTest, TheNicknameEditorShowsTheStoredNameAndChecksTheLengthInUtf16Units) {
    NUV_SettingManager::shareInstance()->sUserName = "老股民";
    signIn();
    auto screen = open<TavNickNameViewController>("TavNickNameViewController");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), std::optional<std::string>("昵称设置"));
    EXPECT_EQ(screen->nickNameTextField.lock()->text(), "老股民");
    auto done = screen->navigationItem()->rightBarButtonItem();
    ASSERT_TRUE(done);
    EXPECT_EQ(done->title(), std::optional<std::string>("完成"));
    EXPECT_EQ(done->style(), ui::BarButtonItemStyle::Done);

    std::string emoji;
    for (int i = 0; i < 16; ++i) emoji += "😀";
    const struct {
        std::string nickName;
        bool sent;
    } cases[] = {
        {"a", false}, {"一二三四五六七八九十abcdefg", false}, {emoji, false},
        {"ab", true}, {"一二三四五六七八九十abcdef", true},   {"!?", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nickName);
        const auto sent = save(*screen, c.nickName);
        ASSERT_TRUE(alert());
        if (!c.sent) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(alert()->tag(), TavNickNameViewController::kRuleAlertTag);
            EXPECT_TRUE(shown("昵称由2-16个中文、英文或数字组成，请重新输入！"));
            tapAlert(NUV_AlertView::kSingleButtonTag);
            EXPECT_EQ(navigation->topViewController(), screen);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        auto body = json::parse(sent[0].body).value();
        EXPECT_EQ(body["nick_name"], Value(c.nickName));
        EXPECT_EQ(body["user_id"], Value(NUV_SettingManager::shareInstance()->sUserId));
        for (const char* key : {"avatar_small", "real_name", "user_bacc"}) EXPECT_EQ(body[key], Value("")) << key;
        EXPECT_EQ(alert()->tag(), TavNickNameViewController::kSavedAlertTag);
        EXPECT_TRUE(shown("昵称修改成功！"));
        // The editor waits for the alert before it goes.
        EXPECT_EQ(navigation->topViewController(), screen);
        tapAlert(NUV_AlertView::kSingleButtonTag);
        EXPECT_NE(navigation->topViewController(), screen);
        navigation->pushViewController(screen, false);
        RunLoop::main().runOnce();
    }
}

TEST_F(ProfileEditorsTest, ARefusedNicknameShowsTheServersMessageAndTheEditorStays) {
    // Nobody signed in: the service knows no such user.
    auto screen = open<TavNickNameViewController>("TavNickNameViewController");
    ASSERT_TRUE(screen);
    ASSERT_EQ(save(*screen, "新名字").size(), 1u);
    EXPECT_FALSE(alert());
    EXPECT_TRUE(shown("用户不存在"));
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(ProfileEditorsTest, TheAvatarPickerLaysOutFourSectionsOfFourRoundAvatarsFillingTheWidth) {
    auto screen = open<TavSelectAvatarViewController>("TavSelectAvatarViewController");
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->title(), std::optional<std::string>("我的头像"));
    auto collection = screen->collectionView.lock();
    ASSERT_TRUE(collection);
    ASSERT_EQ(collection->numberOfSections(), 4);
    EXPECT_DOUBLE_EQ(TavSelectAvatarViewController::itemSide(375), 77.5);
    const struct {
        int64_t section;
        const char* title;
        const char* color;
    } sections[] = {{0, "植物", "2A8F47"}, {1, "风景", "4A90E2"}, {2, "动物", "B87300"}, {3, "人物", "7365D4"}};
    for (const auto& s : sections) {
        SCOPED_TRACE(s.title);
        // Each section: a 46-point header, a row of four, a 10-point bottom inset.
        const double top = double(s.section) * (46 + 77.5 + 10);
        auto header = std::dynamic_pointer_cast<TavAvatarHeaderView>(collection->supplementaryViewForElementKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, s.section)));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->title(), s.title);
        EXPECT_EQ(header->titleLabel->text(), s.title);
        EXPECT_TRUE(
            testsupport::near(header->titleLabel->textColor(), NUV_HexToUIColor::nuv_colorWithHexString(s.color)));
        EXPECT_DOUBLE_EQ(header->frame().origin.y, top);
        EXPECT_DOUBLE_EQ(header->frame().size.height, 46);
        for (int64_t item = 0; item < 4; ++item) {
            auto cell = std::dynamic_pointer_cast<TavAvatarViewCell>(
                collection->cellForItemAtIndexPath(IndexPath::forItem(item, s.section)));
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->avatarKey, "avatar_" + std::to_string(s.section * 4 + item + 1));
            EXPECT_TRUE(cell->avatarView->image());
            EXPECT_EQ(cell->frame(), (Rect{10 + double(item) * (77.5 + 15), top + 46, 77.5, 77.5}));
            EXPECT_DOUBLE_EQ(cell->layer()->cornerRadius(), 77.5 / 2);
            EXPECT_TRUE(cell->layer()->masksToBounds());
        }
    }
}

TEST_F(ProfileEditorsTest, TappingTheLastAvatarReturnsItsKeyAndClosesAlsoWithoutADelegate) {
    for (bool withDelegate : {true, false}) {
        SCOPED_TRACE(withDelegate);
        auto listener = std::make_shared<AvatarListener>();
        auto screen = open<TavSelectAvatarViewController>("TavSelectAvatarViewController");
        ASSERT_TRUE(screen);
        if (withDelegate) screen->delegate = listener;
        ASSERT_TRUE(ui::drive::tapItem(*screen->collectionView.lock(), IndexPath::forItem(3, 3)));
        RunLoop::main().runOnce();
        EXPECT_EQ(listener->chosen, withDelegate ? std::vector<std::string>{"avatar_16"} : std::vector<std::string>{});
        EXPECT_NE(navigation->topViewController(), screen);
        EXPECT_EQ(navigation->viewControllers().size(), 1u);
    }
}

TEST_F(ProfileEditorsTest, SnapshotsDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    NUV_SettingManager::shareInstance()->sUserName = "老股民";
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        auto editor = open<TavNickNameViewController>("TavNickNameViewController");
        ASSERT_TRUE(editor);
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "nickname-" + style));
        navigation->popToRootViewControllerAnimated(false);

        auto picker = open<TavSelectAvatarViewController>("TavSelectAvatarViewController");
        ASSERT_TRUE(picker);
        shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, "avatars-" + style));
        // Round avatars: a cell's corner shows the screen behind it, its middle the picture.
        auto cell = picker->collectionView.lock()->cellForItemAtIndexPath(IndexPath::forItem(0, 0));
        ASSERT_TRUE(cell);
        const Rect r = cell->convertRectToView(cell->bounds(), nullptr);
        const Color background = testsupport::at(*shot, r.origin.x - 3, r.origin.y + r.size.height / 2);
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, r.origin.x + 2, r.origin.y + 2), background, 0.03));
        EXPECT_FALSE(
            testsupport::near(testsupport::at(*shot, r.origin.x + r.size.width / 2, r.origin.y + 8), background, 0.03));
        navigation->popToRootViewControllerAnimated(false);
    }
}
