/*
 * Checks that properties bound to skin collectors show the day value at once and follow every
 * later style switch. A collector names a key or holds a dictionary; binding it to a view, layer
 * or bar item sets the property, and the switch resolves it again for each object still alive. Two
 * tables of cases cover the colour and image properties, and the remaining tests cover clearing,
 * animation, lifetime and changes made during a switch. The style is shared by the whole process,
 * so the fixture sets it up again before each test, and time moves through a test clock.
 */
#include "platform/core/Bundle.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarAppearance.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"
#include "skin/CALayer+UQ_Skin.h"
#include "skin/NSObject+UQ_Skin.h"
#include "skin/NUV_Skin.h"
#include "skin/UIBarItem+UQ_Skin.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UILabel+UQ_Skin.h"
#include "skin/UINavigationBar+UQ_Skin.h"
#include "skin/UISearchBar+UQ_Skin.h"
#include "skin/UISwitch+UQ_Skin.h"
#include "skin/UITabBar+UQ_Skin.h"
#include "skin/UITabBarItem+UQ_Skin.h"
#include "skin/UITableView+UQ_Skin.h"
#include "skin/UITextField+UQ_Skin.h"
#include "skin/UITextView+UQ_Skin.h"
#include "skin/UIToolbar+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSupport.h"

#include <gtest/gtest.h>

#include "support/SourcePaths.h"
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace platform::ui;
using platform::Color;
using platform::Image;
using platform::Object;

namespace {

// Splits 0xRRGGBB into channels from 0 to 1: 0x2B6DE5 becomes 43/255, 109/255 and 229/255. Alpha
// is left to the default of rgba.
Color hex(uint32_t rgb) {
    return Color::rgba(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }
std::shared_ptr<UQ_SkinCollector> imageKey(const std::string& key) {
    return UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeImage);
}

// The skin image of a style, as the resources hold it for a 2x screen.
std::shared_ptr<Image> skinImage(const std::string& style, const std::string& name) {
    // The folders are named in lower case, "day" and "night", while switchTo takes the styles in
    // upper case.
    return Image::fromFile(std::string(testsupport::sourcePath("")) + "/resources/skin/" + style + "/" + name +
                           "@2x.png");
}

// Compares size and pixels because the bound image and the expected one are loaded separately and
// are different objects. A null on either side counts as different, so two failed loads cannot
// pass as a match.
bool samePicture(const std::shared_ptr<Image>& a, const std::shared_ptr<Image>& b) {
    return a && b && a->pixelWidth() == b->pixelWidth() && a->pixelHeight() == b->pixelHeight() &&
           a->argb32() == b->argb32();
}

// The colour of a 1 x 1 background image made from a colour.
std::optional<Color> colorOfImage(const std::shared_ptr<Image>& image) {
    // Any other size gives no colour, so a real picture in the slot fails the comparison instead
    // of being judged by its first pixel.
    if (!image || image->size().width != 1 || image->size().height != 1) return std::nullopt;
    return image->pixel(0, 0);
}

// Brings every test to the day style with the app's own resources, and gives it a clock that it
// moves by hand.
class SkinBinding : public testing::Test {
protected:
    void SetUp() override {
        // The resources must be reachable before the skin is set up, as the expected colours and
        // pictures come from them.
        platform::Bundle::setMainBundlePath(testsupport::sourcePath("/resources"));
        UQ_SkinSupport::sharedSupport()->skinSupportInitConfig();
        // The support object is shared and several tests end in the night style, so this makes
        // sure that the setup really returned to day.
        ASSERT_EQ(UQ_SkinSupport::sharedSupport()->skinStyle(), "DAY");
    }
    // As the user's day/night switch sets them: the style first, then the numbered skin type.
    void switchTo(const std::string& style) {
        UQ_SkinSupport::sharedSupport()->uq_setSkinStyle(style);
        // Any style other than "NIGHT" selects type 0.
        NUV_Skin::setSkinType(style == "NIGHT" ? 1 : 0);
    }
    // Moves the clock by the whole length of a colour animation, a quarter of a second.
    void finishAnimations() { clock.advance(0.25); }

