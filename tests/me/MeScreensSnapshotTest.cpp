// What a person sees of the footprint and the branch screens, day and night, on the 375-point screens with and
// without the notch: PNGs for a look by eye, decided by sampled pixels (a section header's ground, the rows' and the
// branch card's ground, their texts standing out).
#include "MeScreensFixture.h"
#include "me/TavBranchInfoViewController.h"
#include "me/TavFootPrintCell.h"
#include "me/TavMyFootPrintViewController.h"
#include "me/TavMyFootSectionHeaderView.h"
#include "me/history/NUV_HistoryStockDataStroe.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/HTTPClient.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/TableView.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::IndexPath;
using platform::Rect;

namespace {

// Renders the footprint and the branch screens once per screen profile and skin, writes each
// picture out and then judges it by its pixels. Each round switches the skin, drops the old
// navigation, pushes a new screen, fits the window to the profile and takes the picture before
// anything is sampled. Views are located in window points through inWindow, and the pixel helpers
// turn those points into image pixels with the snapshot's scale. Grounds are checked by the share
// of matching pixels, texts by the number of pixels that contrast with their ground.
class MeScreensSnapshotTest : public metest::MeScreensFixture {
protected:
    // Laid out with the fonts they are drawn with, so wrapped texts get the lines they need.
    platform::ScopedTextMeasurer fonts{platform::TextMeasurer::makePango()};

    // Runs the loop once first so that pending layout reaches the picture. The PNG is written
    // before the caller samples it, so a picture to look at remains even when a pixel check fails.
    // A failed snapshot comes back as null, which callers must assert on before dereferencing.
    std::shared_ptr<platform::Image> shoot(const std::string& variant) {
        platform::RunLoop::main().runOnce();
        auto image = ui::snapshotImage(*window, testsupport::shotScale());
        if (image) testsupport::writeSnapshotPNG(*image, variant);
        return image;
    }
    // The share of the rectangle's pixels in the colour.
    static double share(const platform::Image& image, const Rect& r, const platform::Color& color, double scale) {
        // The rectangle's area in image pixels: 50 x 20 points at scale 2 make 4000, so a share
        // above 0.95 needs more than 3800 matches. An empty rectangle yields 0 and fails the
        // caller's check instead of dividing by zero.
        const double all = r.size.width * r.size.height * scale * scale;
        return all > 0 ? testsupport::count(image, r, color, 0.03, scale) / all : 0;
    }
    // Whether some pixels of the label's rectangle stand out from the ground (its text is drawn and readable).
    static bool textDrawn(const platform::Image& image, const Rect& r, const platform::Color& ground, double scale) {
        int far = 0;
        // The edges go from points to pixels and are cut to whole numbers: 10.5 points at scale 2
        // start at row 21. The far edges are excluded, and nothing is clipped to the picture, so
        // the label has to be on screen.
        for (int y = int(r.minY() * scale); y < int(r.maxY() * scale); ++y)
            for (int x = int(r.minX() * scale); x < int(r.maxX() * scale); ++x)
                if (testsupport::contrastRatio(image.pixel(x, y), ground) > 3) ++far;
        // A ground pixel has contrast 1 against itself, so an empty label counts 0. Asking for
        // more than 20 pixels keeps a few stray ones from passing as text.
        return far > 20;
    }
    // The names go into the PNG names and the failure traces, so they must differ from each other.
    static std::vector<std::pair<const char*, ui::ScreenProfile>> screens() {
        return {{"375x667", ui::ScreenProfiles::iPhone8()}, {"375x812", ui::ScreenProfiles::iPhoneX()}};
    }
};

TEST_F(MeScreensSnapshotTest, FootprintsDayAndNight) {
    // No time is passed to addHistoryStock, so the clock has to stand at the moment of the visit
    // before the stock is added.
    auto visit = [this](int day, int hour, int minute, const char* code, int64_t market, const char* name) {
        clock().setLocal(2024, 3, day, hour, minute, 7);
        NUV_HistoryStockDataStroe::addHistoryStock(std::string(code), market, std::string(name), 1);
    };
    // Visits on three separate days, added in order of time, so the list has more than one section
    // and the clock never goes back.
    visit(5, 11, 20, "600036", 2, "招商银行");
    visit(7, 9, 45, "000001", 1, "平安银行");
    visit(7, 14, 3, "600519", 2, "贵州茅台");
    visit(8, 9, 31, "300750", 1, "宁德时代");
    visit(8, 9, 40, "601318", 2, "中国平安");
    visit(8, 9, 50, "000858", 1, "五粮液");
    // Ten minutes after the last visit, still on 8 March. This makes 8 March today and 7 March
    // yesterday, which the header check below relies on.
    clock().setLocal(2024, 3, 8, 10, 0, 0);
    for (const auto& [name, profile] : screens()) {
        ui::ScopedScreenProfile scoped(profile);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string(name) + "-" + skin;
            SCOPED_TRACE(variant);
            switchSkin(skin);
            // push builds a navigation controller when there is none. Without this reset the new
            // screen would go on top of the one from the previous round.
            navigation.reset();
            auto screen = push(TavMyFootPrintViewController::create());
            // The window takes the bounds of the profile in force, and the loop runs again so the
            // screen is laid out at that size before the picture.
            window->setFrame(ui::Screen::main().bounds());
            platform::RunLoop::main().runOnce();
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            const double scale = testsupport::shotScale();
            // Section 0 holds today's visits, so section 1 is the 7 March one, with two visits. A
            // null here, from a missing header or one of another type, stops the test at the
            // assertion.
            auto header =
                std::dynamic_pointer_cast<TavMyFootSectionHeaderView>(screen->tableView()->headerViewForSection(1));
            ASSERT_TRUE(header);
            EXPECT_EQ(header->titleStr(), "昨天");
            // Looked up after switchSkin, so the expected ground belongs to the skin being drawn.
            const auto ground = *NUV_Skin::color("General_View_BG_Color");
            const Rect h = inWindow(*header);
            // A strip near the header's right end, from 60 to 10 points before the edge and 2
            // points in from top and bottom. It must stay free of text to reach 95 percent.
            EXPECT_GT(share(*image, Rect(h.maxX() - 60, h.minY() + 2, 50, h.size.height - 4), ground, scale), 0.95);
            EXPECT_TRUE(textDrawn(*image, inWindow(*header->dateLabel), ground, scale));
            auto cell = std::dynamic_pointer_cast<TavFootPrintCell>(
                screen->tableView()->cellForRowAtIndexPath(IndexPath::forRow(0, 1)));
            ASSERT_TRUE(cell);
            const auto rowGround = *NUV_Skin::color("Me_Color_Cell_Table");
            const Rect row = inWindow(*cell);
            // A 40 x 10 patch at the row's middle, 4 points below its top edge, where neither the
            // title nor the time may reach.
            EXPECT_GT(share(*image, Rect(row.midX() - 20, row.minY() + 4, 40, 10), rowGround, scale), 0.95);
            EXPECT_TRUE(textDrawn(*image, inWindow(*cell->titleLabel), rowGround, scale));
            EXPECT_TRUE(textDrawn(*image, inWindow(*cell->timeLabel), rowGround, scale));
        }
    }
}

