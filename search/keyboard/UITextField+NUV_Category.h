#pragma once

#include "platform/core/Text.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/graphics/ParagraphStyle.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Object;
}
namespace platform::ui {
class TextField;
enum class TextBorderStyle;
} // namespace platform::ui

// Text fields that come with one of the app's keyboards as their input view, and, when asked, a bar above it that
// hides it. `delegate` receives the field's delegate messages and the keyboard's, for the protocols it adopts.
namespace NUV_Category {

// Keyboard type 1006 of the first and third factories: the system keyboard, no keyboard of ours and no bar.
inline constexpr int32_t kSystemKeyBoardType = 1006;

// The older keyboard of the type (220-point height rule) with its 38-point bar when asked.
std::shared_ptr<platform::ui::TextField>
nuv_createTextFiled(const platform::Rect& frame, const std::optional<platform::Font>& textFont,
                    const std::optional<platform::Color>& textColor, platform::TextAlignment textAliType,
                    platform::ui::TextBorderStyle borderStyle, const std::optional<std::string>& backgroundImgName,
                    int32_t keyBoardType, bool keyBoardAccessory, const std::shared_ptr<platform::Object>& delegate);
// The input keyboard of the type opening on the style, for every type, with its 44-point bar when asked.
std::shared_ptr<platform::ui::TextField>
nuv_createNewTextFiled(const platform::Rect& frame, const std::optional<platform::Font>& textFont,
                       const std::optional<platform::Color>& textColor, platform::TextAlignment textAliType,
                       platform::ui::TextBorderStyle borderStyle, const std::optional<std::string>& backgroundImgName,
                       uint64_t keyBoardType, uint64_t keyBoardShowStyle, bool keyBoardAccessory,
                       const std::shared_ptr<platform::Object>& delegate);
// As the first factory; direction 0 makes the keyboard screen width / 375 × 100 high, unrounded.
std::shared_ptr<platform::ui::TextField>
nuv_createTextFiledKeyDirection(const platform::Rect& frame, const std::optional<platform::Font>& textFont,
                                const std::optional<platform::Color>& textColor, platform::TextAlignment textAliType,
                                platform::ui::TextBorderStyle borderStyle,
                                const std::optional<std::string>& backgroundImgName, int32_t keyBoardType,
                                int32_t keyDirection, bool keyBoardAccessory,
                                const std::shared_ptr<platform::Object>& delegate);

// The selection as a location and a length from the start of the text (length 0: a bare cursor).
platform::text::Range selectedRange(const platform::ui::TextField& self);
void setSelectedRange(platform::ui::TextField& self, platform::text::Range range);

} // namespace NUV_Category
