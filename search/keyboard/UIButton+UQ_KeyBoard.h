#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Button.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// Key buttons of the input keyboard made in one call.
namespace UQ_KeyBoard {

// Frame, tag and normal title; the title colour and font only when given; the app bundle's named background
// images of the normal and the selected state only when named.
void uq_setUpButton(platform::ui::Button& button, const platform::Rect& frame,
                    const std::optional<std::string>& normalSelectImgName,
                    const std::optional<std::string>& selectImgName, int64_t tag,
                    const std::optional<std::string>& title, const std::optional<platform::Color>& titleColor,
                    const std::optional<platform::Font>& titleFont);

// A custom-type button set up as above whose touch-up-inside runs the selector.
template <class T, class S>
std::shared_ptr<platform::ui::Button>
uq_createButton(const platform::Rect& frame, const std::optional<std::string>& normalSelectImgName,
                const std::optional<std::string>& selectImgName, int64_t tag, const std::optional<std::string>& title,
                const std::optional<platform::Color>& titleColor, const std::optional<platform::Font>& titleFont,
                const std::shared_ptr<T>& target, void (T::*selector)(S&)) {
    auto button = platform::ui::Button::buttonWithType(platform::ui::ButtonType::Custom);
    uq_setUpButton(*button, frame, normalSelectImgName, selectImgName, tag, title, titleColor, titleFont);
    button->addTarget(target, selector, platform::ui::ControlEventTouchUpInside);
    return button;
}

// Rounds the corners and clips to them.
void uq_setCornerRadio(platform::ui::Button& button, double radius);

} // namespace UQ_KeyBoard