    platform::TestClock clock;
};

// One bound property: how to make and bind it, and how to read what it shows now.
struct ColorCase {
    const char* what;
    // Returns the only strong reference to the object, so the caller must keep it for as long as
    // the binding is to be watched.
    std::function<std::shared_ptr<Object>()> bind;
    // An empty result means that the property is unset or not in the expected shape; it never
    // equals an expected colour.
    std::function<std::optional<Color>(Object&)> read;
    Color day;
    Color night;
};

template <class T>
T& as(Object& object) {
    // A cast to a reference throws std::bad_cast for the wrong type, so a case whose bind and read
    // disagree fails clearly.
    return dynamic_cast<T&>(object);
}

// The lambdas capture by value because they run after this function has returned, when references
// to its locals would dangle. The key pointers may be copied freely since they point to string
// literals. Each bind makes a fresh object, so no case sees another's collectors.
std::vector<ColorCase> colorCases() {
    const auto textKey = "NavigationBar_Title_Color";      // #FFFFFF / #E6E8EB
    const auto backKey = "NavigationBar_Color_Background"; // #2B6DE5 / #1A1D24
    const auto upKey = "HangQing_Color_ZDZUp";             // #E93030 / #F04848
    const auto lineKey = "HangQing_Color_SeparatorLine";   // #E6E9F1 / #2A2F38
    const Color textDay = hex(0xFFFFFF), textNight = hex(0xE6E8EB);
    const Color backDay = hex(0x2B6DE5), backNight = hex(0x1A1D24);
    const Color upDay = hex(0xE93030), upNight = hex(0xF04848);
    const Color lineDay = hex(0xE6E9F1), lineNight = hex(0x2A2F38);
    return {
        {"label text",
         [=] {
             auto v = Label::create();
             UQ_Skin::setUq_textColorCollector(*v, colorKey(upKey));
             return v;
         },
         [](Object& o) { return std::optional(as<Label>(o).textColor()); }, upDay, upNight},
        {"label shadow",
         [=] {
             auto v = Label::create();
             UQ_Skin::setUq_shadowColorCollector(*v, colorKey(lineKey));
             return v;
         },
         [](Object& o) { return as<Label>(o).shadowColor(); }, lineDay, lineNight},
        {"label highlighted text",
         [=] {
             auto v = Label::create();
             UQ_Skin::setUq_highlightedTextColorCollector(*v, colorKey(textKey));
             return v;
         },
         [](Object& o) { return as<Label>(o).highlightedTextColor(); }, textDay, textNight},
        {"view background",
         [=] {
             auto v = View::create();
             UQ_Skin::setUq_backgroundColorCollector(*v, colorKey(backKey));
             return v;
         },
         [](Object& o) { return as<View>(o).backgroundColor(); }, backDay, backNight},
        {"view tint",
         [=] {
             auto v = View::create();
             UQ_Skin::setUq_tintColorCollector(*v, colorKey(upKey));
             return v;
         },
         [](Object& o) { return std::optional(as<View>(o).tintColor()); }, upDay, upNight},
        {"layer background",
         [=] {
             auto l = Layer::create();
             UQ_Skin::setUq_backgroundColorCollector(*l, colorKey(backKey));
             return l;
         },
         [](Object& o) { return as<Layer>(o).backgroundColor(); }, backDay, backNight},
        {"layer border",
         [=] {
             auto l = Layer::create();
             UQ_Skin::setUq_borderColorCollector(*l, colorKey(lineKey));
             return l;
         },
         [](Object& o) { return std::optional(as<Layer>(o).borderColor()); }, lineDay, lineNight},
        {"layer shadow",
         [=] {
             auto l = Layer::create();
             UQ_Skin::setUq_shadowColorCollector(*l, colorKey(upKey));
             return l;
         },
         [](Object& o) { return as<Layer>(o).shadowColor(); }, upDay, upNight},
        {"image view background stays a colour",
         [=] {
             // The view carries an image collector as well, so the switch updates both and the
             // background must still receive a colour.
             auto v = UQ_Skin::uq_initWithImageCollector(imageKey("hangqing_toolBar_More"));
             UQ_Skin::setUq_backgroundColorCollector(*v, colorKey(backKey));
             return v;
         },
         [](Object& o) { return as<ImageView>(o).backgroundColor(); }, backDay, backNight},
        {"button title, normal",
         [=] {
             auto b = Button::create();
             // Both states are bound to different keys. Had one state's collector replaced the
             // other's, the title would show the wrong one of the two colours.
             UQ_Skin::uq_setTitleColorCollector(*b, colorKey(textKey), ControlStateNormal);
             UQ_Skin::uq_setTitleColorCollector(*b, colorKey(upKey), ControlStateHighlighted);
             return b;
         },
         [](Object& o) { return as<Button>(o).titleColorForState(ControlStateNormal); }, textDay, textNight},
        {"button title, highlighted",
         [=] {
             auto b = Button::create();
             UQ_Skin::uq_setTitleColorCollector(*b, colorKey(textKey), ControlStateNormal);
             // Bound last here as in the case above, so reading both states shows that the outcome
             // does not depend on which was bound last.
             UQ_Skin::uq_setTitleColorCollector(*b, colorKey(upKey), ControlStateHighlighted);
             return b;
         },
         [](Object& o) { return as<Button>(o).titleColorForState(ControlStateHighlighted); }, upDay, upNight},
        {"button plain background",
         [=] {
             auto b = Button::create();
             // The title is bound as well, so the plain background has to work beside collectors
             // that are kept per state.
             UQ_Skin::uq_setTitleColorCollector(*b, colorKey(textKey), ControlStateNormal);
             UQ_Skin::setUq_backgroundColorCollector(*b, colorKey(backKey));
             return b;
         },
         [](Object& o) { return as<Button>(o).backgroundColor(); }, backDay, backNight},
        {"bar item title, selected state",
         [=] {
             auto item = TabBarItem::create();
             platform::TextAttributes attributes;
             // A marker next to the colour: the attributes passed in must survive when the colour
             // is merged into them, at binding and at each switch.
             attributes.kern = 1;
             UQ_Skin::uq_setTitleTextAttributes(*item, attributes, ControlStateSelected, colorKey(upKey));
             return item;
         },
         [](Object& o) -> std::optional<Color> {
             auto attributes = as<BarItem>(o).titleTextAttributesForState(ControlStateSelected);
             // Losing the kern gives no colour, which fails the case even if the colour itself is
             // right.
             if (!attributes || attributes->kern != 1) return std::nullopt;
             return attributes->foregroundColor;
         },
         upDay, upNight},
        {"navigation bar tint",
         [=] {
             auto bar = NavigationBar::create();
             UQ_Skin::setUq_barTintColorCollector(*bar, colorKey(backKey));
             return bar;
         },
         [](Object& o) { return as<NavigationBar>(o).barTintColor(); }, backDay, backNight},
        {"navigation bar background from a colour",
         [=] {
             auto bar = NavigationBar::create();
             // The bar takes a picture here, so the colour is turned into a 1 x 1 image and read
             // back through colorOfImage.
             UQ_Skin::uq_setBackgroundImageFromColorCollector(*bar, colorKey(backKey), BarMetrics::Default);
             return bar;
         },
         [](Object& o) { return colorOfImage(as<NavigationBar>(o).backgroundImageForBarMetrics(BarMetrics::Default)); },
         backDay, backNight},
        {"navigation bar title",
         [=] {
             auto bar = NavigationBar::create();
             // No attributes are passed, so the title's attributes have to be created for the
             // colour alone.
             UQ_Skin::uq_setTitleTextAttributes(*bar, std::nullopt, colorKey(textKey));
             return bar;
         },
         [](Object& o) -> std::optional<Color> {
             auto attributes = as<NavigationBar>(o).titleTextAttributes();
             return attributes ? attributes->foregroundColor : std::nullopt;
         },
         textDay, textNight},
        {"navigation bar overlay",
         [=] {
             auto bar = NavigationBar::create();
             UQ_Skin::setUq_overlayColorCollector(*bar, colorKey(backKey));
             return bar;
         },
         [](Object& o) -> std::optional<Color> {
             auto& bar = as<NavigationBar>(o);
             auto overlay = UQ_Skin::overlayView(bar);
             // The overlay and the bar's own layer must carry the same colour. If only one of them
             // followed the switch, this gives no colour and the case fails.
             if (overlay->backgroundColor() != bar.layer()->backgroundColor()) return std::nullopt;
             return overlay->backgroundColor();
         },
         backDay, backNight},
        {"text field text",
         [=] {
             auto f = TextField::create();
             UQ_Skin::setUq_textColorCollector(*f, colorKey(upKey));
             return f;
         },
         [](Object& o) { return std::optional(as<TextField>(o).textColor()); }, upDay, upNight},
        {"text field placeholder",
         [=] {
             auto f = TextField::create();
             UQ_Skin::setUq_placeholderTextColorCollector(*f, colorKey(lineKey));
             return f;
         },
         [](Object& o) { return std::optional(as<TextField>(o).placeholderColor()); }, lineDay, lineNight},
        {"text view text",
         [=] {
             auto t = TextView::create();
             UQ_Skin::setUq_textColorCollector(*t, colorKey(textKey));
             return t;
         },
         [](Object& o) { return std::optional(as<TextView>(o).textColor()); }, textDay, textNight},
        {"switch on tint",
         [=] {
             auto s = Switch::create();
             UQ_Skin::setUq_onTintColorCollector(*s, colorKey(upKey));
             return s;
         },
         [](Object& o) { return as<Switch>(o).onTintColor(); }, upDay, upNight},
        {"switch thumb tint",
         [=] {
             auto s = Switch::create();
             UQ_Skin::setUq_thumbTintColorCollector(*s, colorKey(textKey));
             return s;
         },
         [](Object& o) { return as<Switch>(o).thumbTintColor(); }, textDay, textNight},
        {"tab bar tint",
         [=] {
             auto bar = TabBar::create();
             UQ_Skin::setUq_barTintColorCollector(*bar, colorKey(backKey));
             return bar;
         },
         [](Object& o) { return as<TabBar>(o).barTintColor(); }, backDay, backNight},
        {"tab bar background from a colour",
         [=] {
             auto bar = TabBar::create();
             UQ_Skin::setUq_backgroundImageFromColorCollector(*bar, colorKey(backKey));
             return bar;
         },
         [](Object& o) { return colorOfImage(as<TabBar>(o).backgroundImage()); }, backDay, backNight},
        {"table separator",
         [=] {
             auto t = TableView::create(platform::Rect{});
             UQ_Skin::setUq_separatorColorCollector(*t, colorKey(lineKey));
             return t;
         },
         [](Object& o) { return as<TableView>(o).separatorColor(); }, lineDay, lineNight},
        {"toolbar tint",
         [=] {
             auto t = Toolbar::create();
             UQ_Skin::setUq_barTintColorCollector(*t, colorKey(backKey));
             return t;
         },
         [](Object& o) { return as<Toolbar>(o).barTintColor(); }, backDay, backNight},
        {"search bar tint",
         [=] {
             auto s = SearchBar::create();
             UQ_Skin::setUq_barTintColorCollector(*s, colorKey(backKey));
             return s;
         },
         [](Object& o) { return as<SearchBar>(o).barTintColor(); }, backDay, backNight},
    };
}

// Needs no separate day and night values, because the same file name exists in both style folders
// and only the folder changes.
struct ImageCase {
    const char* what;
    std::function<std::shared_ptr<Object>()> bind;
    std::function<std::shared_ptr<Image>(Object&)> read;
    const char* name; // the image's file name in both styles' folders
};

// Uses two different pictures, so that an image landing in the wrong slot or state is noticed. As
// with the colours, the keys are captured by value because the lambdas outlive this function.
std::vector<ImageCase> imageCases() {
    const auto more = "hangqing_toolBar_More";
    const auto share = "hangqing_toolBar_Share";
    return {
        {"image view image", [=] { return UQ_Skin::uq_initWithImageCollector(imageKey(more)); },
         [](Object& o) { return as<ImageView>(o).image(); }, more},
        {"image view highlighted image",
         [=] { return UQ_Skin::uq_initWithImageCollector(imageKey(more), imageKey(share)); },
         [](Object& o) { return as<ImageView>(o).highlightedImage(); }, share},
        {"button image, normal",
         [=] {
             auto b = Button::create();
             // The normal and highlighted images differ, so each state must keep its own
             // collector.
             UQ_Skin::uq_setImageCollector(*b, imageKey(more), ControlStateNormal);
             UQ_Skin::uq_setImageCollector(*b, imageKey(share), ControlStateHighlighted);
             return b;
         },
         [](Object& o) { return as<Button>(o).imageForState(ControlStateNormal); }, more},
        {"button image, highlighted",
         [=] {
             auto b = Button::create();
             UQ_Skin::uq_setImageCollector(*b, imageKey(more), ControlStateNormal);
             UQ_Skin::uq_setImageCollector(*b, imageKey(share), ControlStateHighlighted);
             return b;
         },
         [](Object& o) { return as<Button>(o).imageForState(ControlStateHighlighted); }, share},
        {"button background image, highlighted",
         [=] {
             auto b = Button::create();
             // Only the highlighted state is bound, and it must be set without a collector for the
             // normal state.
             UQ_Skin::uq_setBackgroundImageCollector(*b, imageKey(share), ControlStateHighlighted);
             return b;
         },
         [](Object& o) { return as<Button>(o).backgroundImageForState(ControlStateHighlighted); }, share},
        {"bar item image",
         [=] {
             auto item = TabBarItem::create();
             UQ_Skin::setUq_imageCollector(*item, imageKey(more));
             return item;
         },
         [](Object& o) { return as<BarItem>(o).image(); }, more},
        {"tab item selected image",
         [=] {
             auto item = TabBarItem::create();
             UQ_Skin::setUq_selectedImageCollector(*item, imageKey(share));
             return item;
         },
         [](Object& o) { return as<TabBarItem>(o).selectedImage(); }, share},
        {"navigation bar shadow image",
         [=] {
             auto bar = NavigationBar::create();
             UQ_Skin::setUq_shadowImageCollector(*bar, imageKey(more));
             return bar;
         },
         [](Object& o) { return as<NavigationBar>(o).shadowImage(); }, more},
        {"navigation bar background image",
         [=] {
             auto bar = NavigationBar::create();
             UQ_Skin::uq_setBackgroundImageCollector(*bar, imageKey(share), BarMetrics::Default);
             return bar;
         },
         [](Object& o) { return as<NavigationBar>(o).backgroundImageForBarMetrics(BarMetrics::Default); }, share},
        {"tab bar background image",
         [=] {
             auto bar = TabBar::create();
             UQ_Skin::setUq_backgroundImageCollector(*bar, imageKey(more));
             return bar;
         },
         [](Object& o) { return as<TabBar>(o).backgroundImage(); }, more},
    };
}

} // namespace

