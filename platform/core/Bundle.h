#pragma once

#include "platform/core/Value.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A folder of resources: the app's resources folder (the main bundle), a language folder
// ("zh-Hans.lproj") or a sub-bundle ("Skin.bundle"). Reads the Info dictionary ("Info.plist"), finds
// resources by name and type, and looks up localised texts in ".strings" tables. The main bundle is the installed
// app's, one per process, not per launch (a relaunch keeps it; tests swap it). Lookups follow the launch's
// preferred languages; main thread only.
class Bundle {
public:
    // The Info key naming the app's string table.
    static constexpr const char* kLocalizableFileNameKey = "Localizable file name";

    // The app's resources folder: the one given at launch, else a "resources" folder beside the binary
    // (or beside one of its parent folders).
    static std::shared_ptr<Bundle> main();
    // The empty text goes back to finding the folder beside the binary.
    static void setMainBundlePath(const std::string& path);
    // A bundle of the folder; null when it is not a folder.
    static std::shared_ptr<Bundle> bundleWithPath(const std::string& path);

    explicit Bundle(std::string path);
    Bundle(const Bundle&) = delete;
    Bundle& operator=(const Bundle&) = delete;

    const std::string& bundlePath() const { return path_; }
    // The Info dictionary; an empty dictionary when there is none.
    Value infoDictionary() const;
    std::optional<Value> objectForInfoDictionaryKey(const std::string& key) const;
    std::optional<std::string> bundleIdentifier() const; // "CFBundleIdentifier"

    // The path of name.type (type may be empty when name carries its extension) in the folder, or in
    // subdirectory of it; then in the language folders in the order of preferredLocalizations(), then
    // "Base.lproj". name may hold folders ("trade/config"). Nothing when absent.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type,
                                               const std::string& subdirectory = "") const;
    // Every file of the type in the folder (or subdirectory), sorted.
    std::vector<std::string> pathsForResources(const std::string& type, const std::string& subdirectory = "") const;

    // The text of key in the table ("Localizable" when empty). A missing key gives value, or the key
    // itself when value is empty.
    std::string localizedString(const std::string& key, const std::string& value = "",
                                const std::string& table = "") const;
    // The table named by the Info key "Localizable file name", "Localizable" when there is none.
    std::string localizationTableName() const;

    // Language folders present ("zh-Hans" for "zh-Hans.lproj"), sorted.
    std::vector<std::string> localizations() const;
    // The present localisations in the order of the preferred languages (a preferred "zh-Hans-CN"
    // matches "zh-Hans"); "Base" is not listed.
    std::vector<std::string> preferredLocalizations() const;

    // The device's preferred languages, most preferred first: the global "AppleLanguages" default of
    // UserDefaults. Default {"zh-Hans"}.
    static std::vector<std::string> preferredLanguages();
    static void setPreferredLanguages(std::vector<std::string> languages);

private:
    const ValueDictionary& stringsTable(const std::string& name) const;

    std::string path_;
    mutable std::optional<Value> info_;
    mutable std::map<std::string, ValueDictionary> tables_;
    mutable std::optional<std::vector<std::string>> localizations_;
};

// Reads a ".strings" table: the "key" = "value"; text form (with comments and escapes, UTF-8 or UTF-16
// with a byte-order mark) or a property list. Nothing when the text is malformed.
std::optional<ValueDictionary> parseStringsTable(const Data& bytes);

} // namespace platform
