/*
 * Shows a message with one "OK" button in two ways: as a self-standing alert view, or as an alert
 * controller that a given screen presents.
 */
#include "foundation/UIAlertController+UQ_Extend.h"

#include "platform/ui/AlertAction.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/AlertView.h"

namespace UQ_Extend {

void uq_showAlert(const std::string& message) {
    // The empty weak pointer stands for no delegate, so no object is told about the button press.
    const std::weak_ptr<platform::ui::AlertViewDelegate> noDelegate;
    platform::ui::AlertView::create(std::nullopt, message, noDelegate, "OK")->show();
}

void uq_showAlert(const std::string& message, platform::ui::ViewController& viewController) {
    auto alert =
        platform::ui::AlertController::create(std::nullopt, message, platform::ui::AlertControllerStyle::Alert);
    alert->addAction(platform::ui::AlertAction::create("OK", platform::ui::AlertActionStyle::Default));
    viewController.presentViewController(alert, true);
}

} // namespace UQ_Extend
