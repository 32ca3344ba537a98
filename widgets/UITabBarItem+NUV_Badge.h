#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "widgets/NUV_BadgeProtocol.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::ui {
class TabBarItem;
class Label;
class View;
} // namespace platform::ui

// Badges on a tab bar item: every operation reaches the view its bar made for the item (UIView+NUV_Badge.h). Until a
// bar has laid the item out there is no such view: the operations do nothing and the getters answer nothing or
// zero.
namespace NUV_Badge {

std::shared_ptr<platform::ui::View> getActualBadgeSuperView(const platform::ui::TabBarItem& self);

void showBadge(platform::ui::TabBarItem& self);
void showBadgeWithStyle(platform::ui::TabBarItem& self, uint64_t style, int64_t value, uint64_t aniType);
void clearBadge(platform::ui::TabBarItem& self);

std::shared_ptr<platform::ui::Label> badge(platform::ui::TabBarItem& self);
void setBadge(platform::ui::TabBarItem& self, const std::shared_ptr<platform::ui::Label>& label);
std::optional<platform::Color> badgeBgColor(platform::ui::TabBarItem& self);
void setBadgeBgColor(platform::ui::TabBarItem& self, const std::optional<platform::Color>& color);
std::optional<platform::Color> badgeTextColor(platform::ui::TabBarItem& self);
void setBadgeTextColor(platform::ui::TabBarItem& self, const std::optional<platform::Color>& color);
platform::Rect badgeFrame(platform::ui::TabBarItem& self);
void setBadgeFrame(platform::ui::TabBarItem& self, const platform::Rect& frame);
platform::Point badgeCenterOffset(platform::ui::TabBarItem& self);
void setBadgeCenterOffset(platform::ui::TabBarItem& self, const platform::Point& offset);
uint64_t aniType(platform::ui::TabBarItem& self);
void setAniType(platform::ui::TabBarItem& self, uint64_t type);

} // namespace NUV_Badge
