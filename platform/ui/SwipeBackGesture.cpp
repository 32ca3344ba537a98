#include "platform/ui/SwipeBackGesture.h"

#include "platform/core/LaunchScope.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform::ui {

std::shared_ptr<SwipeBackGesture> SwipeBackGesture::shared() { return LaunchScope::shared<SwipeBackGesture>(); }

void SwipeBackGesture::setPopDisabled(View& view, bool disabled) {
    std::erase_if(popDisabledViews_, [&](const std::weak_ptr<View>& held) {
        auto live = held.lock();
        return !live || live.get() == &view;
    });
    if (disabled) popDisabledViews_.push_back(view.sharedAs<View>());
}

bool SwipeBackGesture::popDisabled(const View& view) const {
    return std::any_of(popDisabledViews_.begin(), popDisabledViews_.end(),
                       [&](const std::weak_ptr<View>& held) { return held.lock().get() == &view; });
}

} // namespace platform::ui
