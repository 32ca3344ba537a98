#include "platform/ui/SwipeBackGesture.h"

#include "platform/core/LaunchScope.h"

namespace platform::ui {

std::shared_ptr<SwipeBackGesture> SwipeBackGesture::shared() { return LaunchScope::shared<SwipeBackGesture>(); }

} // namespace platform::ui