// All objects are bound first and then go through the same two switches, so the cases also run
// side by side as the views of a screen would. The way back to day shows that a binding lasts
// beyond its first use.
TEST_F(SkinBinding, EveryBoundColourTakesItsNightValueAfterTheSwitch) {
    // Keeps every object alive across the switches; a released one would lose its binding. Entry i
    // belongs to case i.
    std::vector<std::shared_ptr<Object>> objects;
    const auto cases = colorCases();
    for (const auto& c : cases) {
        objects.push_back(c.bind());
        // Read before any switch or clock step: binding alone must set the day value.
        EXPECT_EQ(c.read(*objects.back()), c.day) << c.what;
    }
    switchTo("NIGHT");
    // Lets the colour animations run out before the values are compared.
    finishAnimations();
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].read(*objects[i]), cases[i].night) << cases[i].what;
    switchTo("DAY");
    finishAnimations();
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].read(*objects[i]), cases[i].day) << cases[i].what;
}

TEST_F(SkinBinding, EveryBoundImageTakesItsNightImageAfterTheSwitch) {
    // Holds the objects in the order of the cases, so that both can be read by the same index
    // after the switch.
    std::vector<std::shared_ptr<Object>> objects;
    const auto cases = imageCases();
    for (const auto& c : cases) {
        objects.push_back(c.bind());
        EXPECT_TRUE(samePicture(c.read(*objects.back()), skinImage("day", c.name))) << c.what;
    }
    switchTo("NIGHT");
    finishAnimations();
    // Compares with the picture of the same name in the night folder, so a bound image that stayed
    // on its day picture fails wherever the two differ.
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(samePicture(cases[i].read(*objects[i]), skinImage("night", cases[i].name))) << cases[i].what;
}

