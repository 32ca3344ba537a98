#include "account/NUV_BaseActivity.h"
#include "account/NUV_ShareBox.h"
#include "account/NUV_ShareHeaderView.h"
#include "account/NUV_ShareItemCell.h"
#include "account/UQ_ShareFooterView.h"
#include "platform/core/MethodHooks.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewLayoutAttributes.h"

#include "platform/core/Clock.h"
#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <optional>
#include <vector>

using namespace platform;
namespace drive = platform::ui::drive;

namespace {

class ShareBoxTest : public testsupport::WidgetFixture {
protected:
    // Past the fade-in or fade-out.
    void settle() {
        clock.advance(NUV_ShareBox::kFadeDuration + 0.05);
        RunLoop::main().runOnce();
    }
    std::shared_ptr<NUV_ShareBox> showPanel() {
        auto box = NUV_ShareBox::shareBox();
        box->showWithShareBlock([this](int64_t type) { chosen.push_back(type); });
        settle();
        return box;
    }
    static bool near(const Rect& a, const Rect& b) {
        return std::abs(a.origin.x - b.origin.x) < 1e-9 && std::abs(a.origin.y - b.origin.y) < 1e-9 &&
               std::abs(a.size.width - b.size.width) < 1e-9 && std::abs(a.size.height - b.size.height) < 1e-9;
    }
    static std::shared_ptr<NUV_ShareItemCell> cellAt(NUV_ShareBox& box, int64_t item) {
        box.layoutIfNeeded();
        return std::dynamic_pointer_cast<NUV_ShareItemCell>(
            box.collectionView()->cellForItemAtIndexPath(IndexPath::forItem(item, 0)));
    }
    static std::shared_ptr<UQ_ShareFooterView> footerOf(NUV_ShareBox& box) {
        box.layoutIfNeeded();
        return std::dynamic_pointer_cast<UQ_ShareFooterView>(box.collectionView()->supplementaryViewForElementKind(
            ui::kCollectionElementKindSectionFooter, IndexPath::forItem(0, 0)));
    }
    static std::shared_ptr<NUV_ShareHeaderView> headerOf(NUV_ShareBox& box) {
        box.layoutIfNeeded();
        return std::dynamic_pointer_cast<NUV_ShareHeaderView>(box.collectionView()->supplementaryViewForElementKind(
            ui::kCollectionElementKindSectionHeader, IndexPath::forItem(0, 0)));
    }

    TestClock clock;
    std::vector<int64_t> chosen;
    int hooked = 0;
};

} // namespace

TEST(ShareBoxTypes, PanelTypesTurnIntoTheSharePlatformCodes) {
    const std::pair<int64_t, int64_t> cases[] = {{0, 3}, {1, 3}, {2, 1}, {3, 2}, {4, 0}, {5, 0}, {-1, 0}, {99, 0}};
    for (const auto& [type, code] : cases)
        EXPECT_EQ(NUV_ShareBox::switchShareBoxTypeToShareSDKType(type), code) << type;
    const std::pair<const char*, int64_t> titles[] = {{"微信好友", 2}, {"微信朋友圈", 3}, {"新浪微博", 4},
                                                      {"QQ好友", 0},   {"短信", 1},       {"", 1}};
    for (const auto& [title, type] : titles) EXPECT_EQ(NUV_ShareBox::panelTypeOfTitle(title), type) << title;
}

TEST_F(ShareBoxTest, ShowsTheTwoTargetsOverTheWindowAndReportsTheTappedOne) {
    const auto screen = ui::Screen::main().bounds();
    for (const auto& [index, type] : std::vector<std::pair<size_t, int64_t>>{{0, 2}, {1, 3}}) {
        SCOPED_TRACE(index);
        chosen.clear();
        auto box = showPanel();
        EXPECT_EQ(box->superview(), window);
        EXPECT_DOUBLE_EQ(box->alpha(), 1);
        EXPECT_EQ(box->frame(), screen);
        ASSERT_EQ(box->shareTypeArray().size(), 2u);
        EXPECT_EQ(box->shareTypeArray()[0].title, "微信好友");
        EXPECT_EQ(box->shareTypeArray()[0].imageName, "share_weChat");
        EXPECT_EQ(box->shareTypeArray()[1].title, "微信朋友圈");
        EXPECT_EQ(box->shareTypeArray()[1].imageName, "shre_weChat_moment");
        ASSERT_EQ(box->collectionView()->numberOfItemsInSection(0), 2);
        auto cell = cellAt(*box, int64_t(index));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->titleLabel()->text(), box->shareTypeArray()[index].title);
        EXPECT_EQ(cell->item().imageName, box->shareTypeArray()[index].imageName);
        EXPECT_TRUE(cell->iconImageView()->image());

        ASSERT_TRUE(drive::tap(*cell));
        EXPECT_EQ(chosen, std::vector<int64_t>{type});
        settle();
        EXPECT_EQ(box->superview(), nullptr);
    }
}

