/*
 * Forwards badge calls made on a bar item to the same-named functions for views. Both onView
 * helpers fetch the item's view, run a lambda on it and do no more than that: labels, colours and
 * offsets stay with the view and nothing is stored on the item. A value set before the view exists
 * is therefore dropped and has to be set again later.
 */
#include "widgets/UIBarItem+NUV_Badge.h"

#include "platform/ui/BarItem.h"
#include "platform/ui/Label.h"
#include "widgets/UIView+NUV_Badge.h"

using platform::Color;
using platform::Point;
using platform::Rect;
namespace ui = platform::ui;

namespace NUV_Badge {

std::shared_ptr<ui::View> getActualBadgeSuperView(const ui::BarItem& self) { return self.itemView(); }

namespace {

// Runs the view's operation when the item has its view; else answers the fallback.
template <class R, class F>
R onView(const ui::BarItem& self, R fallback, F&& operation) {
    // The shared pointer keeps the view alive while the operation runs. R comes from the fallback
    // alone, so the operation's result is converted to the fallback's type.
    if (auto view = getActualBadgeSuperView(self)) return operation(*view);
    return fallback;
}
template <class F>
void onView(const ui::BarItem& self, F&& operation) {
    if (auto view = getActualBadgeSuperView(self)) operation(*view);
}

} // namespace

void showBadge(ui::BarItem& self) {
    // The lambda passes a View, so overload resolution picks the view's showBadge; passing self
    // would call this function again without end.
    onView(self, [](ui::View& v) { showBadge(v); });
}
void showBadgeWithStyle(ui::BarItem& self, uint64_t style, int64_t value, uint64_t type) {
    onView(self, [&](ui::View& v) { showBadgeWithStyle(v, style, value, type); });
}
void clearBadge(ui::BarItem& self) {
    onView(self, [](ui::View& v) { clearBadge(v); });
}

std::shared_ptr<ui::Label> badge(ui::BarItem& self) {
    // The fallback is a typed empty pointer because a bare nullptr would make R the null pointer
    // type, which cannot hold the label.
    return onView(self, std::shared_ptr<ui::Label>(), [](ui::View& v) { return badge(v); });
}
void setBadge(ui::BarItem& self, const std::shared_ptr<ui::Label>& label) {
    onView(self, [&](ui::View& v) { setBadge(v, label); });
}
std::optional<Color> badgeBgColor(ui::BarItem& self) {
    return onView(self, std::optional<Color>(), [](ui::View& v) { return badgeBgColor(v); });
}
void setBadgeBgColor(ui::BarItem& self, const std::optional<Color>& color) {
    onView(self, [&](ui::View& v) { setBadgeBgColor(v, color); });
}
std::optional<Color> badgeTextColor(ui::BarItem& self) {
    return onView(self, std::optional<Color>(), [](ui::View& v) { return badgeTextColor(v); });
}
void setBadgeTextColor(ui::BarItem& self, const std::optional<Color>& color) {
    onView(self, [&](ui::View& v) { setBadgeTextColor(v, color); });
}
Rect badgeFrame(ui::BarItem& self) {
    return onView(self, Rect{}, [](ui::View& v) { return badgeFrame(v); });
}
void setBadgeFrame(ui::BarItem& self, const Rect& frame) {
    onView(self, [&](ui::View& v) { setBadgeFrame(v, frame); });
}
Point badgeCenterOffset(ui::BarItem& self) {
    return onView(self, Point{}, [](ui::View& v) { return badgeCenterOffset(v); });
}
void setBadgeCenterOffset(ui::BarItem& self, const Point& offset) {
    onView(self, [&](ui::View& v) { setBadgeCenterOffset(v, offset); });
}
uint64_t aniType(ui::BarItem& self) {
    // Written as uint64_t(0) since a plain 0 would make R an int and narrow the view's answer.
    return onView(self, uint64_t(0), [](ui::View& v) { return aniType(v); });
}
void setAniType(ui::BarItem& self, uint64_t type) {
    onView(self, [&](ui::View& v) { setAniType(v, type); });
}

} // namespace NUV_Badge
