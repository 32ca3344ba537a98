/*
 * Checks the font lookup and its size correction, then the helpers that build labels, buttons and
 * image views or change layers, subviews and frames. The helpers are called directly and the
 * resulting properties read back, so neither a window nor a clock takes part. The font tests steer
 * their results through shared platform::Device state, which is set before the helper is called.
 * Several button and border helpers treat a missing argument as "keep what is there"; a missing
 * button title is the exception and clears the old one.
 */
#include "platform/core/Device.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "widgets/UIButton+NUV_Category.h"
#include "widgets/UIFont+NUV_FontHandle.h"
#include "widgets/UIImageView+NUV_Category.h"
#include "widgets/UILabel+NUV_Category.h"
#include "widgets/UIView+Frame.h"
#include "widgets/UIView+NUV_Category.h"
#include "widgets/UIView+NUV_FrameHelper.h"

#include <gtest/gtest.h>

using platform::Color;
using platform::Font;
using platform::Rect;
namespace ui = platform::ui;

// The lookup yields a usable font either way: a name that matches no face, or no name at all,
// falls back to the system font at the requested size, so 13 and 11 survive the fallback. The
// known name shows that the fallback is not taken for everything.
TEST(FontHelper, UnknownOrMissingNameGivesTheSystemFontOfTheSize) {
    EXPECT_EQ(NUV_FontHandle::nuv_fontWithName("NoSuchFace-Bold", 13), Font::systemFont(13));
    EXPECT_EQ(NUV_FontHandle::nuv_fontWithName(std::nullopt, 11), Font::systemFont(11));
    const Font medium = NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 15);
    EXPECT_EQ(medium.name(), "PingFangSC-Medium");
    EXPECT_EQ(medium.pointSize(), 15);
}

// On 8.4 the PingFang name is swapped for HelveticaNeue-Light, while Helvetica keeps its family.
// 10.0 is the telling value: compared as text, "10.0" sorts before "8.4" and would pass for the
// older system.
TEST(FontHelper, SystemVersionIsComparedAsNumbers) {
    platform::Device::setSystemVersion("8.4");
    EXPECT_EQ(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 15).name(), "HelveticaNeue-Light");
    EXPECT_EQ(NUV_FontHandle::nuv_fontWithName("Helvetica", 15).familyName(),
              Font::named("Helvetica", 15)->familyName());
    platform::Device::setSystemVersion("10.0");
    EXPECT_EQ(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", 15).name(), "PingFangSC-Medium");
}

// A missing name counts as not PingFang instead of failing, so an optional name can be passed
// straight in.
TEST(FontHelper, PingFangPrefixIsCaseSensitive) {
    EXPECT_TRUE(NUV_FontHandle::fontNamePingFang("PingFangSC-Light"));
    EXPECT_FALSE(NUV_FontHandle::fontNamePingFang("pingfangsc-light"));
    EXPECT_FALSE(NUV_FontHandle::fontNamePingFang(std::nullopt));
}

// From 16 points, PingFang loses 2 at widths 320 to 414, 3 at 562.5 (one and a half times 375) and
// 4 at 768. Helvetica stays at 16 even at 768, so the correction depends on the name as well as
// the width.
TEST(FontHelper, PingFangSizeCorrectionByScreenWidth) {
    struct Case {
        double width;
        const char* name;
        double expected;
    };
    for (const Case& c :
         {Case{320, "PingFangSC-Regular", 14}, Case{375, "PingFangSC-Regular", 14}, Case{414, "PingFangSC-Regular", 14},
          Case{562.5, "PingFangSC-Regular", 13}, Case{768, "PingFangSC-Regular", 12}, Case{768, "Helvetica", 16}}) {
        // PingFangFontSize takes no width and picks it up from the device, so the screen has to be
        // set before the call.
        platform::Device::setScreen({c.width, 1024, 2});
        EXPECT_EQ(NUV_FontHandle::PingFangFontSize(c.name, 16), c.expected) << c.width << " " << c.name;
    }
}

