/*
 * Keeps an alert's texts and actions and mirrors them into a panel view once that view is loaded.
 * Changes to the title, message or actions go through refreshPanel, which rebuilds the panel's
 * buttons in the order of actions_. A tap comes back as an index into that same order, and
 * tapAction dismisses the controller before the action runs.
 */
#include "platform/ui/AlertController.h"

#include "platform/ui/AlertPanelView.h"
#include "platform/ui/Screen.h"

#include <algorithm>

namespace platform::ui {

void AlertController::init(const std::optional<std::string>& title, const std::optional<std::string>& message,
                           AlertControllerStyle style) {
    ViewController::init();
    ViewController::setTitle(title);
    message_ = message;
    style_ = style;
    setModalPresentationStyle(ModalPresentationStyle::Custom);
}

void AlertController::setTitle(const std::optional<std::string>& title) {
    ViewController::setTitle(title);
    refreshPanel();
}

void AlertController::setMessage(const std::optional<std::string>& message) {
    message_ = message;
    refreshPanel();
}

void AlertController::addAction(const std::shared_ptr<AlertAction>& action) {
    // Null and already added actions are ignored, so an action has one index at most.
    if (!action || std::find(actions_.begin(), actions_.end(), action) != actions_.end()) return;
    if (action->style() == AlertActionStyle::Cancel &&
        std::any_of(actions_.begin(), actions_.end(), [](auto& a) { return a->style() == AlertActionStyle::Cancel; }))
        return;
    actions_.push_back(action);
    refreshPanel();
}

void AlertController::tapAction(const std::shared_ptr<AlertAction>& action) {
    if (!action || !action->enabled() || std::find(actions_.begin(), actions_.end(), action) == actions_.end()) return;
    auto keep = shared_from_this();
    // The completion owns the action, which therefore outlives the controller if need be.
    dismissViewControllerAnimated(true, [action] { action->perform(); });
}

void AlertController::loadView() {
    // The controller owns the panel and the panel owns this callback, so a strong pointer here
    // would form a cycle.
    std::weak_ptr<AlertController> weak = std::static_pointer_cast<AlertController>(shared_from_this());
    auto onTap = [weak](size_t index) {
        auto alert = weak.lock();
        if (alert && index < alert->actions_.size()) alert->tapAction(alert->actions_[index]);
    };
    auto style =
        style_ == AlertControllerStyle::Alert ? AlertPanelView::Style::Alert : AlertPanelView::Style::ActionSheet;
    panel_ = AlertPanelView::create(style, title(), message_, std::vector<AlertPanelView::Button>(), std::move(onTap));
    panel_->setFrame(Screen::main().bounds());
    setView(panel_);
    refreshPanel();
}

void AlertController::refreshPanel() {
    // Before loadView there is nothing to update; loadView calls this itself once the panel
    // exists.
    if (!panel_) return;
    std::vector<AlertPanelView::Button> buttons;
    // The cast relies on AlertActionStyle and ButtonKind numbering their cases alike.
    for (auto& action : actions_)
        buttons.push_back({action->title().value_or(""), static_cast<AlertPanelView::ButtonKind>(action->style()),
                           action->enabled()});
    panel_->setTexts(title(), message_);
    panel_->setButtons(std::move(buttons));
}

} // namespace platform::ui
