#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The skin text of the trade pages and the page calls that hand it over.
class NUV_TradeSkin {
public:
    static constexpr const char* kTradeSkinFileName = "TradeSkin_0.json";

    // The file's whole text; nothing when it cannot be read as UTF-8.
    static std::optional<std::string> JSONContentInFilePath(const std::string& path);

    // The page calls for a skin type: setSkin with the day skin text (type 0) or "-1", then setAppTheme with
    // "day" or "night". Arguments are written as script string literals, so no text can break the call.
    static std::string setSkinScript(int64_t skinType);
    static std::string setAppThemeScript(int64_t skinType);
};