TEST_F(ShareBoxTest, TheDimmedAreaAndTheCancelButtonCloseItWithoutAChoice) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        auto box = showPanel();
        auto footer = footerOf(*box);
        ASSERT_TRUE(footer);
        ASSERT_TRUE(drive::tap(way == 0 ? static_cast<ui::View&>(*box->masView()) : *footer->deleteShare()));
        settle();
        EXPECT_EQ(box->superview(), nullptr);
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(ShareBoxTest, WithoutABlockAChoiceLeavesThePanelUp) {
    auto box = NUV_ShareBox::shareBox();
    box->showWithShareBlock(nullptr);
    settle();
    ASSERT_TRUE(drive::tap(*cellAt(*box, 0)));
    settle();
    EXPECT_EQ(box->superview(), window);
    EXPECT_DOUBLE_EQ(box->alpha(), 1);
}

TEST(ShareBoxWindows, WithoutAKeyWindowItGoesToTheFirstWindow) {
    auto window = ui::Window::create();
    ASSERT_EQ(ui::Application::shared()->keyWindow(), nullptr);
    auto windows = ui::Application::shared()->windows();
    ASSERT_FALSE(windows.empty());
    auto box = NUV_ShareBox::shareBox();
    box->showWithShareBlock([](int64_t) {});
    EXPECT_EQ(box->superview(), windows.front());
}

TEST_F(ShareBoxTest, TheSheetIsAFixedShareOfTheScreenWithItemsAQuarterWide) {
    for (const auto& profile :
         {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneXR(), ui::ScreenProfiles::iPhone5()}) {
        ui::Screen::main().setProfile(profile);
        const auto screen = ui::Screen::main().bounds();
        const double W = screen.size.width, H = screen.size.height;
        SCOPED_TRACE(W);
        auto box = showPanel();
        EXPECT_EQ(box->frame(), screen);
        // A fixed share of the height, or the title row, the squares and the cancel button where they need more.
        const double sheet = std::max(0.28 * H, 50 + W / 4 + 50);
        EXPECT_TRUE(near(box->collectionView()->frame(), Rect{0, H - sheet, W, sheet}));
        EXPECT_TRUE(near(box->masView()->frame(), Rect{0, 0, W, H - sheet}));
        EXPECT_FALSE(box->collectionView()->scrollEnabled());
        EXPECT_FALSE(box->collectionView()->bounces());
        EXPECT_EQ(headerOf(*box)->frame(), (Rect{0, 0, W, 50}));
        EXPECT_EQ(headerOf(*box)->titleLabel()->frame(), (Rect{0, 0, W, 50}));
        EXPECT_EQ(cellAt(*box, 0)->frame(), (Rect{20, 50, W / 4, W / 4}));
        EXPECT_EQ(cellAt(*box, 1)->frame(), (Rect{20 + W / 4 + 10, 50, W / 4, W / 4}));
        // The footer follows the items, inside the sheet on every screen.
        EXPECT_EQ(footerOf(*box)->frame(), (Rect{0, 50 + W / 4, W, 50}));
        EXPECT_LE(footerOf(*box)->frame().maxY(), sheet + 1e-9);
        EXPECT_EQ(footerOf(*box)->deleteShare()->frame(), (Rect{0, 0, W, 50}));
        auto cell = cellAt(*box, 0);
        EXPECT_EQ(cell->iconImageView()->frame(), (Rect{(W / 4 - 40) / 2, 0, 40, 40}));
        EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().origin.y, 45);
        EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().size.width, W / 4);
        EXPECT_GT(cell->titleLabel()->frame().size.height, 0);
        box->removeFromSuperview();
    }
}

// On its side the squares keep a quarter of the short side, and the sheet holds the title row, the squares and the
// cancel button whole.
TEST_F(ShareBoxTest, OnItsSideTheSquaresAndTheCancelButtonFit) {
    for (const auto& profile :
         {ui::ScreenProfile{667, 375, 2}, ui::ScreenProfile{896, 414, 3}, ui::ScreenProfile{568, 320, 2}}) {
        ui::Screen::main().setProfile(profile);
        const double W = profile.width, H = profile.height, side = H / 4;
        SCOPED_TRACE(W);
        auto box = showPanel();
        const Rect sheet = box->collectionView()->frame();
        EXPECT_TRUE(near(sheet, Rect{0, H - (100 + side), W, 100 + side}));
        EXPECT_EQ(cellAt(*box, 0)->frame(), (Rect{20, 50, side, side}));
        EXPECT_EQ(footerOf(*box)->frame(), (Rect{0, 50 + side, W, 50}));
        EXPECT_EQ(footerOf(*box)->deleteShare()->titleForState(ui::ControlStateNormal), "取消分享");
        box->removeFromSuperview();
    }
}

