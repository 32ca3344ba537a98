#pragma once

#include "platform/core/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {

enum class AlertActionStyle { Default = 0, Cancel = 1, Destructive = 2 };

// One button of an alert controller: its title, style, whether it can be tapped, and what runs after the alert
// has closed.
class AlertAction : public Object {
    APP_OBJECT(AlertAction, Object, "UIAlertAction")

public:
    using Handler = std::function<void(AlertAction& action)>;

    const std::optional<std::string>& title() const { return title_; }
    AlertActionStyle style() const { return style_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    // Runs the handler, if any.
    void perform();

protected:
    AlertAction() = default;
    // create(title, style, handler).
    void init(const std::optional<std::string>& title, AlertActionStyle style, Handler handler = nullptr);

private:
    std::optional<std::string> title_;
    AlertActionStyle style_ = AlertActionStyle::Default;
    bool enabled_ = true;
    Handler handler_;
};

} // namespace platform::ui
