#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Bundle;
class Image;
} // namespace platform

// Chooses the language folder ("zh-Hans.lproj", "zh-Hant.lproj") that every text of the app comes from: the one
// the user picked, else the device's language, else simplified Chinese. The choice lives in the user defaults
// ("userLanguage"); the folder's bundle is kept for the launch. Main thread only.
class NUV_LanguageManager {
public:
    NUV_LanguageManager() = delete;

    static constexpr const char* kUserLanguageKey = "userLanguage";
    static constexpr const char* kLastSystemLanguageKey = "lastSystemLanguage";
    static constexpr const char* kDefaultLanguage = "zh-Hans";

    // The bundle of the language in force, chosen on first use (initUserLanguage). Null only when the app has
    // not even the simplified Chinese folder.
    static std::shared_ptr<platform::Bundle> bundle();
    // Takes the stored language, or on a fresh install the device's (stored from then on), and loads its folder.
    static void initUserLanguage();
    // The stored language; nothing before the first text lookup or choice of a fresh install.
    static std::optional<std::string> userLanguage();
    // Switches every later lookup to the language's folder (simplified Chinese when the app has none) and stores
    // the language as given. Posts nothing: the caller announces the switch.
    static void setUserlanguage(const std::string& language);
    // The device's preferred language; empty when the device reports none.
    static std::string systemLanguage();
    // True once after the device's language changed since the last call; the first call only records it.
    static bool systemLanguageChanged();
    // The named image in the language's own form where its folder holds one (pictures that show text), else the
    // app's one image of that name.
    static std::shared_ptr<platform::Image> imageNamed(const std::string& name);
};
