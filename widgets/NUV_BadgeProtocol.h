#pragma once

#include <cstdint>

// Badges: small markers at the top-right corner of a view (a red dot, a number or the word "new"), optionally
// animated. Views adopt them through UIView+NUV_Badge.h; bar button items and tab bar items through
// UIBarItem+NUV_Badge.h, which forwards every operation to the view their bar
// made for them. Each adopter offers the same operations in the namespace NUV_Badge: showBadge,
// showBadgeWithStyle, clearBadge, and the getter and setter pairs badge, badgeBgColor, badgeTextColor, badgeFrame,
// badgeCenterOffset and aniType.
namespace NUV_Badge {

// Badge styles; the badge label's tag records the style last laid out.
enum BadgeStyle : uint64_t {
    BadgeStyleRedDot = 0,
    BadgeStyleNumber = 1,
    BadgeStyleNew = 2,
};

enum BadgeAnimType : uint64_t {
    BadgeAnimTypeNone = 0,
    BadgeAnimTypeScale = 1,
    BadgeAnimTypeShake = 2,
    BadgeAnimTypeBounce = 3,
    BadgeAnimTypeBreathe = 4,
};

} // namespace NUV_Badge
