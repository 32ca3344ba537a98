#pragma once

#include <memory>

class UQ_SkinCollector;
namespace platform::ui {
class ViewController;
}

// The icons of the navigation bar's items are drawn for the bar they stand on: the quotes' bar (blue by day, dark
// at night) and the plain bar (light by day, dark at night) each have their own image keys in both skins, so an
// icon is never dark on a dark bar nor light on a light one. Bound to a view, the icon follows the skin switches.
enum class NavigationBarIcon { Back, Search, Refresh };

namespace navigation_bar_icons {

// The colour key that paints the quotes' bar.
inline constexpr const char* kQuotesBarColorKey = "NavigationBar_Color_HQBackground";

// Whether the screen's navigation controller shows the quotes' bar (false without one).
bool onQuotesBar(const platform::ui::ViewController& screen);
// The icon's image for the bar of the screen's navigation controller (the plain bar's without one).
std::shared_ptr<UQ_SkinCollector> collector(const platform::ui::ViewController& screen, NavigationBarIcon icon);
// The colour key of a title or a text button on that bar: the quotes' bar's light title colour, or the plain bar's
// dark text colour by day.
const char* titleColorKey(const platform::ui::ViewController& screen);

} // namespace navigation_bar_icons
