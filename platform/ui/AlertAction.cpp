#include "platform/ui/AlertAction.h"

namespace platform::ui {

std::shared_ptr<AlertAction> AlertAction::create(const std::optional<std::string>& title, AlertActionStyle style,
                                                 Handler handler) {
    auto action = std::make_shared<AlertAction>();
    action->title_ = title;
    action->style_ = style;
    action->handler_ = std::move(handler);
    return action;
}

void AlertAction::perform() {
    if (!handler_) return;
    auto keep = shared_from_this();
    auto handler = handler_;
    handler(*this);
}

} // namespace platform::ui
