#include "widgets/HOLV_AlertView+Shortcut.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "widgets/HOLV_AlertView.h"

namespace HOLV_AlertViewShortcut {

std::optional<std::string> firstButtonTitle(const std::optional<std::string>& buttonTitle,
                                            const std::optional<std::string>& otherButtonTitle) {
    if (!buttonTitle && !otherButtonTitle) return NUV_LocalizedText("nuv_OK");
    return buttonTitle;
}

void present(const std::function<std::shared_ptr<HOLV_AlertView>()>& make) {
    auto flags = NUV_SupportFunManager::shareInstance();
    auto window = platform::ui::Application::shared()->appWindow();
    // An alert nobody can see would keep the flag up and block every later one.
    if (flags->bAlertViewShow || !window) return;
    flags->bAlertViewShow = true;
    auto alert = make();
    alert->bAscend = false;
    alert->alertViewShow();
    window->addSubview(alert);
}

void showAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   const std::optional<std::string>& buttonTitle, const std::optional<std::string>& otherButtonTitle,
                   int32_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate) {
    present([&] {
        return HOLV_AlertView::createAlertViewWithTitle(
            title.value_or(""), message.value_or(""), platform::TextAlignment::Center,
            firstButtonTitle(buttonTitle, otherButtonTitle).value_or(""), otherButtonTitle.value_or(""), tag, delegate);
    });
}

} // namespace HOLV_AlertViewShortcut
