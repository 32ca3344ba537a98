#pragma once

#include "platform/core/Device.h"
#include "platform/graphics/IndexPath.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class BarButtonItem;
class NavigationController;
class CollectionView;
class ScrollView;
class TableView;
class TabBarController;
class Window;
} // namespace platform::ui

// Drivers for the app's screens: a person tapping a tab, a bar button item or the back control, and the system
// sending the app to the background and back. Taps go through the fingers of Input.h (hit testing and all), after
// the pending layout has run, so they reach whatever the person would hit.
namespace platform::ui::drive {

// Taps the tab's button on the tab bar. False when the index is not a tab or the bar is not on screen.
bool tapTab(const TabBarController& tabs, int64_t index);
// Taps the view that shows the item in its navigation bar or toolbar (its custom view or its button). False when it
// is not shown.
bool tapBarButtonItem(const BarButtonItem& item);
// The navigation stack the person sees in the window: the innermost one shown, through presented screens,
// selected tabs and child screens.
std::shared_ptr<NavigationController> visibleNavigationController(const std::shared_ptr<Window>& window);
// Goes back the way a person would on the visible stack: taps the top screen's left item when it has one,
// else the back button. False when there is nothing to tap.
bool goBack(const std::shared_ptr<Window>& window);

// Taps the row's cell, first scrolling the row into view when it is off screen. False when there is no such row or
// the table is not on screen.
bool tapRow(TableView& table, const IndexPath& indexPath);
// The same for an item of a collection view.
bool tapItem(CollectionView& collectionView, const IndexPath& indexPath);

// Pulls the scroll view's content down past its top by `distance` points of finger travel and lets go, as a person
// asks a pull-to-refresh header to refresh. False when the view is not on screen.
bool pullToRefresh(const ScrollView& scrollView, double distance = 150);

// The home button and the return to the app: resign active and enter the background; enter the foreground and
// become active.
void sendAppToBackground();
void bringAppToForeground();

// The person turns the device: the device's orientation changes (and is announced), and the interface follows
// when the screen that decides allows it.
void turnDevice(Orientation orientation);

} // namespace platform::ui::drive