TEST_F(MeScreensSnapshotTest, TheBranchDayAndNight) {
    // Set before any screen is created, so each round's branch screen starts from the same user
    // info.
    NUV_SettingManager::shareInstance()->h5UserInfoDic = {{"yybdm", "001"}};
    for (const auto& [name, profile] : screens()) {
        ui::ScopedScreenProfile scoped(profile);
        for (const std::string skin : {"DAY", "NIGHT"}) {
            const std::string variant = std::string(name) + "-" + skin;
            SCOPED_TRACE(variant);
            switchSkin(skin);
            navigation.reset();
            auto screen = push(TavBranchInfoViewController::create());
            window->setFrame(ui::Screen::main().bounds());
            auto task = screen->branchTask();
            // A missing task never satisfies the condition, so it fails the wait instead of being
            // dereferenced.
            ASSERT_TRUE(waitOnClock([&] { return task && task->state() == platform::HTTPTask::State::Completed; }));
            // A completed task says that the request ended, not what came back. The text proves
            // that the answer has reached the labels before the picture is taken.
            ASSERT_EQ(screen->branchNameLabel->text(), "开户网点：开发营业部");
            auto image = shoot(variant);
            ASSERT_TRUE(image);
            const double scale = testsupport::shotScale();
            const auto card = *NUV_Skin::color("Me_Color_Cell_Table");
            const Rect c = inWindow(*screen->branchBgView);
            // A strip 10 points wide, from 12 to 2 points before the card's right edge, beyond the
            // ends of the texts.
            EXPECT_GT(share(*image, Rect(c.maxX() - 12, c.minY() + 2, 10, c.size.height - 4), card, scale), 0.95);
            for (const auto& label :
                 {screen->branchNameLabel, screen->openTimeLabel, screen->telePhoneLabel, screen->addressLabel})
                EXPECT_TRUE(textDrawn(*image, inWindow(*label), card, scale)) << label->text();
            // These two labels stand on the page and not on the card, so they are measured against
            // the page's ground.
            const auto ground = *NUV_Skin::color("General_View_BG_Color");
            EXPECT_TRUE(textDrawn(*image, inWindow(*screen->titleLabel1), ground, scale));
            EXPECT_TRUE(textDrawn(*image, inWindow(*screen->companyInfoLabel), ground, scale));
        }
    }
}

} // namespace