TEST(ViewFactories, LabelDefaults) {
    // A bare label supplies the expected font and text colour, so the checks hold whatever the
    // platform's defaults are.
    const auto plain = ui::Label::create();
    auto label = NUV_Category::nuv_createLable({1, 2, 100, 20}, "abc", platform::TextAlignment::Center, std::nullopt,
                                               std::nullopt, std::nullopt);
    EXPECT_EQ(label->frame(), Rect(1, 2, 100, 20));
    EXPECT_EQ(label->text(), "abc");
    EXPECT_EQ(label->font(), plain->font());
    EXPECT_EQ(label->textColor(), plain->textColor());
    EXPECT_EQ(label->backgroundColor(), Color::clearColor());
    EXPECT_TRUE(label->adjustsFontSizeToFitWidth());
    EXPECT_EQ(label->textAlignment(), platform::TextAlignment::Center);

    // Given values replace the defaults, and the trailing false turns off the shrink-to-fit that
    // applies when the argument is left out.
    auto fixed = NUV_Category::nuv_createLable({}, "x", platform::TextAlignment::Left, Font::systemFont(9),
                                               Color::redColor(), Color::whiteColor(), false);
    EXPECT_FALSE(fixed->adjustsFontSizeToFitWidth());
    EXPECT_EQ(fixed->font(), Font::systemFont(9));
    EXPECT_EQ(fixed->textColor(), Color::redColor());
    EXPECT_EQ(fixed->backgroundColor(), Color::whiteColor());
}

// A tap target without a base class: the button factory takes it as the delegate and the tap
// arrives in buttonAction. The -1 in lastTag means no tap has come in yet.
struct Receiver {
    int taps = 0;
    int lastTag = -1;
    void buttonAction(ui::Button& sender) {
        ++taps;
        lastTag = int(sender.tag());
    }
};

TEST(ViewFactories, ButtonsReactToTouchUpInsideOnTheirDelegate) {
    auto receiver = std::make_shared<Receiver>();
    auto button = NUV_Category::nuv_createButton(Rect{0, 0, 40, 20}, 7, std::optional<std::string>("Go"),
                                                 std::optional<Color>(Color::redColor()), std::nullopt, receiver);
    EXPECT_EQ(button->buttonType(), ui::ButtonType::Custom);
    EXPECT_EQ(button->titleForState(ui::ControlStateNormal), "Go");
    EXPECT_EQ(button->titleColorForState(ui::ControlStateNormal), Color::redColor());
    // Touch down must leave the count at 0; the action is bound to touch up inside, which brings
    // it to 1 and hands over the button with its tag 7.
    button->sendActionsForControlEvents(ui::ControlEventTouchDown);
    EXPECT_EQ(receiver->taps, 0);
    button->sendActionsForControlEvents(ui::ControlEventTouchUpInside);
    EXPECT_EQ(receiver->taps, 1);
    EXPECT_EQ(receiver->lastTag, 7);
}

