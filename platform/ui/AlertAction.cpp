/*
 * Stores what an alert button shows and runs its handler on request.
 */
#include "platform/ui/AlertAction.h"

namespace platform::ui {

void AlertAction::init(const std::optional<std::string>& title, AlertActionStyle style, Handler handler) {
    title_ = title;
    style_ = style;
    handler_ = std::move(handler);
}

void AlertAction::perform() {
    if (!handler_) return;
    // The handler may release this action, so the object and its function are held until the call
    // returns.
    auto keep = shared_from_this();
    auto handler = handler_;
    handler(*this);
}

} // namespace platform::ui