namespace {

// Counts the reloads of its input views, which show a new keyboard appearance.
class ReloadCountingField : public TextField {
    APP_OBJECT(ReloadCountingField, TextField)
public:
    int reloads = 0;
    void reloadInputViews() override {
        // Counts first and then lets the base class do its own work, so the field behaves as
        // usual.
        ++reloads;
        TextField::reloadInputViews();
    }
};

} // namespace

// Binds a set of appearances per style to three kinds of input. A style that is not in the set
// gives the default appearance, which is why day needs no entry.
TEST_F(SkinBinding, KeyboardAppearanceFollowsTheStyle) {
    // The value 1 stands for the dark keyboard, as the checks after the switch to night show.
    const platform::ValueDictionary sets = {{"NIGHT", int64_t(1)}};
    auto field = ReloadCountingField::create();
    auto textView = TextView::create();
    auto searchBar = SearchBar::create();
    UQ_Skin::setUq_keyboardAppearanceSets(*field, sets);
    UQ_Skin::setUq_keyboardAppearanceSets(*textView, sets);
    UQ_Skin::setUq_keyboardAppearanceSets(*searchBar, sets);
    EXPECT_EQ(field->keyboardAppearance(), KeyboardAppearance::Default);
    EXPECT_EQ(UQ_Skin::uq_keyboardAppearanceSets(*field), sets);
    // Binding reloads the input views once, even though the appearance is still the default one.
    EXPECT_EQ(field->reloads, 1);

    switchTo("NIGHT");
    EXPECT_EQ(field->keyboardAppearance(), KeyboardAppearance::Dark);
    EXPECT_EQ(textView->keyboardAppearance(), KeyboardAppearance::Dark);
    EXPECT_EQ(searchBar->keyboardAppearance(), KeyboardAppearance::Dark);
    // One more reload for the switch, without which a keyboard already on screen would keep its
    // old look.
    EXPECT_EQ(field->reloads, 2);

    switchTo("DAY");
    EXPECT_EQ(field->keyboardAppearance(), KeyboardAppearance::Default);
    EXPECT_EQ(searchBar->keyboardAppearance(), KeyboardAppearance::Default);
}

