#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "widgets/NUV_BadgeProtocol.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::ui {
class Label;
class View;
} // namespace platform::ui

// Badges on any view. The badge is a label added to the view at its first show, centred 2 points right of the
// view's right edge on its top edge (moved by the centre offset); clearing only hides it. The badge's values live
// in this category's side table on the view.
namespace NUV_Badge {

// A red dot without animation.
void showBadge(platform::ui::View& self);
// Sets the animation type, lays out the style (any other style lays out nothing) and starts the animation
// unless the type is none; a type of none leaves a running animation running.
void showBadgeWithStyle(platform::ui::View& self, uint64_t style, int64_t value, uint64_t aniType);
// Hides the badge; the next show shows it again.
void clearBadge(platform::ui::View& self);

void showRedDotBadge(platform::ui::View& self);
void showNewBadge(platform::ui::View& self);
// 1 to 98 as the number, 99 and above as "99+", 0 hidden; a negative value changes nothing.
void showNumberBadgeWithValue(platform::ui::View& self, int64_t value);
// Creates the badge label on first use (and the default colours: red background, white text).
void badgeInit(platform::ui::View& self);
// Sizes the label to its text (any number of lines, within 320 x 2000), keeping its origin.
void adjustLabelWidth(platform::ui::View& self, platform::ui::Label& label);
void beginAnimation(platform::ui::View& self);
void removeAnimation(platform::ui::View& self);

// The values, each applied at once to an existing badge; without one they are only kept.
std::shared_ptr<platform::ui::Label> badge(platform::ui::View& self);
void setBadge(platform::ui::View& self, const std::shared_ptr<platform::ui::Label>& label);
std::optional<platform::Color> badgeBgColor(platform::ui::View& self);
void setBadgeBgColor(platform::ui::View& self, const std::optional<platform::Color>& color);
std::optional<platform::Color> badgeTextColor(platform::ui::View& self);
void setBadgeTextColor(platform::ui::View& self, const std::optional<platform::Color>& color);
// Kept at single precision; the zero rect when none was set.
platform::Rect badgeFrame(platform::ui::View& self);
void setBadgeFrame(platform::ui::View& self, const platform::Rect& frame);
// Kept at single precision; the zero point when none was set.
platform::Point badgeCenterOffset(platform::ui::View& self);
void setBadgeCenterOffset(platform::ui::View& self, const platform::Point& offset);
uint64_t aniType(platform::ui::View& self);
// Replaces the running animations by the new type's.
void setAniType(platform::ui::View& self, uint64_t type);

} // namespace NUV_Badge
