#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class View;
class WebView;
class Window;
} // namespace platform::ui

namespace app {

// What a person sees on the screen, found in the view tree: every visible window's views, back to front.

// The visible views of every visible window, back to front (windows by level, then each tree in drawing order).
std::vector<std::shared_ptr<platform::ui::View>> visibleViews();
// The web views on screen in every visible window, shown or kept hidden by their screen until their page is ready;
// none inside a hidden view.
std::vector<std::shared_ptr<platform::ui::WebView>> pagesOnScreen();
// The text a view shows a person: a label's text, a button's title, a tab's title, a field's text (its placeholder
// while empty); "" for none.
std::string shownText(const platform::ui::View& view);
// The top-most visible view showing exactly that text, or null.
std::shared_ptr<platform::ui::View> topViewShowing(const std::string& text);
// The nth (from 1) visible view showing exactly that text in reading order: from the top of the screen, then from the
// left; a view inside another that shows the text (a button's title label) is that one. Null when there are fewer.
std::shared_ptr<platform::ui::View> nthViewShowing(const std::string& text, int n);
// The top-most visible button whose picture is the skin image of that key ("NavigationBar_Image_HQSearch") or the
// bundle's image of that name ("message_center"), or null: an icon has no text to aim at, and its key and name stay
// the same in every skin and on every screen size.
std::shared_ptr<platform::ui::View> topButtonWithImage(const std::string& key);
// The top-most visible picture (an image view) showing the image of that name, as the bundle, the language in force
// or the skin in force gives it ("operateGuide0", the operation guide's first page), or null: a full-screen picture
// that closes on a touch has no text to aim at.
std::shared_ptr<platform::ui::View> topPictureWithImage(const std::string& key);
// The centre, in window points, of the element of the top-most visible web page that shows exactly that text (its
// own text, not its children's, or a field's placeholder) or, for an icon, the picture of that file name ("star.svg":
// its image or its background) inside the page's visible part, or nothing: web pages draw their texts themselves,
// out of the view tree's reach.
std::optional<platform::Point> webPageTextCentre(const std::string& text);
// The top-most visible view of the class (by the app's class names), or null.
std::shared_ptr<platform::ui::View> topViewOfClass(const std::string& className);
// The top-most visible view of any of the classes, or null.
std::shared_ptr<platform::ui::View> topViewOfClass(const std::vector<std::string>& classNames);
// The rows of the list on the screen whose centre a finger reaches, in reading order (from the top, then from the
// left): the cells of the top-most table or collection view that shows any, or of the list it lies in (a carousel in
// a list's header counts as the list's). A list's rows change with the data, the screen size and the scroll; a tour
// names "the first row" where no row has a text of its own to aim at.
std::vector<std::shared_ptr<platform::ui::View>> rowsOfTheList();
// A point outside the pop-up holding the view, where a finger closes it: the pop-up is the view's outermost ancestor
// that leaves part of the screen uncovered (the panel over a veil); the point is the middle of the widest free band
// beside it inside the area the app lays out in. Nothing when the view or the pop-up leaves no band a finger fits in.
std::optional<platform::Point> pointOutsidePopUp(const platform::ui::View& view);
// The visible, enabled buttons inside the view, left to right.
std::vector<std::shared_ptr<platform::ui::View>> buttonsIn(const platform::ui::View& view);

} // namespace app
