#include "widgets/NUV_FontSwitch.h"
#include "widgets/NUV_Switch.h"
#include "widgets/NUV_Switch_Push.h"

#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/ui/Snapshot.h"
#include "platform/ui/Window.h"
#include "skin/NUV_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/SnapshotOutput.h"
#include "support/SourcePaths.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Rect;
namespace ui = platform::ui;

using testsupport::at;
using testsupport::count;
using testsupport::hex;
using testsupport::near;

namespace {

Color rgb(int r, int g, int b) { return Color::rgba(r / 255.0, g / 255.0, b / 255.0); }

} // namespace

// Off in the top row, on in the bottom row: the plain switch, the push switch and the font switch.
TEST(SwitchSnapshot, ThreeSwitchesInBothStatesInTheDayAndTheNightStyle) {
    platform::ScopedTextMeasurer pango(platform::TextMeasurer::makePango());
    platform::TestClock clock;
    platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
    auto skin = UQ_SkinSupport::sharedSupport();
    skin->skinSupportInitConfig();

    struct Style {
        const char* name;
        int type;
        Color background;
    };
    for (const Style& s : {Style{"DAY", 0, hex(0xF5F6F8)}, Style{"NIGHT", 1, hex(0x111318)}}) {
        SCOPED_TRACE(s.name);
        skin->uq_setSkinStyle(s.name);
        NUV_Skin::setSkinType(s.type);
        const Color pill = *NUV_Skin::color("NavigationBar_Color_SwithBackground");
        auto window = ui::Window::create();
        UQ_Skin::setUq_backgroundColorCollector(*window,
                                                UQ_SkinCollector::colorCollector("Base_Normal_Background_Color"));
        window->makeKeyAndVisible();

        for (bool on : {false, true}) {
            const double y = on ? 160 : 100;
            auto plain = NUV_Switch::create(Rect{40, y, 51, 28});
            plain->setOn(on);
            auto push = NUV_Switch_Push::create(Rect{140, y, 51, 28});
            push->setOn(on);
            auto font = NUV_FontSwitch::create(Rect{240, y - 1.5, 83, 31});
            font->setTintColor(Color::whiteColor());
            font->setBackColor(pill);
            font->setStr("A");
            font->setLeftFontSize(13);
            font->setRightFontSize(17);
            font->setBNeedCorner(true);
            font->setBOn(!on);
            for (const auto& v : std::initializer_list<std::shared_ptr<ui::View>>{plain, push, font})
                window->addSubview(v);
        }

        auto shot = ui::snapshotImage(*window, 2);
        ASSERT_TRUE(shot);
        SCOPED_TRACE(testsupport::writeSnapshotPNG(*shot, s.name));
        EXPECT_TRUE(near(at(*shot, 10, 10), s.background));

        // The plain switch: a white track right of the thumb when off; the blue track left of it when on.
        EXPECT_TRUE(near(at(*shot, 40 + 44, 100 + 14), Color::whiteColor()));
        EXPECT_TRUE(near(at(*shot, 40 + 7, 160 + 14), rgb(19, 121, 208)));
        // The thumb is white in both rows.
        EXPECT_TRUE(near(at(*shot, 40 + 15, 100 + 6), Color::whiteColor()));
        EXPECT_TRUE(near(at(*shot, 40 + 36, 160 + 6), Color::whiteColor()));

        // The push switch: a grey track with grey "OFF", a blue track with blue "ON".
        EXPECT_TRUE(near(at(*shot, 140 + 44, 100 + 14), rgb(117, 117, 117)));
        EXPECT_TRUE(near(at(*shot, 140 + 7, 160 + 14), rgb(0, 112, 204)));
        EXPECT_GT(count(*shot, {140 + 3, 100 + 3, 24, 22}, rgb(117, 117, 117), 0.08), 10);
        EXPECT_GT(count(*shot, {140 + 24, 160 + 3, 24, 22}, rgb(0, 112, 204), 0.08), 10);

        // The font switch: the white block on the left in the top row, on the right below; the rest in the pill
        // colour, with the selected "A" in the pill colour on the block.
        EXPECT_TRUE(near(at(*shot, 240 + 8, 100 + 4), Color::whiteColor()));
        EXPECT_TRUE(near(at(*shot, 240 + 75, 100 + 4), pill));
        EXPECT_TRUE(near(at(*shot, 240 + 8, 160 + 4), pill));
        EXPECT_TRUE(near(at(*shot, 240 + 75, 160 + 4), Color::whiteColor()));
        EXPECT_GT(count(*shot, {240 + 10, 100, 25, 27}, pill, 0.08), 5);
        window->setHidden(true);
    }
}
