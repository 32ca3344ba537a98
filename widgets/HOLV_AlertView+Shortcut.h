#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class HOLV_AlertView;
class NUV_AlertViewDelegate;

// The screens' alert shortcut: one alert at a time across the app (the feature switches' alert flag), message
// centred, fading in, on the application's window. Without either button text the alert has one button titled
// "nuv_OK". Nothing shows while another alert is up or when there is no window.
namespace HOLV_AlertViewShortcut {

// The first button's title: the given one, or "nuv_OK" when neither button has a title.
std::optional<std::string> firstButtonTitle(const std::optional<std::string>& buttonTitle,
                                            const std::optional<std::string>& otherButtonTitle);

// Shows the alert `make` builds, fading in on the application's window, unless another alert is up or there is no
// window (then `make` is not called).
void present(const std::function<std::shared_ptr<HOLV_AlertView>()>& make);

void showAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   const std::optional<std::string>& buttonTitle, const std::optional<std::string>& otherButtonTitle,
                   int32_t tag, const std::shared_ptr<NUV_AlertViewDelegate>& delegate);

} // namespace HOLV_AlertViewShortcut
