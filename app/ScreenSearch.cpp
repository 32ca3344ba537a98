#include "app/ScreenSearch.h"

#include "platform/core/ScriptLiteral.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationButton.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"
#include "platform/ui/Window.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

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