TEST_F(SkinBinding, TheOverlayViewCoversTheStatusBarStripAndClearingRemovesIt) {
    // The bar starts 20 points down, leaving a strip of that height above it.
    auto bar = NavigationBar::create(platform::Rect{{0, 20}, {375, 44}});
    UQ_Skin::setUq_overlayColorCollector(*bar, colorKey("NavigationBar_Color_Background"));
    auto overlay = UQ_Skin::overlayView(*bar);
    // The frame is in the bar's coordinates: y = -20 with height 20 covers exactly the strip from
    // the top of the screen to the bar, over the full 375 width.
    EXPECT_EQ(overlay->frame(), (platform::Rect{{0, -20}, {375, 20}}));
    EXPECT_EQ(overlay->superview().get(), bar.get());
    // The overlay lies over the bar's surroundings only for its colour and must not take touches.
    EXPECT_FALSE(overlay->userInteractionEnabled());
    auto empty = bar->backgroundImageForBarMetrics(BarMetrics::Default);
    ASSERT_TRUE(empty);
    // An image of no size, not the absence of one: setting the overlay replaces the bar's
    // background picture with an empty image. Clearing takes it away again, as checked below.
    EXPECT_EQ(empty->size(), (platform::Size{0, 0}));

    // Binding null undoes all parts together: the overlay leaves the bar, the collector is
    // forgotten and the background picture is unset.
    UQ_Skin::setUq_overlayColorCollector(*bar, nullptr);
    EXPECT_EQ(overlay->superview(), nullptr);
    EXPECT_EQ(UQ_Skin::uq_overlayColorCollector(*bar), nullptr);
    EXPECT_EQ(bar->backgroundImageForBarMetrics(BarMetrics::Default), nullptr);
    // A switch after the clearing must not put the overlay back.
    switchTo("NIGHT");
    EXPECT_EQ(overlay->superview(), nullptr);
}

TEST_F(SkinBinding, AnimatedCollectorsChangeThroughAViewAnimationOfAQuarterSecond) {
    auto animated = View::create();
    auto immediate = View::create();
    UQ_Skin::setUq_backgroundColorCollector(*animated, colorKey("NavigationBar_Color_Background"));
    // animated() answers a function that takes the flag and returns the collector, so the setting
    // can be made inside the binding call.
    UQ_Skin::setUq_backgroundColorCollector(*immediate, colorKey("NavigationBar_Color_Background")->animated()(false));
    switchTo("NIGHT");
    // Both show the night colour at once; only the animated one carries a running animation.
    EXPECT_EQ(animated->backgroundColor(), hex(0x1A1D24));
    EXPECT_EQ(immediate->backgroundColor(), hex(0x1A1D24));
    EXPECT_TRUE(animated->layer()->animationForKey("backgroundColor"));
    EXPECT_FALSE(immediate->layer()->animationForKey("backgroundColor"));
    // At 0.24 s the animation must still be running; the next 0.01 s reaches 0.25 s and ends it.
    // Together the two steps pin down the length.
    clock.advance(0.24);
    EXPECT_TRUE(animated->layer()->animationForKey("backgroundColor"));
    clock.advance(0.01);
    EXPECT_FALSE(animated->layer()->animationForKey("backgroundColor"));
}

