/*
 * Renders the landscape chart screen in four states, on two screen profiles and in two skins, and
 * checks a few pixels of every picture together with the view state behind it. A round takes a
 * reply fetched under the current skin, presents a screen with it, brings the screen into its
 * mode, takes the picture and then leaves the screen again. The skin and the screen profile are
 * global state, so they are set before the replies are fetched and the screen is built.
 */
#include "LandscapeChartFixture.h"

#include "charts/NUV_BuySellFiveRangeView.h"
#include "charts/NUV_FSView.h"
#include "charts/NUV_FenBiView.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/UQ_SkinCollector.h"
#include "stock_detail/NUV_FSHorTopLabelView.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "widgets/NUV_OptionControl.h"
#include "widgets/NUV_SegmentedControlView.h"

using namespace landscapetest;
using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

namespace {

class LandscapeChartSnapshotTest : public LandscapeChartFixture {
protected:
    // The result is dereferenced unchecked, so the key has to name a colour the current skin
    // knows.
    static Color skin(const std::string& key) { return *UQ_SkinCollector::currentColor(key); }
    // The skin is held in two places, a style name and a number (0 for DAY, 1 for any other name).
    // Both are set together, or views reading one would disagree with views reading the other.
    void style(const std::string& name) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(name);
        NUV_Skin::setSkinType(name == "DAY" ? 0 : 1);
    }
};

enum class Mode { FiveLevel, Ticks, KLine, KLineCross };

} // namespace

TEST_F(LandscapeChartSnapshotTest, TheScreenInEachModeOnBothScreensInBothSkins) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    struct Case {
        Mode mode;
        const char* name;
    };
    const Case modes[] = {
        {Mode::FiveLevel, "five"}, {Mode::Ticks, "ticks"}, {Mode::KLine, "kline"}, {Mode::KLineCross, "cross"}};
    for (const auto& profile : {ui::ScreenProfiles::iPhone8(), ui::ScreenProfiles::iPhoneX()}) {
        ui::ScopedScreenProfile scoped(profile);
        for (const std::string skinName : {"DAY", "NIGHT"}) {
            style(skinName);
            auto fsReply = fetch(2, "600000");
            auto dayBars = fetch(2, "600000", 513, 150);
            for (const auto& c : modes) {
                // Gives names such as 812-cross-NIGHT, distinct per round, so that no picture
                // overwrites another.
                const std::string variant = std::to_string(int(profile.height)) + "-" + c.name + "-" + skinName;
                SCOPED_TRACE(variant);
                const bool kLine = c.mode == Mode::KLine || c.mode == Mode::KLineCross;
                auto screen = present(kLine ? dayBars : fsReply, kLine ? 1 : 0);
                settle();
                // Declared outside the branch so that the finger is still down while the picture
                // is taken.
                std::unique_ptr<ui::drive::HoldingFinger> finger;
                // The five-level panel is on top from the start, so FiveLevel needs no action and
                // Ticks needs one click.
                if (c.mode == Mode::Ticks) screen->clickBuySellFiveRangeView();
                if (c.mode == Mode::KLineCross) {
                    finger = press(*screen->KLineView_, {300, 120});
                    finger->hold(clock(), 0.6);
                }
                platform::RunLoop::main().runOnce();
                auto shot = ui::snapshotImage(*window, 2);
                ASSERT_TRUE(shot);
                SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, variant));
                // In landscape the notch of the 812-point screen takes 44 points at the left,
                // which shifts the content by that much.
                const double left = profile.height == 812 ? 44 : 0;
                // The header's background and the period bar's selected segment.
                EXPECT_TRUE(testsupport::near(testsupport::at(*shot, left + 400, 3),
                                              skin("FSKLine_FontColor_TopViewBackgroundColor"), 0.05));
                // The selected period's segment in its own background, the next one in the other.
                const Rect bar = screen->fsKLineHorSegment_->frame();
                // The bar has eight equal segments. Sampling at 0.15 of a segment keeps clear of
                // the centred title: with a bar 400 wide a segment is 50, so for K-line the
                // samples lie 57.5 and 107.5 from the bar's left edge.
                const double segment = bar.size.width / 8, selected = kLine ? 1 : 0;
                EXPECT_TRUE(testsupport::near(
                    testsupport::at(*shot, left + bar.origin.x + (selected + 0.15) * segment, bar.origin.y + 6),
                    skin("FSKLine_Color_AreaSegmentBg_Sel"), 0.05));
                EXPECT_TRUE(testsupport::near(
                    testsupport::at(*shot, left + bar.origin.x + (selected + 1.15) * segment, bar.origin.y + 6),
                    skin("FSKLine_Color_AreaSegmentBg_Nor"), 0.05));
                // The last subview is drawn on top, so it is the panel the user sees.
                if (c.mode == Mode::FiveLevel) {
                    EXPECT_EQ(screen->fsHorizontalView_->subviews().back(), screen->buySellFiveView_);
                }
                if (c.mode == Mode::Ticks) {
                    EXPECT_EQ(screen->fsHorizontalView_->subviews().back(), screen->fenBiView_);
                }
                if (kLine) {
                    EXPECT_EQ(screen->optionControl_->hidden(), c.mode == Mode::KLineCross);
                    EXPECT_EQ(screen->bTouching_, c.mode == Mode::KLineCross);
                }
                // The finger goes up while the screen it presses is still there.
                if (finger) finger->lift();
                screen->changeToVerticalView();
                window->setHidden(true);
            }
        }
    }
}
