#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include "platform/graphics/Color.h"

#include <optional>
#include <string>
#include <unordered_map>

// One style's profile in memory: the top-level keys of the profile file. Keys missing from the file (or of
// the wrong kind) leave their field empty.
class UQ_SkinSource : public platform::Object {
    APP_OBJECT(UQ_SkinSource, platform::Object)
public:
    platform::Value name;           // carried, not interpreted
    platform::Value verson;         // carried, not interpreted
    platform::Value statusBarStyle; // "1" or "UIStatusBarStyleLightContent" (or the number 1) selects light content
    std::optional<std::string> imageBasePath;
    platform::ValueDictionary image;
    platform::ValueDictionary color;
    platform::ValueDictionary other;

    // The colour under the key as the colour resolver reads it, read once per key: a switch asks for the same
    // few keys for every bound view. The profile is not changed after loading; a new one is a new source.
    std::optional<platform::Color> resolvedColor(const std::string& key) const;

protected:
    UQ_SkinSource() = default;
    void init(const platform::Value& data) { initWithJsonData(data); }
    // Fills the fields from a profile dictionary; anything other than a dictionary leaves them all empty.
    void initWithJsonData(const platform::Value& data);

private:
    mutable std::unordered_map<std::string, std::optional<platform::Color>> resolvedColors_;
};