// Binding null returns the property to the platform's own value instead of leaving the last skin
// colour, and drops the collector so that later switches pass the object by.
TEST_F(SkinBinding, BindingNilClearsAndStaysClearedAfterASwitch) {
    auto label = Label::create();
    UQ_Skin::setUq_textColorCollector(*label, colorKey("HangQing_Color_ZDZUp"));
    UQ_Skin::setUq_textColorCollector(*label, nullptr);
    EXPECT_EQ(label->textColor(), Color::blackColor());
    EXPECT_EQ(UQ_Skin::uq_textColorCollector(*label), nullptr);
    // Had the old collector been kept, the label would turn to the night colour of its former key
    // here.
    switchTo("NIGHT");
    EXPECT_EQ(label->textColor(), Color::blackColor());

    auto button = Button::create();
    UQ_Skin::uq_setTitleColorCollector(*button, colorKey("HangQing_Color_ZDZUp"), ControlStateNormal);
    UQ_Skin::uq_setTitleColorCollector(*button, nullptr, ControlStateNormal);
    // Compared with a new button, so the test does not depend on what the default title colour is.
    EXPECT_EQ(button->titleColorForState(ControlStateNormal), Button::create()->titleColorForState(ControlStateNormal))
        << "the platform's own title colour";
    EXPECT_EQ(UQ_Skin::uq_titleColorCollector(*button, ControlStateNormal), nullptr);
}

TEST_F(SkinBinding, AMissingKeyClearsTheProperty) {
    auto view = View::create();
    // A colour set by hand beforehand, so that the empty background afterwards can only come from
    // the binding.
    view->setBackgroundColor(Color::redColor());
    UQ_Skin::setUq_backgroundColorCollector(*view, colorKey("No_Such_Key"));
    EXPECT_EQ(view->backgroundColor(), std::nullopt);
    switchTo("NIGHT");
    // The key is unknown in the night style as well, and the switch must leave the property empty.
    EXPECT_EQ(view->backgroundColor(), std::nullopt);
}

// There is one collector per key path: the second binding replaces the first instead of being
// added beside it.
TEST_F(SkinBinding, BindingAKeyPathTwiceKeepsOnlyTheSecondCollector) {
    auto label = Label::create();
    auto first = colorKey("HangQing_Color_ZDZUp");
    auto second = colorKey("HangQing_Color_ZDZDown");
    UQ_Skin::uq_setSkinCollector(*label, first, "textColor");
    UQ_Skin::uq_setSkinCollector(*label, second, "textColor");
    EXPECT_EQ(UQ_Skin::uq_getSkinCollector(*label, "textColor"), second);
    EXPECT_EQ(UQ_Skin::collectors(*label).entries()->size(), 1u);
    switchTo("NIGHT");
    finishAnimations();
    // The night colour of the second key. The first key would have given 0xF04848, so a leftover
    // collector would show.
    EXPECT_EQ(label->textColor(), hex(0x1E9E55));
}

TEST_F(SkinBinding, TheGenericBindingSetsKnownKeyPathsOnlyAndByPropertyName) {
    auto label = Label::create();
    auto collector = colorKey("HangQing_Color_ZDZUp");
    // An unknown key path is ignored and not recorded, so the label does not even count as bound.
    UQ_Skin::uq_setSkinCollector(*label, collector, "no.such.keyPath");
    EXPECT_FALSE(UQ_Skin::uq_hasSkinSupport(*label));
    EXPECT_EQ(UQ_Skin::uq_getSkinCollector(*label, "no.such.keyPath"), nullptr);
    // Clearing something that was never bound must not create an empty set of collectors either.
    UQ_Skin::uq_setSkinCollector(*label, nullptr, "textColor");
    EXPECT_FALSE(UQ_Skin::uq_hasSkinSupport(*label));

    // uq_addSkinCollector takes no key path and goes by the name stored in the collector, so the
    // name must be set before the call.
    collector->propertyName = "highlightedTextColor";
    UQ_Skin::uq_addSkinCollector(*label, collector);
    EXPECT_EQ(label->highlightedTextColor(), hex(0xE93030));
    EXPECT_TRUE(UQ_Skin::uq_hasSkinSupport(*label));
    EXPECT_TRUE(UQ_Skin::uq_shouldSkinSupport(*label));
    // Not every object can be bound: a label can, a collector cannot.
    EXPECT_FALSE(UQ_Skin::uq_shouldSkinSupport(*collector));
}

TEST_F(SkinBinding, ADictionaryCollectorWithLowerCaseStyleNamesResolves) {
    auto label = Label::create();
    // The style is called "NIGHT" but the dictionary says "night", so names have to match whatever
    // their case.
    auto collector = UQ_SkinCollector::skinCollectorWithColorDict({{"day", "#010203"}, {"night", "#040506"}});
    UQ_Skin::setUq_textColorCollector(*label, collector);
    EXPECT_EQ(label->textColor(), hex(0x010203));
    switchTo("NIGHT");
    finishAnimations();
    EXPECT_EQ(label->textColor(), hex(0x040506));
}

TEST_F(SkinBinding, UqColorMarksACollectorAsAColourOne) {
    auto collector = UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_Color_ZDZUp", UQ_SkinResolverTypeImage);
    // Asking for the colour also changes the collector: it was made as an image one and is a
    // colour one from here on, which the next check confirms.
    EXPECT_EQ(collector->uq_color(), hex(0xE93030));
    EXPECT_EQ(collector->resolverType, UQ_SkinResolverTypeColor);
}

