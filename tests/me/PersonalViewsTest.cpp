// The small views of personal information: the two framework cells by screen width, the avatar chooser's cell and
// header, the home page's bottom button with its resource and station icons, and the account manager page.
#include "PersonalFixture.h"
#include "foundation/NUV_LocalizedText.h"
#include "me/personal/NUV_MeChangeImageCell.h"
#include "me/personal/NUV_MeMyMessageViewController.h"
#include "me/personal/NUV_MePhoneCell.h"
#include "me/personal/TavAvatarHeaderView.h"
#include "me/personal/TavAvatarViewCell.h"
#include "me/personal/TavBottomImageButton.h"
#include "net/NUV_ServerManager.h"
#include "platform/graphics/Image.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "skin/NUV_Skin.h"

#include <gtest/gtest.h>

using namespace metest;
using platform::Rect;
using platform::Value;
namespace ui = platform::ui;

namespace {

class PersonalViewsTest : public PersonalFixture {
protected:
    std::shared_ptr<TavBottomImageButton> button() { return TavBottomImageButton::create(Rect(0, 0, 165, 100)); }
    // Runs until the icon is no longer the one given (a download delivered) or the loads ended.
    bool waitForIconChange(TavBottomImageButton& b, const std::shared_ptr<platform::Image>& from) {
        return platform::RunLoop::main().runUntil([&] { return b.iconImageView()->image() != from; },
                                                  testsupport::kRealTimeWait);
    }
    static bool samePixels(const std::shared_ptr<platform::Image>& a, const std::shared_ptr<platform::Image>& b) {
        return a && b && a->size() == b->size() && a->argb32() == b->argb32();
    }
};

} // namespace

TEST_F(PersonalViewsTest, TheFrameworkCellsScaleFromThe375PointDesign) {
    struct Case {
        ui::ScreenProfile screen;
        double phoneHeight, avatarSide, imageHeight;
    };
    for (const auto& c :
         {Case{ui::ScreenProfiles::iPhone5(), 60, 60, 80}, Case{ui::ScreenProfiles::iPhoneXR(), 66, 66, 88}}) {
        ui::ScopedScreenProfile scoped(c.screen);
        SCOPED_TRACE(c.screen.width);
        auto phone = NUV_MePhoneCell::create(ui::TableViewCellStyle::Default, std::string("phone"));
        EXPECT_EQ(phone->frame().size.height, c.phoneHeight);
        EXPECT_EQ(phone->bindPhone->superview(), phone->contentView());
        EXPECT_EQ(phone->phone->superview(), phone->contentView());
        EXPECT_EQ(phone->phone->textAlignment(), platform::TextAlignment::Right);
        // The hint waits for its owner.
        EXPECT_FALSE(phone->message->superview());
        EXPECT_EQ(phone->message->text(), NUV_LocalizedText("Me_SwitchPhoneMessage"));
        EXPECT_EQ(phone->message->frame().minY(), c.phoneHeight - (c.screen.width > 375 ? 22 : 20));

        auto image = NUV_MeChangeImageCell::create(ui::TableViewCellStyle::Default, std::string("image"));
        EXPECT_EQ(image->frame().size.height, c.imageHeight);
        EXPECT_EQ(image->headImage->frame().size, (platform::Size{c.avatarSide, c.avatarSide}));
        EXPECT_EQ(image->headImage->layer()->cornerRadius(), c.avatarSide / 2);
        EXPECT_TRUE(image->headImage->clipsToBounds());
        EXPECT_EQ(image->headImage->frame().minX(), c.screen.width - (c.screen.width > 375 ? 115 : 105));
    }
}

TEST_F(PersonalViewsTest, TheAvatarChoosersCellAndHeader) {
    auto cell = TavAvatarViewCell::create(Rect(0, 0, 70, 70));
    cell->avatarKey = "avatar_2";
    cell->avatarView->setImage(platform::Image::named("avatar_2"));
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->avatarView->frame(), Rect(0, 0, 70, 70));
    EXPECT_EQ(cell->titleLabel->text(), "");

    auto header = TavAvatarHeaderView::create(Rect(0, 0, 375, 46));
    header->setTitle("人物");
    EXPECT_EQ(header->title(), "人物");
    EXPECT_EQ(header->titleLabel->text(), "人物");
    EXPECT_EQ(header->titleLabel->textColor(), *NUV_Skin::color("Gen_Label_Text_level1"));
}

TEST_F(PersonalViewsTest, TheBottomButtonsLayoutAndTexts) {
    auto b = button();
    EXPECT_EQ(b->iconImageView()->frame(), Rect(67.5, 15, 30, 30));
    EXPECT_EQ(b->titleLabel1()->frame(), Rect(0, 53, 165, 23));
    EXPECT_EQ(b->titleLabel2()->frame(), Rect(0, 79, 165, 17));
    EXPECT_EQ(b->titleLabel1()->textColor(), *NUV_Skin::color("Gen_Label_Text_level2"));
    EXPECT_EQ(b->titleLabel2()->textColor(), *NUV_Skin::color("Gen_Label_Text_level3"));
    // Nothing for an empty dictionary.
    b->setBottomButtonInfo(Value::dictionary({}));
    EXPECT_EQ(b->titleLabel1()->text(), "");
    b->setBottomButtonInfo(Value::dictionary({{"title", "意见反馈"}, {"description", "说说你的想法"}}));
    EXPECT_EQ(b->titleLabel1()->text(), "意见反馈");
    EXPECT_EQ(b->titleLabel2()->text(), "说说你的想法");
    EXPECT_FALSE(b->iconImageView()->image());
}