TEST(ViewFactories, ButtonImagesTakeNamesAndImagesMixed) {
    auto button = NUV_Category::nuv_createButton(Rect{0, 0, 40, 20}, 1);
    auto selected = platform::Image::withColor(Color::redColor(), {4, 4});
    // The two slots resolve separately: the name that finds no image leaves the normal state
    // without one, and the selected state still gets its image object.
    NUV_Category::uq_button(button, std::string("no_such_image"), selected);
    EXPECT_EQ(button->backgroundImageForState(ui::ControlStateSelected), selected);
    EXPECT_EQ(button->backgroundImageForState(ui::ControlStateNormal), nullptr);
    // Nothing given changes nothing.
    NUV_Category::uq_button(button, std::monostate{}, std::monostate{});
    EXPECT_EQ(button->backgroundImageForState(ui::ControlStateSelected), selected);
    // A missing title clears; a missing colour keeps the one set.
    NUV_Category::uq_button(button, std::optional<std::string>("A"), Color::redColor(), std::nullopt);
    NUV_Category::uq_button(button, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_FALSE(button->titleForState(ui::ControlStateNormal));
    EXPECT_EQ(button->titleColorForState(ui::ControlStateNormal), Color::redColor());
}

TEST(ViewFactories, ImageViews) {
    auto image = platform::Image::withColor(Color::redColor(), {4, 4});
    EXPECT_EQ(NUV_Category::nuv_createImageViewWithFrame({0, 0, 4, 4}, image)->image(), image);
    // The typed empty optional stands for a missing image name and gives a view with no image.
    EXPECT_EQ(NUV_Category::nuv_createImageViewWithFrame({0, 0, 4, 4}, std::optional<std::string>())->image(), nullptr);
}

TEST(LayerHelpers, BorderWithoutColourChangesNothingAndReturnsTheView) {
    std::shared_ptr<ui::View> view = ui::View::create(Rect{0, 0, 50, 50});
    // Rounding the corners also turns on clipping and draws a 0.5-point border in the given
    // colour; the later checks start from that border.
    EXPECT_EQ(NUV_Category::nuv_setCornerRadius(6, Color::redColor(), view), view);
    EXPECT_TRUE(view->layer()->masksToBounds());
    EXPECT_EQ(view->layer()->cornerRadius(), 6);
    EXPECT_EQ(view->layer()->borderWidth(), 0.5);
    // Without a colour the width of 3 is dropped too, so the 0.5 and the red from the corner call
    // remain.
    EXPECT_EQ(NUV_Category::nuv_setBorderWidth(3, std::nullopt, view), view);
    EXPECT_EQ(view->layer()->borderWidth(), 0.5);
    EXPECT_EQ(view->layer()->borderColor(), Color::redColor());
    NUV_Category::nuv_setBorderWidth(2, Color::blueColor(), view);
    EXPECT_EQ(view->layer()->borderWidth(), 2);
}

TEST(LayerHelpers, RemoveAllSubviewsEmptiesTheList) {
    auto view = ui::View::create();
    // A removal loop that skipped neighbours while the list shrinks would leave some of the five
    // behind.
    for (int i = 0; i < 5; ++i) view->addSubview(ui::View::create());
    NUV_Category::uq_removeAllSubViewsToNil(*view);
    EXPECT_TRUE(view->subviews().empty());
}

TEST(FrameAccessors, SettersMoveWithoutResizing) {
    auto parent = ui::View::create(Rect{0, 0, 200, 100});
    auto view = ui::View::create(Rect{10, 20, 30, 40});
    parent->addSubview(view);
    // Moving an edge moves the origin: bottom 100 less height 40 gives y = 60, and right 50 less
    // width 30 gives x = 20.
    Frame::setBottom(*view, 100);
    NUV_FrameHelper::setRight(*view, 50);
    EXPECT_EQ(view->frame(), Rect(20, 60, 30, 40));
    NUV_FrameHelper::setX(*view, 1);
    NUV_FrameHelper::setY(*view, 2);
    EXPECT_EQ(Frame::left(*view), 1);
    EXPECT_EQ(Frame::top(*view), 2);
    // Only the width comes from the parent, which is why the view was added to one first; x stays
    // at 1.
    NUV_FrameHelper::fillWidth(*view);
    EXPECT_EQ(view->frame(), Rect(1, 2, 200, 40));
    // The size 5 x 6 is copied and the other view's origin (9, 9) is ignored.
    NUV_FrameHelper::sizeEqualToView(*view, *ui::View::create(Rect{9, 9, 5, 6}));
    EXPECT_EQ(view->frame(), Rect(1, 2, 5, 6));
    NUV_FrameHelper::fill(*view);
    EXPECT_EQ(view->frame(), Rect(0, 0, 200, 100));
}
