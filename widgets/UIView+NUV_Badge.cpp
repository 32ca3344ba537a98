/*
 * Draws a badge (a dot, the word "new" or a number) as one label at a view's top-right corner and
 * can animate it. All state sits in a BadgeValues record attached to the view on first use. The
 * show functions call badgeInit, which makes the label once, then restyle that same label; its tag
 * tells which style it now carries. Clearing hides the label instead of removing it, so the next
 * show reuses it with its colours and offset.
 */
#include "widgets/UIView+NUV_Badge.h"

#include "foundation/NSString+NUV_Manage.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"
#include "widgets/CAAnimation+NUVAnimation.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

using platform::Color;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;

namespace NUV_Badge {

namespace {

// The optionals separate "not set" from a set value: badgeInit fills in missing colours, and the
// getters for frame and offset turn a missing one into zeros.
struct BadgeValues {
    std::shared_ptr<ui::Label> badge;
    std::optional<Color> bgColor;
    std::optional<Color> textColor;
    uint64_t aniType = BadgeAnimTypeNone;
    std::optional<Rect> frame;
    std::optional<Point> centerOffset;
};

// Its address is the key, not its value, so reads and writes must go through this same object.
const char kBadgeValuesKey = 0;

// Creates the record on demand, so even a getter attaches one. The reference points into the
// attached record, which lets callers change it in place.
BadgeValues& values(ui::View& self) {
    if (auto found = self.attached<BadgeValues>(&kBadgeValuesKey)) return *found;
    self.setAttachedValue(&kBadgeValuesKey, BadgeValues{});
    return *self.attached<BadgeValues>(&kBadgeValuesKey);
}

// Single precision, as the values are kept.
double single(double v) { return double(float(v)); }

// Where the badge's centre goes: 2 points right of the right edge on the top edge, moved by the offset.
Point badgeCenter(ui::View& self) {
    const Point offset = badgeCenterOffset(self);
    // In the view's own coordinates: a view 50 wide with offset (-5, 3) gives (47, 3).
    return {self.frame().size.width + 2 + offset.x, offset.y};
}

constexpr double kNumberHeight = 12;
constexpr double kNumberMinWidth = 12;
constexpr double kNewWidth = 20, kNewHeight = 13;
constexpr double kBadgeFontSize = 9;

} // namespace

void showBadge(ui::View& self) { showBadgeWithStyle(self, BadgeStyleRedDot, 0, BadgeAnimTypeNone); }

void showBadgeWithStyle(ui::View& self, uint64_t style, int64_t value, uint64_t type) {
    // Stored first because beginAnimation reads the type from the record, not from this argument.
    values(self).aniType = type;
    switch (style) {
    case BadgeStyleNew: showNewBadge(self); break;
    case BadgeStyleNumber: showNumberBadgeWithValue(self, value); break;
    case BadgeStyleRedDot: showRedDotBadge(self); break;
    default: break;
    }
    if (type != BadgeAnimTypeNone) beginAnimation(self);
}

void clearBadge(ui::View& self) {
    // The label stays stored and in the view, so its text, tag and animations survive.
    if (auto label = values(self).badge) label->setHidden(true);
}

// Can be called before each show: once a label is stored, it just fills in missing colours and
// returns.
void badgeInit(ui::View& self) {
    auto& v = values(self);
    if (!v.bgColor) v.bgColor = Color::redColor();
    if (!v.textColor) v.textColor = Color::whiteColor();
    if (v.badge) return;
    auto label = ui::Label::create(Rect{self.frame().size.width, -8, 8, 8});
    label->setTextAlignment(platform::TextAlignment::Center);
    // Replaces the origin given above, so of that frame just the 8 x 8 size lasts; half of it
    // gives corner radius 4, a circle.
    label->setCenter(badgeCenter(self));
    label->setBackgroundColor(v.bgColor);
    label->setTextColor(*v.textColor);
    label->setText("");
    label->setTag(BadgeStyleRedDot);
    label->layer()->setCornerRadius(label->frame().size.width / 2);
    label->layer()->setMasksToBounds(true);
    label->setHidden(false);
    v.badge = label;
    self.addSubview(label);
}

void showRedDotBadge(ui::View& self) {
    badgeInit(self);
    auto& label = values(self).badge;
    // The dot keeps the size of the badge it replaces.
    if (label->tag() != BadgeStyleRedDot) {
        label->setText("");
        label->setTag(BadgeStyleRedDot);
        label->layer()->setCornerRadius(label->frame().size.width / 2);
    }
    label->setHidden(false);
}

void showNewBadge(ui::View& self) {
    badgeInit(self);
    auto& label = values(self).badge;
    // A label already tagged as this style keeps its text and size, so repeated calls just unhide
    // it.
    if (label->tag() != BadgeStyleNew) {
        label->setText("new");
        label->setTag(BadgeStyleNew);
        label->setFrame({label->frame().origin, {kNewWidth, kNewHeight}});
        // Resizing kept the origin and so moved the centre, which has to be set again after the
        // frame.
        label->setCenter(badgeCenter(self));
        label->setFont(platform::Font::boldSystemFont(kBadgeFontSize));
        label->layer()->setCornerRadius(label->frame().size.height / 3);
    }
    label->setHidden(false);
}

void showNumberBadgeWithValue(ui::View& self, int64_t value) {
    // A negative value leaves any present badge as it was and creates none.
    if (value < 0) return;
    badgeInit(self);
    auto& label = values(self).badge;
    // Zero hides the badge, yet the label is still laid out below.
    label->setHidden(value == 0);
    label->setTag(BadgeStyleNumber);
    label->setFont(platform::Font::boldSystemFont(kBadgeFontSize));
    // 98 is shown as it is; from 99 on the text is "99+".
    label->setText(value <= 98 ? std::to_string(value) : std::string("99+"));
    adjustLabelWidth(self, *label);
    // Font and text must be set before the measuring above. Text 5 wide gives max(9, 12) = 12, a
    // circle with radius 6; text 15 wide gives 19, a pill.
    const double width = std::max(label->frame().size.width + 4, kNumberMinWidth);
    label->setFrame({label->frame().origin, {width, kNumberHeight}});
    label->setCenter(badgeCenter(self));
    label->layer()->setCornerRadius(kNumberHeight / 2);
}

void adjustLabelWidth(ui::View&, ui::Label& label) {
    label.setNumberOfLines(0);
    platform::TextAttributes attributes;
    attributes.font = label.font();
    const platform::Size size = NUV_Manage::nuv_stringSize(label.text(), {320, 2000}, label.font(), attributes);
    label.setFrame({label.frame().origin, size});
}

void beginAnimation(ui::View& self) {
    auto& label = values(self).badge;
    // There is no label yet when the first show had a negative number or an unknown style.
    if (!label) return;
    auto& layer = *label->layer();
    switch (aniType(self)) {
    case BadgeAnimTypeScale: layer.addAnimation(NUVAnimation::scaleFrom(1.4, 0.6, 1.0f, FLT_MAX), "scale"); break;
    case BadgeAnimTypeShake:
        layer.addAnimation(NUVAnimation::shake_AnimationRepeatTimes(HUGE_VALF, 1.0f, &layer), "shake");
        break;
    case BadgeAnimTypeBounce:
        layer.addAnimation(NUVAnimation::bounce_AnimationRepeatTimes(HUGE_VALF, 1.0f, &layer), "bounce");
        break;
    case BadgeAnimTypeBreathe: layer.addAnimation(NUVAnimation::opacityForever_Animation(1.4f), "breathe"); break;
    default: break;
    }
}

void removeAnimation(ui::View& self) {
    // Strips all animations from the label's layer, including ones added elsewhere.
    if (auto& label = values(self).badge) label->layer()->removeAllAnimations();
}

std::shared_ptr<ui::Label> badge(ui::View& self) { return values(self).badge; }

// Changes the stored pointer alone. The caller must put the label into the view, since badgeInit
// adds just the labels it makes itself.
void setBadge(ui::View& self, const std::shared_ptr<ui::Label>& label) { values(self).badge = label; }

std::optional<Color> badgeBgColor(ui::View& self) { return values(self).bgColor; }

void setBadgeBgColor(ui::View& self, const std::optional<Color>& color) {
    auto& v = values(self);
    v.bgColor = color;
    if (v.badge) v.badge->setBackgroundColor(color);
}

std::optional<Color> badgeTextColor(ui::View& self) { return values(self).textColor; }

void setBadgeTextColor(ui::View& self, const std::optional<Color>& color) {
    auto& v = values(self);
    v.textColor = color;
    // A missing colour leaves the label's text as it is, but the emptied record is filled with
    // white at the next badgeInit.
    if (v.badge && color) v.badge->setTextColor(*color);
}

// Answers the last frame set through setBadgeFrame, not the label's present one, which the show
// functions change without recording it.
Rect badgeFrame(ui::View& self) { return values(self).frame.value_or(Rect{}); }

void setBadgeFrame(ui::View& self, const Rect& frame) {
    auto& v = values(self);
    v.frame = Rect{single(frame.origin.x), single(frame.origin.y), single(frame.size.width), single(frame.size.height)};
    if (v.badge) v.badge->setFrame(*v.frame);
}

Point badgeCenterOffset(ui::View& self) { return values(self).centerOffset.value_or(Point{}); }

void setBadgeCenterOffset(ui::View& self, const Point& offset) {
    auto& v = values(self);
    v.centerOffset = Point{single(offset.x), single(offset.y)};
    // badgeCenter reads the offset from the record, so it must be stored before this.
    if (v.badge) v.badge->setCenter(badgeCenter(self));
}

uint64_t aniType(ui::View& self) { return values(self).aniType; }

void setAniType(ui::View& self, uint64_t type) {
    // Stored before restarting, as beginAnimation reads it; with the none type the old animation
    // just stops. A later showBadgeWithStyle overwrites it with its own type.
    values(self).aniType = type;
    if (!values(self).badge) return;
    removeAnimation(self);
    beginAnimation(self);
}

} // namespace NUV_Badge
