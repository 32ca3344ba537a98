// The framework home page's shortcut grid: its geometry by item count and screen width, taps, the long press and
// the three kinds of icons (SVG and images of the app, downloaded files).
#include "HomeViewsFixture.h"

#include "foundation/NUV_PublicMethod.h"
#include "home/NUV_homeShortcutMenuModel.h"
#include "home/NUV_homeShortcutMenuView.h"
#include "home/NUV_shortcutMenuButton.h"
#include "platform/core/Files.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Input.h"
#include "startup/settings/NUV_ConfigManager.h"

#include <gtest/gtest.h>

using namespace hometest;
namespace ui = platform::ui;
namespace drive = platform::ui::drive;
using platform::Rect;
using platform::Value;

namespace {

// An empty name leaves both name keys out of the entry instead of storing empty texts. The icon
// test uses this for a button without a label.
Value item(const std::string& code, const std::string& name, const std::string& icon) {
    auto entry = Value::dictionary({{"functionCode", code}, {"iconUrlNor", icon}});
    if (!name.empty()) {
        entry.set("simpleName", name);
        entry.set("traditionalName", name);
    }
    return entry;
}

// Codes and names carry the index, F0, F1 and so on, so a button can be traced to its item. The
// five icons repeat, which lets the list have any length: item 5 has the icon of item 0 again.
std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> items(size_t count) {
    const char* icons[] = {"shortcut_hushen", "shortcut_zjcc", "shortcut_bkph", "shortcut_ggt", "shortcut_gznhg"};
    std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> out;
    for (size_t i = 0; i < count; ++i) {
        auto model = NUV_homeShortcutMenuModel::create();
        model->funDic = item("F" + std::to_string(i), "功能" + std::to_string(i), icons[i % 5]);
        model->color = NUV_Skin::color("HomeMenu_FontColor_Menu");
        out.push_back(model);
    }
    return out;
}

// Keeps the reported models in the order they arrive. It stores the pointers themselves, so the
// tests can check that the very item given to the grid came back.
class Taps : public NUV_homeShortcutMenuViewDelegate {
public:
    void clickHomeShortcutMenuWithModel(const std::shared_ptr<NUV_homeShortcutMenuModel>& model) override {
        reported.push_back(model);
    }
    std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> reported;
};

class FrameworkGridTest : public HomeViewsFixture {
protected:
    // Lays the grid out as two rows of four to a page, as wide as the current screen, which is why
    // a screen profile must be in force before the call. The height of 260 is a starting value;
    // the tests read the height the view works out from fMenuViewHeight.
    std::shared_ptr<NUV_homeShortcutMenuView> grid(std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> models) {
        auto view = NUV_homeShortcutMenuView::create(Rect(0, 0, ui::Screen::main().bounds().size.width, 260),
                                                     std::move(models), 2, 4);
        view->homeShortcutMenuDelegate = taps;
        host->view()->addSubview(view);
        platform::RunLoop::main().runOnce();
        return view;
    }
    // Finds a button by its item index over all pages. The result is null when no button has that
    // tag, which the tests use to show that an item is gone.
    std::shared_ptr<NUV_shortcutMenuButton> button(NUV_homeShortcutMenuView& view, int64_t index) {
        return std::dynamic_pointer_cast<NUV_shortcutMenuButton>(
            view.scrollView()->viewWithTag(NUV_homeShortcutMenuView::kButtonTagBase + index));
    }
    // One recorder serves each grid a test makes, so the counts run on from one grid to the next.
    std::shared_ptr<Taps> taps = std::make_shared<Taps>();
};

// The numbers come from the width: four buttons and five gaps fill it, 4 × 86.25 + 5 × 6 = 375 and
// 4 × 96 + 5 × 6 = 414. The height is two rows even for an empty grid, 2 × 107.25 = 214.5. A
// second page adds room for the indicator, 20 on the narrow screen (234.5) and 22 on the wide one
// (260).
TEST_F(FrameworkGridTest, PagesIndicatorAndHeightFollowTheItemCountAndWidth) {
    struct Case {
        ui::ScreenProfile screen;
        size_t count;
        double buttonWidth, buttonHeight, gap, height;
        int64_t pages; // 0: no indicator
    } cases[] = {
        {ui::ScreenProfiles::iPhone8(), 7, 86.25, 107.25, 6, 214.5, 0},
        {ui::ScreenProfiles::iPhone8(), 8, 86.25, 107.25, 6, 214.5, 0},
        {ui::ScreenProfiles::iPhone8(), 9, 86.25, 107.25, 6, 234.5, 2},
        {ui::ScreenProfiles::iPhone8(), 0, 86.25, 107.25, 6, 214.5, 0},
        {ui::ScreenProfiles::iPhonePlus(), 9, 96, 119, 6, 260, 2},
    };
    for (const auto& c : cases) {
        ui::ScopedScreenProfile scoped(c.screen);
        // The window has to take the new screen's size as well, or the grid would lie in a window
        // of another width.
        window->setFrame(ui::Screen::main().bounds());
        SCOPED_TRACE(std::to_string(int(c.screen.width)) + " with " + std::to_string(c.count));
        auto view = grid(items(c.count));
        EXPECT_EQ(view->fMenuViewHeight, c.height);
        EXPECT_EQ(view->pageControl()->hidden(), c.pages == 0);
        if (c.pages) {
            EXPECT_EQ(view->pageControl()->numberOfPages(), c.pages);
        }
        // One subview for each item: an empty grid has no placeholder buttons.
        EXPECT_EQ(view->scrollView()->subviews().size(), c.count);
        if (c.count > 0) {
            EXPECT_EQ(button(*view, 0)->frame(), Rect(c.gap, 0, c.buttonWidth, c.buttonHeight));
        }
        // Index 5 is the second button of the second row, as 5 = 4 + 1. It therefore stands two
        // gaps and one button from the left and one button height down.
        if (c.count > 5) {
            EXPECT_EQ(button(*view, 5)->frame(),
                      Rect(c.gap * 2 + c.buttonWidth, c.buttonHeight, c.buttonWidth, c.buttonHeight));
        }
        // The ninth item opens the second page, one screen width further on: 6 + 375 = 381 on the
        // narrow screen.
        if (c.count > 8) {
            EXPECT_EQ(button(*view, 8)->frame().origin, platform::Point(c.gap + c.screen.width, 0));
        }
        // Takes the grid away so that the next case starts with none on the host view.
        view->removeFromSuperview();
    }
}

// The expected number of reports grows through the whole test, so a tap reported twice or missed
// also upsets the steps after it.
TEST_F(FrameworkGridTest, TapsReportTheirItemAndTheLongPressTheLastOnceAPress) {
    auto models = items(9);
    auto view = grid(models);
    ASSERT_TRUE(drive::tap(*button(*view, 2)));
    ASSERT_EQ(taps->reported.size(), 1u);
    EXPECT_EQ(taps->reported[0], models[2]);
    // The lookup goes by function code and gives the same button as the tag does, or null for a
    // code the grid does not hold.
    EXPECT_EQ(view->getHomeShortcutMenuButtonWithFunNum("F3"), button(*view, 3));
    EXPECT_FALSE(view->getHomeShortcutMenuButtonWithFunNum("NUV_SM_ZDY"));

    // The flag has not been set on this grid, so a press of 1.5 seconds reports nothing, not even
    // as a tap.
    ASSERT_TRUE(drive::longPress(*button(*view, 1), 1.5));
    clock().advance(1.5 + 0.1);
    EXPECT_EQ(taps->reported.size(), 1u) << "the long press is off";
    // A grid that allows it: a press shorter than a second is a tap on its button; a longer one reports the last
    // item, once.
    auto other = grid(models);
    // The flag may be set after the view has been made; it holds for the presses that follow.
    other->bEnableLongPress = true;
    ASSERT_TRUE(drive::longPress(*button(*other, 1), 0.5));
    clock().advance(0.5 + 0.1);
    ASSERT_EQ(taps->reported.size(), 2u);
    EXPECT_EQ(taps->reported[1], models[1]) << "shorter than a second";
    // The press is on button 1, but the report is the ninth item. It lasts well over two seconds
    // and still adds a single report.
    ASSERT_TRUE(drive::longPress(*button(*other, 1), 2.5));
    clock().advance(2.5 + 0.1);
    ASSERT_EQ(taps->reported.size(), 3u);
    EXPECT_EQ(taps->reported[2], models.back());
    other->removeFromSuperview();

    // After a reset the new items answer.
    auto others = items(3);
    // The view stays and its items are replaced. With three items left, index 3 has no button, and
    // button 1 reports the new model instead of the old one.
    view->reSetShortcutMenuDataArray(others, 2, 4);
    platform::RunLoop::main().runOnce();
    EXPECT_FALSE(button(*view, 3));
    ASSERT_TRUE(drive::tap(*button(*view, 1)));
    ASSERT_EQ(taps->reported.size(), 4u);
    EXPECT_EQ(taps->reported[3], others[1]);
}

TEST_F(FrameworkGridTest, IconsAreSvgOrImagesOfTheAppOrDownloadedFiles) {
    // A downloaded icon as the configuration manager keeps it: the file in its folder, the entry naming the file.
    const std::string folder = NUV_PublicMethod::getDocumentPathWithFileName(NUV_ConfigManager::kPicDir);
    // The folder must exist before the picture can be written into it.
    platform::files::createDirectories(folder);
    // A picture of the app serves as the download, so its pixels are known and can be compared
    // later.
    auto picture = platform::Image::named("shortcut_kaihu");
    ASSERT_TRUE(picture);
    platform::files::writeAtomically(folder + "/live.png", *picture->pngData());

    std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> models;
    // Five icon cases in button order: an app image, an SVG, a downloaded file, an app image
    // without a name, and a file that does not exist.
    for (const auto& entry :
         {item("A", "图片", "shortcut_hushen"), item("B", "矢量", "news_default_img_bg_1.svg"),
          item("C", "下载", "live.png"), item("D", "", "shortcut_ggt"), item("E", "缺图", "menu/none.png")}) {
        auto model = NUV_homeShortcutMenuModel::create();
        model->funDic = entry;
        models.push_back(model);
    }
    auto view = grid(models);
    // Compares size and pixels, not the objects, because the button may hold an image of its own.
    // A missing image on either side counts as different.
    auto sameAs = [](const std::shared_ptr<platform::Image>& a, const std::shared_ptr<platform::Image>& b) {
        return a && b && a->size() == b->size() && a->argb32() == b->argb32();
    };
    EXPECT_TRUE(sameAs(button(*view, 0)->image(), platform::Image::named("shortcut_hushen")));
    ASSERT_TRUE(button(*view, 1)->image()) << "the SVG drawn to the button's size";
    // Allows half a point for rounding when the drawing is turned into pixels.
    EXPECT_LE(button(*view, 1)->image()->size().width, button(*view, 1)->frame().size.width + 0.5);
    ASSERT_TRUE(button(*view, 2)->image());
    EXPECT_EQ(button(*view, 2)->image()->argb32(), picture->argb32()) << "the downloaded file";
    // An icon that cannot be found leaves the button without an image, and no other picture takes
    // its place.
    EXPECT_FALSE(button(*view, 4)->image());
    // No name: the icon fills the button.
    EXPECT_EQ(button(*view, 3)->imageView()->frame(), button(*view, 3)->bounds());
    EXPECT_EQ(button(*view, 0)->label()->text(), "图片");
    // The label is as wide as the button, 20 high and ends 10 above its lower edge: 107.25 − 20 −
    // 10 = 77.25.
    EXPECT_EQ(button(*view, 0)->label()->frame(), Rect(0, 107.25 - 20 - 10, 86.25, 20));
}

} // namespace
