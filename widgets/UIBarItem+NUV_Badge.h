#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "widgets/NUV_BadgeProtocol.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform::ui {
class BarItem;
class Label;
class View;
} // namespace platform::ui

// Badges on a bar button item or a tab bar item (both bar items): every operation reaches the view its bar made for the
// item (UIView+NUV_Badge.h). Until a bar has laid the item out there is no such view: the operations do nothing and the
// getters answer nothing or zero.
namespace NUV_Badge {

std::shared_ptr<platform::ui::View> getActualBadgeSuperView(const platform::ui::BarItem& self);

void showBadge(platform::ui::BarItem& self);
void showBadgeWithStyle(platform::ui::BarItem& self, uint64_t style, int64_t value, uint64_t aniType);
void clearBadge(platform::ui::BarItem& self);

std::shared_ptr<platform::ui::Label> badge(platform::ui::BarItem& self);
void setBadge(platform::ui::BarItem& self, const std::shared_ptr<platform::ui::Label>& label);
std::optional<platform::Color> badgeBgColor(platform::ui::BarItem& self);
void setBadgeBgColor(platform::ui::BarItem& self, const std::optional<platform::Color>& color);
std::optional<platform::Color> badgeTextColor(platform::ui::BarItem& self);
void setBadgeTextColor(platform::ui::BarItem& self, const std::optional<platform::Color>& color);
platform::Rect badgeFrame(platform::ui::BarItem& self);
void setBadgeFrame(platform::ui::BarItem& self, const platform::Rect& frame);
platform::Point badgeCenterOffset(platform::ui::BarItem& self);
void setBadgeCenterOffset(platform::ui::BarItem& self, const platform::Point& offset);
uint64_t aniType(platform::ui::BarItem& self);
void setAniType(platform::ui::BarItem& self, uint64_t type);

} // namespace NUV_Badge
