#include "account/NUV_ShareBox.h"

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
    std::shared_ptr<ui::Label> titleOf(const ui::View& item) {
        for (const auto& sub : item.subviews())
            if (auto label = std::dynamic_pointer_cast<ui::Label>(sub)) return label;
        return nullptr;
    }

    TestClock clock;
    std::vector<int64_t> chosen;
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
        ASSERT_EQ(box->itemViews().size(), 2u);
        EXPECT_EQ(titleOf(*box->itemViews()[index])->text(), box->shareTypeArray()[index].title);

        ASSERT_TRUE(drive::tap(*box->itemViews()[index]));
        EXPECT_EQ(chosen, std::vector<int64_t>{type});
        settle();
        EXPECT_EQ(box->superview(), nullptr);
    }
}

TEST_F(ShareBoxTest, TheDimmedAreaAndTheCancelButtonCloseItWithoutAChoice) {
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way);
        auto box = showPanel();
        ASSERT_TRUE(drive::tap(way == 0 ? *box->masView() : *box->cancelButton()));
        settle();
        EXPECT_EQ(box->superview(), nullptr);
        EXPECT_TRUE(chosen.empty());
    }
}

TEST_F(ShareBoxTest, WithoutABlockAChoiceLeavesThePanelUp) {
    auto box = NUV_ShareBox::shareBox();
    box->showWithShareBlock(nullptr);
    settle();
    ASSERT_TRUE(drive::tap(*box->itemViews()[0]));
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
    const auto screen = ui::Screen::main().bounds();
    const double W = screen.size.width, H = screen.size.height;
    auto box = showPanel();
    EXPECT_EQ(box->sheetView()->frame(), (Rect{0, H - 0.28 * H, W, 0.28 * H}));
    EXPECT_EQ(box->masView()->frame(), (Rect{0, 0, W, H - 0.28 * H}));
    EXPECT_EQ(box->itemViews()[0]->frame(), (Rect{20, 50, W / 4, W / 4}));
    EXPECT_EQ(box->itemViews()[1]->frame(), (Rect{20 + W / 4 + 10, 50, W / 4, W / 4}));
    EXPECT_DOUBLE_EQ(box->cancelButton()->frame().maxY(), 0.28 * H);
    EXPECT_DOUBLE_EQ(box->cancelButton()->frame().size.height, 50);
}

TEST_F(ShareBoxTest, SnapshotDayAndNight) {
    ScopedTextMeasurer pango(TextMeasurer::makePango());
    for (const std::string style : {"DAY", "NIGHT"}) {
        SCOPED_TRACE(style);
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        NUV_Skin::setSkinType(style == "DAY" ? 0 : 1);
        window->setBackgroundColor(UQ_SkinCollector::currentColor("HangQing_BackColor_ListTable"));
        auto box = showPanel();
        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, style));
        const double H = ui::Screen::main().bounds().size.height;
        const auto sheet = *UQ_SkinCollector::currentColor("HangQing_Color_CollectionBackground");
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 5, H - 10), sheet, 0.03));
        // The WeChat icon's green at the first item's centre top, below the header.
        const double side = ui::Screen::main().bounds().size.width / 4;
        EXPECT_TRUE(testsupport::near(testsupport::at(*shot, 20 + side / 2, H - 0.28 * H + 50 + 3),
                                      testsupport::hex(0x2DC100), 0.08));
        box->removeFromSuperview();
    }
}
