#pragma once

#include "platform/ui/AlertAction.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

class AlertPanelView;

enum class AlertControllerStyle { ActionSheet = 0, Alert = 1 };

// The system alert or action sheet as a screen to present: a title, a message and actions. It is presented over
// its presenter (which stays on screen). A tap on an action dismisses the alert and then runs the action's
// handler. One cancel action at most: a second one is not added.
class AlertController : public ViewController {
    APP_OBJECT(AlertController, ViewController, "UIAlertController")

public:
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(const std::optional<std::string>& message);
    void setTitle(const std::optional<std::string>& title) override;
    AlertControllerStyle preferredStyle() const { return style_; }

    void addAction(const std::shared_ptr<AlertAction>& action);
    const std::vector<std::shared_ptr<AlertAction>>& actions() const { return actions_; }
    const std::shared_ptr<AlertAction>& preferredAction() const { return preferredAction_; }
    void setPreferredAction(const std::shared_ptr<AlertAction>& action) { preferredAction_ = action; }

    // What a tap on the action's button does.
    void tapAction(const std::shared_ptr<AlertAction>& action);
    std::shared_ptr<AlertPanelView> panel() const { return panel_; }

    void loadView() override;

protected:
    AlertController() = default;
    // create(title, message, style): presented over its presenter (custom presentation).
    void init(const std::optional<std::string>& title, const std::optional<std::string>& message,
              AlertControllerStyle style);

private:
    void refreshPanel();

    std::optional<std::string> message_;
    AlertControllerStyle style_ = AlertControllerStyle::Alert;
    std::vector<std::shared_ptr<AlertAction>> actions_;
    std::shared_ptr<AlertAction> preferredAction_;
    std::shared_ptr<AlertPanelView> panel_;
};

} // namespace platform::ui
