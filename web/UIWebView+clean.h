#pragma once

namespace platform::ui {
class WebView;
}

// What screens do with a web view they are done with. Main thread only.
namespace clean {

// Empties the page, stops loading, forgets the delegate and takes the view out of its superview, in this order,
// so that no late callback reaches a screen that is going away.
void cleanForDealloc(platform::ui::WebView& webView);

} // namespace clean