// Bindings end with their object, without any unbinding call, and many bound objects cost no more
// than one notification observer.
TEST_F(SkinBinding, AViewReleasedBeforeTheSwitchCostsNothing) {
    auto& center = platform::NotificationCenter::defaultCenter();
    // Bound before the counts are taken, so that the engine's observer is already registered and
    // the numbers below compare like with like.
    auto kept = Label::create();
    UQ_Skin::setUq_textColorCollector(*kept, colorKey("HangQing_Color_ZDZUp"));
    const size_t observers = center.observerCount(kUQSkinStyleDidChangeNotification);
    const size_t before = UQ_Skin::uq_boundObjectCount();
    {
        auto label = Label::create();
        UQ_Skin::setUq_textColorCollector(*label, colorKey("HangQing_Color_ZDZUp"));
        UQ_Skin::setUq_backgroundColorCollector(*label, colorKey("HangQing_Color_ZDZUp"));
        // Two collectors on one label still count as one bound object.
        EXPECT_EQ(UQ_Skin::uq_boundObjectCount(), before + 1);
        // Bound objects share the engine's one observer.
        EXPECT_EQ(center.observerCount(kUQSkinStyleDidChangeNotification), observers);
    }
    // The count falls as soon as the label goes out of scope, before any switch has had a chance
    // to tidy up.
    EXPECT_EQ(UQ_Skin::uq_boundObjectCount(), before);
    switchTo("NIGHT");
    EXPECT_EQ(UQ_SkinSupport::sharedSupport()->skinStyle(), "NIGHT");
    // The survivor still follows the switch; the expected value comes from a new collector
    // resolved in the current style.
    EXPECT_EQ(kept->textColor(), colorKey("HangQing_Color_ZDZUp")->uq_color());
}

// A view released after switches lets go of its collectors (and what their blocks hold) at once.
TEST_F(SkinBinding, AReleasedViewLetsGoOfItsCollectorsAtOnce) {
    auto label = Label::create();
    auto collector = colorKey("HangQing_Color_ZDZUp");
    // Watches the collector without keeping it alive.
    const std::weak_ptr<UQ_SkinCollector> watched = collector;
    UQ_Skin::setUq_textColorCollector(*label, collector);
    // Drops the test's own reference, so that from here on only the label's binding holds the
    // collector.
    collector.reset();
    // Two switches come first, because running an update must not leave an extra reference to the
    // collector behind, in an animation for example.
    switchTo("NIGHT");
    switchTo("DAY");
    EXPECT_FALSE(watched.expired());
    label.reset();
    EXPECT_TRUE(watched.expired());
    // A further switch has to cope with the released label's entry.
    switchTo("NIGHT");
}

// A bound view that an earlier view's update releases in the middle of a switch is skipped, not touched; views
// bound during the switch are applied from the next one.
TEST_F(SkinBinding, AViewReleasedOrBoundDuringTheSwitchIsSafe) {
    // Owns the labels, so resetting a member releases that label for good. The render block refers
    // to this object, which therefore has to outlive the switches below.
    struct Screen {
        std::shared_ptr<Label> first = Label::create();
        std::shared_ptr<Label> doomed = Label::create();
        std::vector<std::shared_ptr<Label>> added;
    } screen;
    std::weak_ptr<Label> doomed = screen.doomed;
    // The first label's colour, resolved in the switch, releases the second label and binds a new one.
    auto releasing = colorKey("HangQing_Color_ZDZUp");
    // Bound ahead of the doomed label, so the switch reaches this one first and the other is still
    // waiting when it is released.
    UQ_Skin::setUq_textColorCollector(*screen.first, releasing);
    UQ_Skin::setUq_textColorCollector(*screen.doomed, colorKey("HangQing_Color_ZDZUp"));
    // Set only after the binding, because binding resolves the colour too and would otherwise
    // release the second label before the switch begins.
    releasing->renderBlock = [&screen](const UQ_SkinCollector&, const UQ_SkinValue&, const UQ_SkinValue& resolved) {
        // The block runs again on the way back to day; by then the label is gone, so exactly one
        // new label is added.
        if (screen.doomed) {
            screen.doomed.reset();
            auto label = Label::create();
            UQ_Skin::setUq_textColorCollector(*label, colorKey("HangQing_Color_ZDZUp"));
            screen.added.push_back(label);
        }
        // Returns the resolved value unchanged, so the first label is expected to show its usual
        // colour.
        return resolved;
    };
    switchTo("NIGHT");
    const auto night = colorKey("HangQing_Color_ZDZUp")->uq_color();
    // Makes sure that night really differs from day for this key; otherwise the colour checks
    // below would prove nothing.
    EXPECT_NE(night, hex(0xE93030));
    EXPECT_TRUE(doomed.expired());
    EXPECT_EQ(screen.first->textColor(), night);
    ASSERT_EQ(screen.added.size(), 1u);
    // The new label already has the night colour from its own binding, which resolves in the style
    // being switched to.
    EXPECT_EQ(screen.added[0]->textColor(), night);
    switchTo("DAY");
    // The next switch includes the label that was bound during the last one.
    EXPECT_EQ(screen.added[0]->textColor(), hex(0xE93030));
}

