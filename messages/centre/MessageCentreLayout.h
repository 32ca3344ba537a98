#pragma once

// The bar allowances the message centre and its lists size their areas by.
namespace message_centre_layout {

// The status bar: 20 points, 44 on a 375 x 812 screen either way round; while a call makes the bar 40 high, 40,
// or 64 on that screen.
double statusBarAllowance();
// The tab bar below a list: 49 points, 83 on a 375 x 812 screen.
double bottomBarAllowance();

} // namespace message_centre_layout
