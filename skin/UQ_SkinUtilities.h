#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Color.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UQ_SkinValue;

namespace platform {
class Image;
}

// Converters of the skin engine: profile colour texts, keyboard appearance per style, where an image folder
// lies, and the engine's diagnostic hook.
class UQ_SkinUtilities {
public:
    // An optional "#", then RRGGBB (opaque) or RRGGBBAA; nothing for any other length or unreadable digits.
    static std::optional<platform::Color> uq_skinColorFromHexString(const std::optional<std::string>& text);

    // A one-point image (scale 1) of the colour.
    static std::shared_ptr<platform::Image> uq_skinImageFromColor(const platform::Color& color);
    // An image for a profile or dictionary value. With the profile's image folder: a file name looked up in
    // it (best scale first when the folder lies in the main bundle). Without one: an image unchanged, a name
    // looked up among the app's images, data decoded.
    static std::shared_ptr<platform::Image> uq_skinImageFromObj(const UQ_SkinValue& value);

    // The keyboard appearance (a number) stored under the current style's name, matched without regard to
    // case; 0, the default appearance, when none matches.
    static int64_t uq_skinKeyboardAppearanceFromCheck(const platform::ValueDictionary& appearances);

    // Location records of an image folder: {"path": text, "pathLocation": 0 in the main bundle, 1 in the
    // home directory, 2 elsewhere or missing}.
    enum PathLocation : int64_t { kInMainBundle = 0, kInHome = 1, kElsewhere = 2 };
    static platform::ValueDictionary pathInfoOfProcess(const std::string& path);
    static std::string processPathInfo(const platform::ValueDictionary& record);
    static std::string _uq_path(const platform::ValueDictionary& record);
    static int64_t _uq_location(const platform::ValueDictionary& record);

    // Where the engine sends texts about missing keys and a missing skin information file. It shows nothing.
    static void debugLog(const std::string& message);
};
