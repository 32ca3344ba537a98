// What a person sees of the personal centre, its verify pop-up and the nickname editor, day and night, on the
// 375-point screens with and without the notch: PNGs for a look by eye, decided by sampled pixels (the unbound
// row's red, the sign-out button's blue, the pop-up's panel, the editor's field).
#include "PersonalFixture.h"
#include "account/NUV_PersonalInfoData.h"
#include "account/TavVerifyPhonePopView.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "me/personal/NUV_MeChangeNickNameViewController.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TextField.h"
#include "skin/NUV_Skin.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

using namespace metest;
using platform::Rect;
namespace ui = platform::ui;
using Centre = TavPersonalCenterViewController;

namespace {

// Renders the window to an image and judges it by counting pixels close to an expected colour
// inside a view's rectangle. Each test goes through two screen sizes and two skins, four passes in
// all. In a pass the screen profile is set first, then the skin and a new root, and only then is
// the screen under test pushed, so that it is built for that size and skin. The colours are looked
// for where the views report themselves to be, so a view that is misplaced or covered fails too.
class PersonalSnapshotTest : public PersonalFixture {
protected:
    // A member rather than a local, so that the same text measurer serves layout and drawing for
    // the whole test.
    platform::ScopedTextMeasurer fonts{platform::TextMeasurer::makePango()};

    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        // Work still queued on the run loop gets its turn before the picture is taken.
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        // A failed snapshot is not written but is still returned as null, and the callers assert
        // on it.
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    int pixels(const platform::Image& image, const Rect& r, const platform::Color& color) {
        // The rectangle is in window points while the image is drawn at the shot scale, so the
        // scale goes along. The tolerance of 0.06 admits colours slightly off the exact one.
        return testsupport::count(image, r, color, 0.06, testsupport::shotScale());
    }
    static std::vector<std::pair<const char*, ui::ScreenProfile>> screens() {
        return {{"375x667", ui::ScreenProfiles::iPhone8()}, {"375x812", ui::ScreenProfiles::iPhoneX()}};
    }
    // A fresh root in a window of the profile's size, in the skin.
    void freshRoot(const std::string& skin) {
        // The skin changes before the new root exists, so the views are created in it and need no
        // recolouring.
        switchSkin(skin);
        show<NUV_BaseNavigationController>(ui::ViewController::create());
        // A new window has been made, so the delegate must be pointed at it and its frame set to
        // the bounds of the screen profile now in force.
        app->appWindow = window;
        window->setFrame(ui::Screen::main().bounds());
    }
    static void profile() {
        auto s = NUV_SettingManager::shareInstance();
        s->setSIdentifierId("13812345678");
        s->sMobileId = "13812345678";
        s->sUserName = "股友小王";
        s->sAvatar = "avatar_4";
        // Ten characters count as a bound account, which leaves the WeChat row without a binding
        // and therefore red.
        s->sFundId = "1234567890";
        s->wechatID.reset();
    }
};

} // namespace

TEST_F(PersonalSnapshotTest, ThePersonalCentreAndItsPopUpDayAndNight) {
    profile();
    for (const auto& [name, screen] : screens()) {
        ui::ScopedScreenProfile scoped(screen);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string(name) + "-" + skin;
            SCOPED_TRACE(variant);
            freshRoot(skin);
            auto centre = openCentre();
            ASSERT_TRUE(centre);
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            auto table = centre->tableView.lock();
            // The cell is taken from the table, not built by the data source, because its place on
            // the screen is needed. It must be visible to be found.
            auto wechat = table->cellForRowAtIndexPath(platform::IndexPath{0, Centre::kWeChatRow});
            ASSERT_TRUE(wechat);
            EXPECT_EQ(wechat->detailTextLabel()->text(), "未绑定");
            // Text strokes cover only a small part of a label, so the threshold is low.
            EXPECT_GT(pixels(*image, inWindow(*wechat->detailTextLabel()),
                             NUV_HexToUIColor::nuv_colorWithHexString("F34A55")),
                      20);
            const Rect exit = inWindow(*centre->exitAreaView()->subviews().front());
            // The strip is 40 by 10 points, or 400 pixels at scale 1, and 200 of them must be
            // blue.
            EXPECT_GT(pixels(*image, Rect(exit.minX() + 30, exit.minY() + 4, 40, 10),
                             NUV_HexToUIColor::nuv_colorWithHexString("2B6DE5")),
                      200);
            // 4.5 is the WCAG minimum contrast for normal text. It is worked out from the two
            // colours, not from the picture.
            EXPECT_GE(testsupport::contrastRatio(platform::Color::whiteColor(),
                                                 NUV_HexToUIColor::nuv_colorWithHexString("2B6DE5")),
                      4.5);

            tapRow(*centre, Centre::kWeChatRow);
            auto pop = centre->mVerifyPopView;
            ASSERT_TRUE(pop);
            // Moves the clock by the length of the fade, so the panel is shot at its full colour.
            clock().advance(TavVerifyPhonePopView::kFadeDuration);
            auto withPop = shoot(variant + "-verify");
            ASSERT_TRUE(withPop);
            const Rect panel = inWindow(*pop->panel());
            const auto panelColor = pop->panel()->backgroundColor();
            ASSERT_TRUE(panelColor);
            // The patch is 20 by 4 points, 80 pixels at scale 1, and lies in the lower left corner
            // of the panel.
            EXPECT_GT(pixels(*withPop, Rect(panel.minX() + 4, panel.maxY() - 8, 20, 4), *panelColor), 50);
            // The pop-up is closed and given a second to go before the next pass builds its root.
            pop->dismiss();
            clock().advance(1);
        }
    }
}

TEST_F(PersonalSnapshotTest, TheNicknameEditorDayAndNight) {
    for (const auto& [name, screen] : screens()) {
        ui::ScopedScreenProfile scoped(screen);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string(name) + "-" + skin;
            SCOPED_TRACE(variant);
            freshRoot(skin);
            auto editor = NUV_MeChangeNickNameViewController::create();
            editor->setInfoData(
                NUV_PersonalInfoData::userRecord(platform::Value::dictionary({{"name", "股友小王"}, {"userId", 7}})));
            navigation->pushViewController(editor, false);
            platform::RunLoop::main().runOnce();
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            const auto field = *NUV_Skin::color("Me_Color_FeedBack_TextViewBackground");
            const Rect f = inWindow(*editor->nickNameTextField());
            // The strip starts 80 points before the field's right edge and is 30 wide, so it ends
            // 50 points short of that edge. Two points are left out at the top and at the bottom.
            EXPECT_GT(pixels(*image, Rect(f.maxX() - 80, f.minY() + 2, 30, f.size.height - 4), field), 200);
            const auto ground = *NUV_Skin::color("Me_Color_FuncList_TableView");
            const Rect hint = inWindow(*editor->hintLabel());
            // The hint's own colour is not assumed. One pixel that stands out from the background
            // by a contrast above 2 is enough, which works in both skins.
            bool drawn = false;
            const double scale = testsupport::shotScale();
            // Points are multiplied by the scale to get pixel positions, and both loops stop at
            // the first hit.
            for (int y = int(hint.minY() * scale); y < int(hint.maxY() * scale) && !drawn; ++y)
                for (int x = int(hint.minX() * scale); x < int(hint.maxX() * scale) && !drawn; ++x)
                    drawn = testsupport::contrastRatio(image->pixel(x, y), ground) > 2;
            EXPECT_TRUE(drawn);
        }
    }
}
