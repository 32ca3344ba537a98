/*
 * Builds script calls as text for the caller to run; for type 0 the skin file is read afresh on
 * each call, for another type no file is touched.
 */
#include "skin/NUV_TradeSkin.h"

#include "platform/core/Bundle.h"
#include "platform/core/Files.h"
#include "platform/core/ScriptLiteral.h"

std::optional<std::string> NUV_TradeSkin::JSONContentInFilePath(const std::string& path) {
    return platform::files::readText(path);
}

std::string NUV_TradeSkin::setSkinScript(int64_t skinType) {
    std::string skin = "-1";
    if (skinType == 0) {
        auto path = platform::Bundle::main()->pathForResource(kTradeSkinFileName, "");
        skin = path ? JSONContentInFilePath(*path).value_or("") : "";
    }
    return "setSkin(" + platform::scriptLiteral(skin) + ")";
}

std::string NUV_TradeSkin::setAppThemeScript(int64_t skinType) {
    // Any type other than 0 counts as night, in line with the test in setSkinScript.
    return "setAppTheme(" + platform::scriptLiteral(skinType == 0 ? "day" : "night") + ")";
}
