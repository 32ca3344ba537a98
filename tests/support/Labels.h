#pragma once

// Labels found by their text in a view tree, for tests that look for what a screen, alert or toast says.

#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <cstddef>
#include <memory>
#include <string>

namespace testsupport {

// Which labels count as showing their text.
enum class LabelsSeen {
    all,            // every label in the tree
    unhiddenLabels, // a label not hidden itself, whatever its parents
    unhiddenViews,  // no hidden view on the way from the root, the label included
    visibleViews,   // the same, and none of them fully transparent either
};

struct LabelSearch {
    LabelsSeen seen = LabelsSeen::all;
    const platform::ui::View* skip = nullptr; // a subtree left out (a window's screen, when only its overlays count)
};

namespace detail {

// Whether the walk goes into the view at all.
inline bool entered(const platform::ui::View& view, const LabelSearch& search) {
    if (&view == search.skip) return false;
    switch (search.seen) {
    case LabelsSeen::all:
    case LabelsSeen::unhiddenLabels: return true;
    case LabelsSeen::unhiddenViews: return !view.hidden();
    case LabelsSeen::visibleViews: return !view.hidden() && view.alpha() != 0;
    }
    return true;
}

inline bool matches(const platform::ui::Label& label, const std::string& text, const LabelSearch& search) {
    return label.text() == text && !(search.seen == LabelsSeen::unhiddenLabels && label.hidden());
}

} // namespace detail

// The first label under the view (the view included, depth first) showing the text; null when none does.
inline std::shared_ptr<platform::ui::Label> findLabel(const std::shared_ptr<platform::ui::View>& view,
                                                      const std::string& text, const LabelSearch& search = {}) {
    if (!view || !detail::entered(*view, search)) return nullptr;
    if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(view);
        label && detail::matches(*label, text, search))
        return label;
    for (const auto& sub : view->subviews())
        if (auto found = findLabel(sub, text, search)) return found;
    return nullptr;
}

// The same from a view held by reference.
inline const platform::ui::Label* findLabel(const platform::ui::View& view, const std::string& text,
                                            const LabelSearch& search = {}) {
    if (!detail::entered(view, search)) return nullptr;
    if (auto label = dynamic_cast<const platform::ui::Label*>(&view); label && detail::matches(*label, text, search))
        return label;
    for (const auto& sub : view.subviews())
        if (auto found = findLabel(sub, text, search)) return found.get();
    return nullptr;
}

// How many labels under the view (the view included) show the text.
inline size_t countLabels(const std::shared_ptr<platform::ui::View>& view, const std::string& text,
                          const LabelSearch& search = {}) {
    if (!view || !detail::entered(*view, search)) return 0;
    size_t n = 0;
    if (auto label = std::dynamic_pointer_cast<platform::ui::Label>(view);
        label && detail::matches(*label, text, search))
        ++n;
    for (const auto& sub : view->subviews()) n += countLabels(sub, text, search);
    return n;
}

} // namespace testsupport