TEST_F(PersonalViewsTest, TheIconAddressHasOneSlashAndIsEscaped) {
    const std::string base = *NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
    std::string trimmed = base;
    while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
    EXPECT_EQ(TavBottomImageButton::iconURL("icons/a b.png"), trimmed + "/icons/a%20b.png");
    EXPECT_EQ(TavBottomImageButton::iconURL("/icons/图.png"), trimmed + "/icons/%E5%9B%BE.png");
}

TEST_F(PersonalViewsTest, TheResourceIconShowsFirstAndTheStationsReplacesIt) {
    // A name the app has: it shows at once, then the station's picture of the path replaces it.
    auto b = button();
    at(0).clearCaptured();
    b->setBottomButtonInfo(Value::dictionary({{"imageUrl", "shortcut_zixuan"}, {"title", "自选"}}));
    auto resource = platform::Image::named("shortcut_zixuan");
    ASSERT_TRUE(resource);
    EXPECT_EQ(b->iconImageView()->image(), resource);
    // The station has no picture at that path: the resource icon stays.
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return !at(0).capturedRequests("/shortcut_zixuan").empty(); },
                                                   testsupport::kRealTimeWait));
    const auto missing = *TavBottomImageButton::iconURL("shortcut_zixuan");
    ASSERT_TRUE(platform::RunLoop::main().runUntil([&] { return platform::ImageLoader::shared().hasFailed(missing); },
                                                   testsupport::kRealTimeWait));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(b->iconImageView()->image(), resource);

    // A path the app has no image for: the function code's image until the download delivers.
    auto c = button();
    c->setBottomButtonInfo(
        Value::dictionary({{"imageUrl", "config/icons/home_bottom_feedback.png"}, {"functionCode", "shortcut_rzrq"}}));
    auto fallback = platform::Image::named("shortcut_rzrq");
    EXPECT_EQ(c->iconImageView()->image(), fallback);
    ASSERT_TRUE(waitForIconChange(*c, fallback));
    auto downloaded = c->iconImageView()->image();
    ASSERT_TRUE(downloaded);
    EXPECT_FALSE(samePixels(downloaded, fallback));
    // A later fill with other information shows its texts at once.
    c->setBottomButtonInfo(Value::dictionary({{"title", "客服热线"}, {"description", "95000"}}));
    EXPECT_EQ(c->titleLabel1()->text(), "客服热线");
    EXPECT_EQ(c->titleLabel2()->text(), "95000");
}

TEST_F(PersonalViewsTest, OnlyTheLatestFillsDownloadApplies) {
    auto b = button();
    at(0).setFault("/config/icons/slow.png", station::Fault::delay(0.5));
    b->setBottomButtonInfo(
        Value::dictionary({{"imageUrl", "config/icons/slow.png"}, {"functionCode", "shortcut_rzrq"}}));
    b->setBottomButtonInfo(Value::dictionary({{"imageUrl", "shortcut_zixuan"}}));
    const auto resource = platform::Image::named("shortcut_zixuan");
    EXPECT_EQ(b->iconImageView()->image(), resource);
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return !at(0).capturedRequests("/config/icons/slow.png").empty(); }, testsupport::kRealTimeWait));
    // The slow picture arrives (the loader keeps it): it is not this fill's.
    const auto slow = *TavBottomImageButton::iconURL("config/icons/slow.png");
    ASSERT_TRUE(platform::RunLoop::main().runUntil(
        [&] { return platform::ImageLoader::shared().imageCache().imageFromMemoryCacheForKey(slow) != nullptr; },
        testsupport::kRealTimeWait));
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(b->iconImageView()->image(), resource);
}

TEST_F(PersonalViewsTest, TheAccountManagerPageShowsTheTradeLoginsManagerInOneTable) {
    auto settings = NUV_SettingManager::shareInstance();
    const std::string name = NUV_LocalizedText("ME_AccountManagerName"), sales = NUV_LocalizedText("ME_AccountSales");
    struct Case {
        platform::ValueDictionary info;
        std::vector<std::string> rows;
    };
    for (const auto& c :
         {Case{{{"name", Value("王经理")}, {"yybjc", Value("上海分公司")}}, {name + "王经理", sales + "上海分公司"}},
          Case{{{"name", Value("王经理")}}, {name + "王经理", sales}}, Case{{}, {name, sales}}}) {
        settings->h5UserInfoDic = c.info;
        EXPECT_EQ(NUV_MeMyMessageViewController::rowTexts(c.info), c.rows);
    }

    settings->h5UserInfoDic = {{"name", Value("王经理")}, {"yybjc", Value("上海分公司")}};
    auto page = NUV_MeMyMessageViewController::create();
    navigation->pushViewController(page, false);
    platform::RunLoop::main().runOnce();
    EXPECT_EQ(page->title(), NUV_LocalizedText("ME_MyMessage"));
    auto table = page->infoTableView();
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    auto first = page->tableViewCellForRowAtIndexPath(*table, platform::IndexPath{0, 0});
    EXPECT_EQ(first->textLabel()->text(), name + "王经理");
    EXPECT_FALSE(first->userInteractionEnabled());

    // A skin switch rebuilds the texts in the same table.
    settings->h5UserInfoDic = {{"name", Value("李经理")}};
    switchSkin("NIGHT");
    EXPECT_EQ(page->infoTableView(), table);
    EXPECT_EQ(page->dataSource(), (std::vector<std::string>{name + "李经理", sales}));
    size_t tables = 0;
    for (const auto& v : page->view()->subviews())
        if (std::dynamic_pointer_cast<ui::TableView>(v)) ++tables;
    EXPECT_EQ(tables, 1u);
}