TEST_F(ShareBoxTest, ASkinSwitchRecoloursTheSheetAndTheCells) {
    auto box = showPanel();
    for (const std::string style : {"NIGHT", "DAY"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        RunLoop::main().runOnce();
        EXPECT_EQ(box->collectionView()->backgroundColor(),
                  UQ_SkinCollector::currentColor("HangQing_Color_CollectionBackground"));
        // The tiles take the sheet's colour, so that their dark (light at night) titles read on them.
        EXPECT_EQ(cellAt(*box, 0)->backgroundColor(),
                  UQ_SkinCollector::currentColor("HangQing_Color_CollectionBackground"));
        EXPECT_EQ(cellAt(*box, 1)->titleLabel()->textColor(),
                  UQ_SkinCollector::currentColor("HangQing_HS_FontColor_RMHYName"));
        EXPECT_EQ(footerOf(*box)->deleteShare()->titleColorForState(ui::ControlStateNormal),
                  UQ_SkinCollector::currentColor("FSKLine_ZhiBiaoColor_Nor"));
    }
}

TEST_F(ShareBoxTest, AConfiguredHookPointReportsEachChoice) {
    platform::MethodHooks::shared()->addAfterBlock(
        "NUV_ShareBox", "collectionView:didSelectItemAtIndexPath:", [this](Object&) { ++hooked; });
    auto box = showPanel();
    ASSERT_TRUE(drive::tap(*cellAt(*box, 1)));
    EXPECT_EQ(hooked, 1);
    EXPECT_EQ(chosen, std::vector<int64_t>{3});
}

TEST_F(ShareBoxTest, SnapshotDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhone5()}) {
        ui::Screen::main().setProfile(profile);
        window->setFrame(ui::Screen::main().bounds());
        const double W = ui::Screen::main().bounds().size.width, H = ui::Screen::main().bounds().size.height;
        for (const std::string style : {"DAY", "NIGHT"}) {
            SCOPED_TRACE(style + " " + std::to_string(int(W)));
            UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
            NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
            const auto back = *UQ_SkinCollector::currentColor("HangQing_BackColor_ListTable");
            window->setBackgroundColor(back);
            auto box = showPanel();
            auto shot = ui::snapshotImage(*window, 2);
            ASSERT_TRUE(shot);
            SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style + "-" + std::to_string(int(W))));
            // The dimmed area: black at 0.6 over the screen behind.
            const auto dimmed = Color::rgba(back.red * 0.4, back.green * 0.4, back.blue * 0.4);
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 10, 10), dimmed, 0.03));
            const double top = H - std::max(0.28 * H, 100 + W / 4);
            const auto sheet = *UQ_SkinCollector::currentColor("HangQing_Color_CollectionBackground");
            EXPECT_TRUE(testsupport::near(testsupport::at(*shot, W - 5, top + 60), sheet, 0.03));
            // The header's dashes and text in 939393.
            EXPECT_GT(testsupport::count(*shot, Rect{0, top, W, 50}, testsupport::hex(0x939393), 0.08), 20);
            // The WeChat icon's green at the first item's centre top, below the header.
            EXPECT_TRUE(
                testsupport::near(testsupport::at(*shot, 20 + W / 8, top + 50 + 3), testsupport::hex(0x2DC100), 0.08));
            box->removeFromSuperview();
        }
    }
}

namespace {
struct ActivityListener : NUV_BaseActivityDelegate {
    bool answers = true;
    std::vector<::NUV_BaseActivity*> heard;
    bool respondsToNUV_BaseActivity() const override { return answers; }
    void NUV_BaseActivity(::NUV_BaseActivity& activity) override { heard.push_back(&activity); }
};
} // namespace

TEST(BaseActivity, AShareSheetEntryWithItsOwnTitleAndIconTellsItsDelegate) {
    auto icon = Image::withColor(Color::rgba(0.2, 0.7, 0.2), {30, 30}, 2);
    auto activity = NUV_BaseActivity::FactorybuttonName("微信", icon->pngData().value_or(Data{}));
    EXPECT_EQ(NUV_BaseActivity::activityCategory(), 1);
    EXPECT_EQ(activity->activityTitle(), "微信");
    ASSERT_TRUE(activity->activityImage());
    EXPECT_EQ(activity->activityImage()->pixelWidth(), 60);
    EXPECT_NE(activity->activityType()->find("NUV_BaseActivity"), std::string::npos);
    EXPECT_TRUE(activity->canPerformWithActivityItems({}));
    EXPECT_FALSE(activity->activityViewController());

    auto listener = std::make_shared<ActivityListener>();
    activity->delegate = listener;
    activity->performActivity();
    EXPECT_EQ(listener->heard, std::vector<NUV_BaseActivity*>{activity.get()});
    listener->answers = false;
    activity->performActivity();
    EXPECT_EQ(listener->heard.size(), 1u);
    listener.reset();
    activity->performActivity();
}
