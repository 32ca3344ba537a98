// What a person sees of the framework's personal information and the account manager page, day and night, on the
// 375-point screens with and without the notch: PNGs for a look by eye, decided by sampled pixels (the rows' ground
// against the table's, the stored head image, the nickname drawn).
#include "PersonalFixture.h"
#include "account/NUV_PersonalInfoData.h"
#include "me/framework/MeStoredHeadImage.h"
#include "me/framework/NUV_MeCenterViewController.h"
#include "me/personal/NUV_MeChangeImageCell.h"
#include "me/personal/NUV_MeMyMessageViewController.h"
#include "me/personal/NUV_MePhoneCell.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "skin/NUV_Skin.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

using namespace metest;
using platform::Rect;
using platform::Value;
namespace ui = platform::ui;

namespace {

class FrameworkPersonalInfoSnapshotTest : public PersonalFixture {
protected:
    platform::ScopedTextMeasurer fonts{platform::TextMeasurer::makePango()};

    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    int pixels(const platform::Image& image, const Rect& r, const platform::Color& color) {
        return testsupport::count(image, r, color, 0.06, testsupport::shotScale());
    }
    // Whether something in the rectangle stands out from the ground (a text drawn).
    static bool drawnOn(const platform::Image& image, const Rect& r, const platform::Color& ground) {
        const double scale = testsupport::shotScale();
        for (int y = int(r.minY() * scale); y < int(r.maxY() * scale); ++y)
            for (int x = int(r.minX() * scale); x < int(r.maxX() * scale); ++x)
                if (testsupport::contrastRatio(image.pixel(x, y), ground) > 2) return true;
        return false;
    }
    static std::vector<std::pair<const char*, ui::ScreenProfile>> screens() {
        return {{"375x667", ui::ScreenProfiles::iPhone8()}, {"375x812", ui::ScreenProfiles::iPhoneX()}};
    }
    void freshRoot(const std::string& skin) {
        switchSkin(skin);
        show<NUV_BaseNavigationController>(ui::ViewController::create());
        app->appWindow = window;
        window->setFrame(ui::Screen::main().bounds());
    }
};

TEST_F(FrameworkPersonalInfoSnapshotTest, PersonalInformationAndTheManagerPageDayAndNight) {
    NUV_SettingManager::shareInstance()->h5UserInfoDic = {{"name", Value("王经理")}, {"yybjc", Value("上海分公司")}};
    MeStoredHeadImage::write(platform::Image::withColor(platform::Color::rgba(0.9, 0.3, 0.1), {150, 150}));
    for (const auto& [name, profile] : screens()) {
        ui::ScopedScreenProfile scoped(profile);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string(name) + "-" + skin;
            SCOPED_TRACE(variant);
            freshRoot(skin);
            const auto cellGround = *NUV_Skin::color("Me_Color_Cell_Table");
            const auto tableGround = *NUV_Skin::color("Me_Color_FuncList_TableView");

            auto screen = NUV_MeCenterViewController::create();
            screen->setInfoData(
                NUV_PersonalInfoData::userRecord(Value::dictionary({{"name", "股友小王"}, {"userId", 7}})));
            navigation->pushViewController(screen, false);
            platform::RunLoop::main().runOnce();
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            auto& table = *screen->tableView();
            auto head = std::dynamic_pointer_cast<NUV_MeChangeImageCell>(
                table.cellForRowAtIndexPath(platform::IndexPath{0, 0}));
            auto nick =
                std::dynamic_pointer_cast<NUV_MePhoneCell>(table.cellForRowAtIndexPath(platform::IndexPath{0, 1}));
            ASSERT_TRUE(head && nick);
            const Rect avatar = inWindow(*head->headImage);
            EXPECT_GT(pixels(*image, avatar.insetBy(15, 15), platform::Color::rgba(0.9, 0.3, 0.1)), 300);
            const Rect nickRow = inWindow(*nick);
            EXPECT_GT(pixels(*image, Rect(nickRow.minX() + 130, nickRow.minY() + 3, 60, 6), cellGround), 150);
            EXPECT_TRUE(drawnOn(*image, inWindow(*nick->phone), cellGround));
            EXPECT_TRUE(drawnOn(*image, inWindow(*nick->bindPhone), cellGround));
            // The grouped table's gap between the sections shows the table's ground.
            const Rect gap(0, nickRow.maxY() + 2, 60, 4);
            EXPECT_GT(pixels(*image, gap, tableGround), 200);

            auto manager = NUV_MeMyMessageViewController::create();
            navigation->pushViewController(manager, false);
            platform::RunLoop::main().runOnce();
            auto page = shoot(variant + "-manager");
            ASSERT_TRUE(page);
            auto first = manager->infoTableView()->cellForRowAtIndexPath(platform::IndexPath{0, 0});
            ASSERT_TRUE(first);
            const Rect row = inWindow(*first);
            EXPECT_GT(pixels(*page, Rect(row.maxX() - 60, row.minY() + 4, 40, 6), cellGround), 150);
            EXPECT_TRUE(drawnOn(*page, inWindow(*first->textLabel()), cellGround));
        }
    }
}

} // namespace
