#include "app/ScreenSearch.h"

#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationButton.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Input.h"
#include "shell/language/NUV_LanguageManager.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "widgets/DesignScale.h"

#include <algorithm>
#include <cstdlib>

namespace app {

namespace {

using platform::ui::View;

void collect(const std::shared_ptr<View>& view, const platform::ui::Window& window, const platform::Rect& screen,
             std::vector<std::shared_ptr<View>>& out) {
    if (view->hidden() || view->alpha() <= 0.01) return;
    const platform::Rect frame = view->convertRectToView(view->bounds(), &window);
    if (frame.intersects(screen)) out.push_back(view);
    for (const auto& sub : view->subviews()) collect(sub, window, screen, out);
}

// A web view counts even while it is hidden itself: screens keep a page hidden until it has loaded.
void collectPages(const std::shared_ptr<View>& view, const platform::ui::Window& window, const platform::Rect& screen,
                  std::vector<std::shared_ptr<platform::ui::WebView>>& out) {
    if (auto web = std::dynamic_pointer_cast<platform::ui::WebView>(view)) {
        if (web->convertRectToView(web->bounds(), &window).intersects(screen)) out.push_back(web);
        return;
    }
    if (view->hidden() || view->alpha() <= 0.01) return;
    for (const auto& sub : view->subviews()) collectPages(sub, window, screen, out);
}

// Skin images are read anew for each button that shows one: the same picture is the same pixels.
bool samePicture(const std::shared_ptr<platform::Image>& shown, const std::shared_ptr<platform::Image>& wanted) {
    if (!wanted) return false;
    return shown == wanted || (shown->pixelWidth() == wanted->pixelWidth() &&
                               shown->pixelHeight() == wanted->pixelHeight() && shown->argb32() == wanted->argb32());
}

bool isList(const View& view) {
    return dynamic_cast<const platform::ui::TableView*>(&view) ||
           dynamic_cast<const platform::ui::CollectionView*>(&view);
}

bool isRow(const View& view) {
    return dynamic_cast<const platform::ui::TableViewCell*>(&view) ||
           dynamic_cast<const platform::ui::CollectionViewCell*>(&view);
}

// The list a row or a list lies in: its nearest list above it.
std::shared_ptr<View> listAbove(const View& view) {
    for (auto up = view.superview(); up; up = up->superview())
        if (isList(*up)) return up;
    return nullptr;
}

// Whether a finger reaches the row's centre: on the screen, inside every ancestor that clips it, and not under a bar,
// a section's pinned header or anything else laid over it (a touch there goes to the row).
bool reachesCentre(const View& row) {
    const platform::Rect frame = row.convertRectToView(row.bounds(), nullptr);
    const platform::Point centre{frame.midX(), frame.midY()};
    if (!platform::ui::Screen::main().bounds().contains(centre)) return false;
    for (auto up = row.superview(); up; up = up->superview())
        if (up->clipsToBounds() && !up->convertRectToView(up->bounds(), nullptr).contains(centre)) return false;
    const auto window = row.window();
    const auto hit = window ? platform::ui::drive::hitView(window, centre) : nullptr;
    return hit && hit->isDescendantOfView(&row);
}

// Whether the frame covers the whole screen (a veil, a screen's view), allowing for rounding.
bool coversScreen(const platform::Rect& frame, const platform::Rect& screen) {
    constexpr double kSlack = 0.5;
    return frame.minX() <= screen.minX() + kSlack && frame.minY() <= screen.minY() + kSlack &&
           frame.maxX() >= screen.maxX() - kSlack && frame.maxY() >= screen.maxY() - kSlack;
}

} // namespace

std::vector<std::shared_ptr<View>> visibleViews() {
    std::vector<std::shared_ptr<View>> views;
    auto windows = platform::ui::Application::shared()->windows();
    std::stable_sort(windows.begin(), windows.end(),
                     [](const auto& a, const auto& b) { return a->windowLevel() < b->windowLevel(); });
    const platform::Rect screen = platform::ui::Screen::main().bounds();
    for (const auto& window : windows) {
        if (window->hidden()) continue;
        collect(window, *window, screen, views);
    }
    return views;
}

std::vector<std::shared_ptr<platform::ui::WebView>> pagesOnScreen() {
    std::vector<std::shared_ptr<platform::ui::WebView>> pages;
    const platform::Rect screen = platform::ui::Screen::main().bounds();
    for (const auto& window : platform::ui::Application::shared()->windows())
        if (!window->hidden()) collectPages(window, *window, screen, pages);
    return pages;
}

std::string shownText(const View& view) {
    if (auto label = dynamic_cast<const platform::ui::Label*>(&view)) return label->text();
    if (auto button = dynamic_cast<const platform::ui::Button*>(&view)) return button->currentTitle().value_or("");
    if (auto tab = dynamic_cast<const platform::ui::TabBarButton*>(&view)) {
        if (auto item = tab->item()) return item->title().value_or("");
    }
    // An empty field shows its placeholder.
    if (auto field = dynamic_cast<const platform::ui::TextField*>(&view))
        return field->text().empty() ? field->placeholder() : field->text();
    // A bar's items draw their own titles.
    if (auto item = dynamic_cast<const platform::ui::NavigationButton*>(&view)) return item->titleText();
    return {};
}

std::shared_ptr<View> topViewShowing(const std::string& text) {
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        if (shownText(**it) == text) return *it;
    }
    return nullptr;
}

