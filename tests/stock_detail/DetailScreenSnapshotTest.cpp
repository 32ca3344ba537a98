/*
 * Renders the stock detail page to images and compares sampled pixels with the colours the active
 * skin gives for named keys. Twelve variants come from two screen profiles, two skins and three
 * kinds of page; each opens its own page and pops it at the end. Profile and skin are set before
 * the page is opened, and the clock and run loop are moved on before the picture is taken. Sample
 * points are mostly worked out from live view frames, so they move with the layout.
 */
#include "stock_detail/DetailScreenFixture.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_KLineView.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_SegmentedControlView.h"

namespace detailtest {
namespace {

using platform::Color;
namespace ui = platform::ui;

class DetailScreenSnapshot : public DetailScreenFixture {
protected:
    // The key is looked up at the moment of the call, so the answer follows the last style() call,
    // and the key has to exist in that skin because the result is dereferenced.
    static Color skin(const std::string& key) { return *UQ_SkinCollector::currentColor(key); }
    // The skin is held in two places, by name and by number, and both have to change together.
    void style(const std::string& name) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(name);
        NUV_Skin::setSkinType(name == "DAY" ? 0 : 1);
    }
};

// An ordinary stock in time-sharing with five levels and in day K-line, and an index, on both screens in both
// skins: written for a look, decided by sampled pixels.
TEST_F(DetailScreenSnapshot, TheScreenByKindOnBothScreensInBothSkins) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    enum class Kind { TimeSharing, DayKLine, Index };
    struct Case {
        Kind kind;
        const char* name;
    } const kinds[] = {{Kind::TimeSharing, "fs"}, {Kind::DayKLine, "kline"}, {Kind::Index, "index"}};
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneX()}) {
        ui::ScopedScreenProfile scoped(profile);
        for (const std::string skinName : {"DAY", "NIGHT"}) {
            style(skinName);
            for (const Case& c : kinds) {
                // Labels both the trace and the image, for example 812-kline-NIGHT.
                const std::string variant = std::to_string(int(profile.height)) + "-" + c.name + "-" + skinName;
                SCOPED_TRACE(variant);
                list.reset();
                // The checks below expect item 0 to be selected unless the variant is the day
                // K-line, so the shared index goes back to 0 before each page opens.
                NUV_SupportFunManager::shareInstance()->nFSKLineSegSelectIndex = 0;
                const bool index = c.kind == Kind::Index;
                auto detail = index ? open(record("999999", 2, 16, "上证指数")) : open(record("600000", 2, 1));
                if (c.kind == Kind::DayKLine) {
                    detail->fsKLineSegment_->setSegmentControlSelectIndex(1);
                    ASSERT_TRUE(advanceAndWaitForReplies());
                }
                clock().advance(1);
                platform::RunLoop::main().runOnce();
                auto shot = ui::snapshotImage(*window, 2);
                ASSERT_TRUE(shot);
                SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, variant));
                // Turns positions inside the page into window positions: status bar plus
                // navigation bar, 44 + 44 on the taller screen and 20 + 44 on the other.
                const double top = profile.height == 812 ? 88 : 64;
                // The period bar: the selected item in its own background, the next one in the other.
                const platform::Rect bar = detail->fsKLineSegment_->frame();
                // With a bar 375 wide an item takes 75, so the two background samples fall at x
                // 7.5 and 82.5 for time-sharing, and at 82.5 and 157.5 for the day K-line.
                const double item = bar.size.width / 5, selected = c.kind == Kind::DayKLine ? 1 : 0;
                auto expectColor = [&](double x, double y, const std::string& key) {
                    const Color seen = testsupport::at(*shot, x, y), wanted = skin(key);
                    EXPECT_TRUE(testsupport::near(seen, wanted, 0.03))
                        << key << " at " << x << "," << y << ": " << seen.red << " " << seen.green << " " << seen.blue
                        << " for " << wanted.red << " " << wanted.green << " " << wanted.blue;
                };
                // Both items on the bar's background; the selected one marked in the selected title colour.
                expectColor(bar.origin.x + (selected + 0.1) * item, top + bar.origin.y + 4,
                            "FSKLine_Color_AreaSegmentBg_Nor");
                expectColor(bar.origin.x + (selected + 1.1) * item, top + bar.origin.y + 4,
                            "FSKLine_Color_AreaSegmentBg_Nor");
                const platform::Rect selectedItem{bar.origin.x + selected * item, top + bar.origin.y, item, 38};
                const platform::Rect nextItem{bar.origin.x + (selected + 1) * item, top + bar.origin.y, item, 38};
                // Glyph edges blend into the background, so the title colour is counted over the
                // whole item with a tolerance instead of being sampled at one point.
                EXPECT_GT(testsupport::count(*shot, selectedItem, skin("FSKLine_Color_AreaSegmentFontSel"), 0.05), 40);
                EXPECT_EQ(testsupport::count(*shot, nextItem, skin("FSKLine_Color_AreaSegmentFontSel"), 0.05), 0);
                if (index) {
                    // The index's constituents follow the chart, their bar on its own background.
                    ASSERT_FALSE(detail->cfgDataArr_.empty());
                    const platform::Rect cfgBar = detail->chengfenguSegment_->frame();
                    expectColor(cfgBar.origin.x + 0.1 * cfgBar.size.width / 3, top + cfgBar.origin.y + 4,
                                "FSKLine_Color_AreaSegmentBg_Nor");
                } else {
                    // Below the chart, the information block's tab bar: its third tab, not selected.
                    const double below = top + detail->fsVerticalView_->frame().origin.y +
                                         detail->fsVerticalView_->frame().size.height + 30;
                    expectColor(180, below, "FSKLine_Color_AreaSegmentBg_Nor");
                }
                navigation->popToRootViewControllerAnimated(false);
            }
        }
    }
}

} // namespace
} // namespace detailtest
