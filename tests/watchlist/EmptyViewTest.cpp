// The empty watch-list's placeholder: picture, text and add button placed by the screen width on every width, and
// what follows a style switch.

#include "watchlist/UQ_ZiXuanEmptyView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"
#include "support/Pixels.h"
#include "support/WidgetFixture.h"

#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Rect;

namespace {
using EmptyView = testsupport::WidgetFixture;

void expectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), 0.001);
    EXPECT_NEAR(actual.minY(), expected.minY(), 0.001);
    EXPECT_NEAR(actual.size.width, expected.size.width, 0.001);
    EXPECT_NEAR(actual.size.height, expected.size.height, 0.001);
}
} // namespace

TEST_F(EmptyView, PictureTextAndButtonScaleWithTheScreenWidth) {
    struct Case {
        ui::ScreenProfile profile;
        double top, side, textGap, buttonGap;
    };
    const Case cases[] = {{ui::ScreenProfiles::iPhone5(), 66, 100, 5, 16},
                          {ui::ScreenProfiles::iPhone8(), 78, 118, 7, 19},
                          {ui::ScreenProfiles::iPhonePlus(), 86, 130, 7, 20}};
    for (const Case& c : cases) {
        ui::ScopedScreenProfile profile(c.profile);
        const double W = c.profile.width;
        SCOPED_TRACE(W);
        auto view = UQ_ZiXuanEmptyView::create(Rect{0, 0, W, 500});
        window->addSubview(view);
        window->layoutIfNeeded();
        EXPECT_FALSE(view->backgroundColor());
        expectRect(view->topImage()->frame(), {(W - c.side) / 2, c.top, c.side, c.side});
        EXPECT_TRUE(view->topImage()->image());

        EXPECT_EQ(view->contentLb()->text(), "暂无自选股哦~");
        const platform::Size text = view->contentLb()->sizeThatFits({});
        EXPECT_GT(text.width, 0);
        expectRect(view->contentLb()->frame(),
                   {(W - text.width) / 2, c.top + c.side + c.textGap, text.width, text.height});

        const auto image = view->addButton()->imageForState(ui::ControlStateNormal);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), (platform::Size{120, 36}));
        expectRect(view->addButton()->frame(),
                   {(W - 120) / 2, view->contentLb()->frame().maxY() + c.buttonGap, 120, 36});
        view->removeFromSuperview();
    }
}

TEST_F(EmptyView, AStyleSwitchChangesPictureAndTextColourButNotTheButton) {
    auto view = UQ_ZiXuanEmptyView::create(Rect{0, 0, 375, 500});
    window->addSubview(view);
    const auto dayPicture = view->topImage()->image();
    const auto button = view->addButton()->imageForState(ui::ControlStateNormal);
    EXPECT_TRUE(testsupport::near(view->contentLb()->textColor(), testsupport::hex(0x80868F)));

    UQ_SkinSupport::sharedSupport()->uq_setSkinStyle("NIGHT");
    // The night picture's ring, not the day one's.
    const auto night =
        UQ_SkinCollector::skinCollectorWithCollectorKey("hangqing_zixuan_empty_top")->uq_imageForSkinStyle("NIGHT");
    ASSERT_TRUE(night && view->topImage()->image());
    EXPECT_EQ(view->topImage()->image()->pixel(30, 120), night->pixel(30, 120));
    EXPECT_NE(view->topImage()->image()->pixel(30, 120), dayPicture->pixel(30, 120));
    EXPECT_TRUE(testsupport::near(view->contentLb()->textColor(), testsupport::hex(0x6B717C)));
    EXPECT_EQ(view->addButton()->imageForState(ui::ControlStateNormal), button);
}