std::shared_ptr<View> nthViewShowing(const std::string& text, int n) {
    std::vector<std::pair<platform::Rect, std::shared_ptr<View>>> found;
    for (const auto& view : visibleViews()) {
        if (shownText(*view) != text) continue;
        const bool inside = std::any_of(found.begin(), found.end(),
                                        [&](const auto& f) { return view->isDescendantOfView(f.second.get()); });
        if (!inside) found.emplace_back(view->convertRectToView(view->bounds(), nullptr), view);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return a.first.minY() != b.first.minY() ? a.first.minY() < b.first.minY() : a.first.minX() < b.first.minX();
    });
    return n >= 1 && n <= int(found.size()) ? found[size_t(n - 1)].second : nullptr;
}

std::shared_ptr<View> topButtonWithImage(const std::string& key) {
    auto views = visibleViews();
    // The picture of the name, as the bundle or the skin in force gives it.
    const auto named = platform::Image::named(key);
    const auto skinned = UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeImage)->uq_image();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto button = std::dynamic_pointer_cast<platform::ui::Button>(*it);
        if (!button) continue;
        auto collector = UQ_Skin::uq_imageCollector(*button, platform::ui::ControlStateNormal);
        if (collector && collector->collectorKey() == key) return button;
        if (const auto shown = button->currentImage();
            shown && (samePicture(shown, named) || samePicture(shown, skinned)))
            return button;
    }
    return nullptr;
}

std::shared_ptr<View> topPictureWithImage(const std::string& key) {
    auto views = visibleViews();
    const std::shared_ptr<platform::Image> wanted[] = {
        platform::Image::named(key), NUV_LanguageManager::imageNamed(key),
        UQ_SkinCollector::skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeImage)->uq_image()};
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto picture = std::dynamic_pointer_cast<platform::ui::ImageView>(*it);
        if (!picture || !picture->image()) continue;
        for (const auto& image : wanted)
            if (samePicture(picture->image(), image)) return picture;
    }
    return nullptr;
}

std::optional<platform::Point> webPageTextCentre(const std::string& text) {
    // Answers "x,y" in the page's viewport, "" when no shown element has the text.
    static constexpr const char* kFinder = R"js((function (text) {
  function picture(element) {
    var address = element.tagName === "IMG" ? element.currentSrc || element.src : "";
    var background = getComputedStyle(element).backgroundImage.match(/url\("?([^")]*)"?\)/);
    if (!address && background) address = background[1];
    var name = address.split(/[?#]/)[0].split("/").pop();
    try { return decodeURIComponent(name); } catch (e) { return name; }
  }
  var all = document.querySelectorAll("body *");
  for (var i = 0; i < all.length; i++) {
    var element = all[i], own = "";
    for (var node = element.firstChild; node; node = node.nextSibling) if (node.nodeType === 3) own += node.nodeValue;
    if (own.trim() !== text && element.placeholder !== text && picture(element) !== text) continue;
    var box = element.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0 || box.bottom <= 0 || box.top >= innerHeight) continue;
    return (box.left + box.width / 2) + "," + (Math.max(box.top, 0) + Math.min(box.bottom, innerHeight)) / 2;
  }
  return "";
}))js";
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        auto web = std::dynamic_pointer_cast<platform::ui::WebView>(*it);
        if (!web) continue;
        const auto answer = web->stringByEvaluatingJavaScriptFromString(std::string(kFinder) + "(" +
                                                                        platform::scriptLiteral(text) + ")");
        const auto comma = answer.find(',');
        if (comma == std::string::npos) continue;
        const platform::Point inPage{std::atof(answer.substr(0, comma).c_str()),
                                     std::atof(answer.substr(comma + 1).c_str())};
        return web->convertPointToView(inPage, nullptr);
    }
    return std::nullopt;
}

