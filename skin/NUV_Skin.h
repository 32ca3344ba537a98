#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Color.h"

#include <cstdint>
#include <optional>
#include <string>

// The older numbered skin tables: the launch's skin type (0 day, 1 night; 0 at every start) and one flat table
// per type, the property list "Skin_<type>" among the app's resources. Screens read values when they build their
// views and rebuild on "Notification_SettingSkin"; nothing here is applied again by itself. Main thread only.
class NUV_Skin {
public:
    static void setSkinType(int64_t type);
    static int64_t skinType();

    // The stored "#RRGGBB" text as an opaque colour (black when it cannot be read); nothing for a missing key.
    static std::optional<platform::Color> color(const std::string& key);
    static std::optional<std::string> FontName(const std::string& key);
    // The stored size (points on a 375-point-wide screen) scaled to the screen; 0 for a missing key.
    static double FontSize(const std::string& key);
    // The stored colour text itself (to recolour SVG icons).
    static std::optional<std::string> getColorString(const std::string& key);
    static std::optional<std::string> ImageName(const std::string& key);

    // The current type's table, loaded once a launch and then kept; null while its file is missing.
    static const platform::ValueDictionary* skinDic();
    // The current type's table read from its file, not cached.
    static std::optional<platform::ValueDictionary> getSkinDic();

private:
    static const platform::Value* valueForKey(const std::string& key);
};
