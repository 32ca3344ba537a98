#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Control.h"

#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace platform {
class Image;
}
class UQ_TriangleView;

// Buttons made and configured in one call. Every made button is of the custom type and reacts to touch-up-inside.
namespace NUV_Category {

// A background image given by its name in the app's resources or as an image; nothing changes nothing.
using ImageOrName = std::variant<std::monostate, std::string, std::shared_ptr<platform::Image>>;

// Sets the normal title (a missing one clears it); the colour and the font only when given.
std::shared_ptr<platform::ui::Button> uq_button(const std::shared_ptr<platform::ui::Button>& button,
                                                const std::optional<std::string>& title,
                                                const std::optional<platform::Color>& titleColor,
                                                const std::optional<platform::Font>& titleFont);
// The background images of the normal and the selected state, each only when given.
std::shared_ptr<platform::ui::Button> uq_button(const std::shared_ptr<platform::ui::Button>& button,
                                                const ImageOrName& noSelectImg, const ImageOrName& selectImg);

// A custom-type button with the frame and the tag and no action yet.
std::shared_ptr<platform::ui::Button> nuv_createButton(const platform::Rect& frame, int64_t tag);

template <class T, class S>
std::shared_ptr<platform::ui::Button> nuv_createButton(const platform::Rect& frame, int64_t tag,
                                                       const std::shared_ptr<T>& target, void (T::*selector)(S&)) {
    auto button = nuv_createButton(frame, tag);
    button->addTarget(target, selector, platform::ui::ControlEventTouchUpInside);
    return button;
}

// The delegate form: the delegate's buttonAction(sender) runs.
template <class T>
std::shared_ptr<platform::ui::Button> nuv_createButton(const platform::Rect& frame, int64_t tag,
                                                       const std::shared_ptr<T>& delegate) {
    return nuv_createButton(frame, tag, delegate, &T::buttonAction);
}

template <class T, class S>
std::shared_ptr<platform::ui::Button>
nuv_createButton(const platform::Rect& frame, int64_t tag, const std::optional<std::string>& title,
                 const std::optional<platform::Color>& titleColor, const std::optional<platform::Font>& titleFont,
                 const std::shared_ptr<T>& target, void (T::*selector)(S&)) {
    return uq_button(nuv_createButton(frame, tag, target, selector), title, titleColor, titleFont);
}

template <class T>
std::shared_ptr<platform::ui::Button>
nuv_createButton(const platform::Rect& frame, int64_t tag, const std::optional<std::string>& title,
                 const std::optional<platform::Color>& titleColor, const std::optional<platform::Font>& titleFont,
                 const std::shared_ptr<T>& delegate) {
    return uq_button(nuv_createButton(frame, tag, delegate), title, titleColor, titleFont);
}

template <class T>
std::shared_ptr<platform::ui::Button> nuv_createButton(const platform::Rect& frame, const ImageOrName& noSelectImg,
                                                       const ImageOrName& selectImg, int64_t tag,
                                                       const std::shared_ptr<T>& delegate) {
    return uq_button(nuv_createButton(frame, tag, delegate), noSelectImg, selectImg);
}

// Title, colour and font set as given, missing ones included (the platform defaults come back); the two
// background images by name (a missing or unknown name gives none).
std::shared_ptr<platform::ui::Button> nuv_createButtonNamed(const platform::Rect& frame,
                                                            const std::optional<std::string>& noSelectImgName,
                                                            const std::optional<std::string>& selectImgName,
                                                            int64_t tag, const std::optional<std::string>& title,
                                                            const std::optional<platform::Color>& titleColor,
                                                            const std::optional<platform::Font>& titleFont);

template <class T, class S>
std::shared_ptr<platform::ui::Button>
nuv_createButton(const platform::Rect& frame, const std::optional<std::string>& noSelectImgName,
                 const std::optional<std::string>& selectImgName, int64_t tag, const std::optional<std::string>& title,
                 const std::optional<platform::Color>& titleColor, const std::optional<platform::Font>& titleFont,
                 const std::shared_ptr<T>& target, void (T::*selector)(S&)) {
    auto button = nuv_createButtonNamed(frame, noSelectImgName, selectImgName, tag, title, titleColor, titleFont);
    button->addTarget(target, selector, platform::ui::ControlEventTouchUpInside);
    return button;
}

template <class T>
std::shared_ptr<platform::ui::Button>
nuv_createButton(const platform::Rect& frame, const std::optional<std::string>& noSelectImgName,
                 const std::optional<std::string>& selectImgName, int64_t tag, const std::optional<std::string>& title,
                 const std::optional<platform::Color>& titleColor, const std::optional<platform::Font>& titleFont,
                 const std::shared_ptr<T>& delegate) {
    return nuv_createButton(frame, noSelectImgName, selectImgName, tag, title, titleColor, titleFont, delegate,
                            &T::buttonAction);
}

// A right-angled triangle of side w in the colour, its right angle in the button's bottom-right corner, inset by
// the bottom and the right pad.
std::shared_ptr<UQ_TriangleView> uq_addRightBottomCornerTriangleWithColor(platform::ui::Button& self,
                                                                          const std::optional<platform::Color>& color,
                                                                          double width, double bottomPad,
                                                                          double rightPad);

} // namespace NUV_Category