namespace {

// A label of the app's own that leaves its screen when its background colour changes: the last holder lets go.
class LeavingLabel : public Label {
    APP_OBJECT(LeavingLabel, Label)
public:
    // Run once, at the next background change, whatever the new colour is.
    std::function<void()> onBackgroundColor;
    void setBackgroundColor(const std::optional<Color>& color) override {
        // The base class sets the colour first, since the callback may give up the last outside
        // reference to this label.
        Label::setBackgroundColor(color);
        // std::exchange empties the member and moves the callback into a local, so it runs once
        // only and is not destroyed along with the label while it is still running.
        if (auto leave = std::exchange(onBackgroundColor, nullptr)) leave();
    }
};

} // namespace

// A view whose own update lets go of it (through its colour's render block, or its own setter) is held until
// its update is done; the views after it are applied as usual.
TEST_F(SkinBinding, AViewItsOwnUpdateReleasesIsHeldUntilTheUpdateEnds) {
    struct Screen {
        std::shared_ptr<Label> byRenderBlock = Label::create();
        std::shared_ptr<LeavingLabel> bySetter = LeavingLabel::create();
        std::shared_ptr<Label> after = Label::create();
    } screen;
    std::weak_ptr<Label> first = screen.byRenderBlock;
    std::weak_ptr<Label> second = screen.bySetter;
    auto releasing = colorKey("HangQing_Color_ZDZUp");
    // The released label's later steps (its background) still run on it.
    UQ_Skin::setUq_textColorCollector(*screen.byRenderBlock, releasing);
    // A second binding on the label that lets go of itself, so there is still work to do on it
    // after its text colour was resolved.
    UQ_Skin::setUq_backgroundColorCollector(*screen.byRenderBlock, colorKey("HangQing_BackColor_ListTableCell"));
    // For this label the background, whose setter releases it, is bound before the text colour:
    // the reverse of the label above.
    UQ_Skin::setUq_backgroundColorCollector(*screen.bySetter, colorKey("HangQing_BackColor_ListTableCell"));
    UQ_Skin::setUq_textColorCollector(*screen.bySetter, colorKey("HangQing_Color_ZDZUp"));
    // Bound last, to show that the releases before it do not stop the switch or make it skip a
    // view.
    UQ_Skin::setUq_textColorCollector(*screen.after, colorKey("HangQing_Color_ZDZUp"));
    // Set after the binding for the same reason as in the test before: binding would already run
    // it. It resets the label's last outside reference while the label's own colour is being
    // worked out.
    releasing->renderBlock = [&screen](const UQ_SkinCollector&, const UQ_SkinValue&, const UQ_SkinValue& resolved) {
        screen.byRenderBlock.reset();
        return resolved;
    };
    // Also assigned after the binding, since binding sets the background and would use up the
    // callback at once.
    screen.bySetter->onBackgroundColor = [&screen] { screen.bySetter.reset(); };

    switchTo("NIGHT");
    // Checked before the animations are finished: the hold lasts for the update only, and neither
    // label may be kept alive until its animation ends.
    EXPECT_TRUE(first.expired());
    EXPECT_TRUE(second.expired());
    EXPECT_EQ(screen.after->textColor(), colorKey("HangQing_Color_ZDZUp")->uq_color());
    // Rules out that the check above passes only because the colour is the same in both styles.
    EXPECT_NE(screen.after->textColor(), hex(0xE93030));
    finishAnimations();
    switchTo("DAY");
    // A second switch shows that the bookkeeping is still in order after two entries went away
    // during the first.
    EXPECT_EQ(screen.after->textColor(), hex(0xE93030));
}

// When the newly resolved value equals the current one, the property is left alone. That avoids an
// animation with nothing to show and a needless redraw, which is checked through the layer's
// animation and the render counter.
TEST_F(SkinBinding, AValueTheSwitchLeavesAsItWasIsNotSetAgain) {
    // One colour in both styles, one that changes.
    auto same = View::create();
    auto changed = View::create();
    auto layer = Layer::layer();
    UQ_Skin::setUq_backgroundColorCollector(*same, colorKey("FSKLine_Color_KLineMA5"));
    UQ_Skin::setUq_backgroundColorCollector(*changed, colorKey("NavigationBar_Color_Background"));
    // A bare layer with the same unchanging key, so the rule is tested for a border as well as for
    // a view's background.
    UQ_Skin::setUq_borderColorCollector(*layer, colorKey("FSKLine_Color_KLineMA5"));
    const auto ma5 = same->backgroundColor();
    // Makes sure that the key resolved at all; two empty colours would also compare as equal later
    // on.
    ASSERT_TRUE(ma5);
    switchTo("NIGHT");
    EXPECT_EQ(same->backgroundColor(), ma5);
    EXPECT_EQ(layer->borderColor(), *ma5);
    EXPECT_FALSE(same->layer()->animationForKey("backgroundColor"));
    // The counterpart: the same switch does animate the view whose colour differs, so the absence
    // above is not just a switch that did nothing.
    EXPECT_TRUE(changed->layer()->animationForKey("backgroundColor"));

    // Nothing bound changes colour: nothing is drawn again.
    changed.reset();
    // Well past the quarter second, so no animation is left that could still advance the render
    // counter.
    clock.advance(1);
    const auto generation = Layer::renderGeneration();
    switchTo("DAY");
    // The counter must not move at all, since the bindings left in this test keep their colour in
    // both styles.
    EXPECT_EQ(Layer::renderGeneration(), generation);
    EXPECT_EQ(same->backgroundColor(), ma5);
}