std::shared_ptr<View> topViewOfClass(const std::string& className) {
    return topViewOfClass(std::vector<std::string>{className});
}

std::shared_ptr<View> topViewOfClass(const std::vector<std::string>& classNames) {
    auto views = visibleViews();
    for (auto it = views.rbegin(); it != views.rend(); ++it) {
        for (const auto& name : classNames)
            if ((*it)->isKindOfClassNamed(name)) return *it;
    }
    return nullptr;
}

std::vector<std::shared_ptr<View>> rowsOfTheList() {
    const auto views = visibleViews();
    auto rowsOf = [&](const View* list) {
        std::vector<std::shared_ptr<View>> rows;
        for (const auto& view : views)
            if (isRow(*view) && listAbove(*view).get() == list && reachesCentre(*view)) rows.push_back(view);
        return rows;
    };
    // The top-most row a finger reaches names the list; an outer list that shows rows of its own is the list.
    std::shared_ptr<View> list;
    for (auto it = views.rbegin(); it != views.rend() && !list; ++it)
        if (isRow(**it) && reachesCentre(**it)) list = listAbove(**it);
    if (!list) return {};
    for (auto outer = listAbove(*list); outer; outer = listAbove(*outer))
        if (!rowsOf(outer.get()).empty()) list = outer;
    auto rows = rowsOf(list.get());
    auto frameOf = [](const std::shared_ptr<View>& view) { return view->convertRectToView(view->bounds(), nullptr); };
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        const auto fa = frameOf(a), fb = frameOf(b);
        return fa.minY() != fb.minY() ? fa.minY() < fb.minY() : fa.minX() < fb.minX();
    });
    return rows;
}

std::optional<platform::Point> pointOutsidePopUp(const View& view) {
    const platform::Rect screen = platform::ui::Screen::main().bounds();
    platform::Rect popUp = view.convertRectToView(view.bounds(), nullptr);
    if (coversScreen(popUp, screen)) return std::nullopt;
    for (auto up = view.superview(); up && !std::dynamic_pointer_cast<platform::ui::Window>(up); up = up->superview()) {
        const platform::Rect frame = up->convertRectToView(up->bounds(), nullptr);
        if (coversScreen(frame, screen)) break;
        popUp = frame;
    }
    // Free bands inside the area the app lays out in: below the status bar, above the home indicator.
    const double top = screen.minY() + design_scale::topInset();
    const double bottom = screen.maxY() - design_scale::bottomInset();
    const double left = screen.minX(), right = screen.maxX();
    const double middleY = std::clamp(popUp.midY(), top, bottom);
    struct Band {
        double extent;
        platform::Point centre;
    };
    const Band bands[] = {
        {popUp.minY() - top, {(left + right) / 2, (top + popUp.minY()) / 2}},
        {bottom - popUp.maxY(), {(left + right) / 2, (popUp.maxY() + bottom) / 2}},
        {popUp.minX() - left, {(left + popUp.minX()) / 2, middleY}},
        {right - popUp.maxX(), {(popUp.maxX() + right) / 2, middleY}},
    };
    const Band* widest = std::max_element(std::begin(bands), std::end(bands),
                                          [](const Band& a, const Band& b) { return a.extent < b.extent; });
    // A fingertip's width.
    constexpr double kLeastBand = 10;
    if (widest->extent < kLeastBand) return std::nullopt;
    return widest->centre;
}

std::vector<std::shared_ptr<View>> buttonsIn(const View& view) {
    std::vector<std::pair<double, std::shared_ptr<View>>> found;
    std::vector<std::shared_ptr<View>> stack(view.subviews().rbegin(), view.subviews().rend());
    while (!stack.empty()) {
        auto v = stack.back();
        stack.pop_back();
        if (v->hidden() || v->alpha() <= 0.01) continue;
        if (auto button = std::dynamic_pointer_cast<platform::ui::Button>(v)) {
            if (button->enabled() && button->userInteractionEnabled())
                found.emplace_back(v->convertRectToView(v->bounds(), &view).midX(), v);
            continue;
        }
        for (auto it = v->subviews().rbegin(); it != v->subviews().rend(); ++it) stack.push_back(*it);
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::shared_ptr<View>> buttons;
    for (auto& [x, b] : found) buttons.push_back(b);
    return buttons;
}

} // namespace app
