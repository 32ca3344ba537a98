#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include "platform/graphics/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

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
    // A colour key's number, the same for every profile of the launch: a bound view keeps it, and a switch reads
    // the key's colour by it without hashing the key again for every view.
    static uint32_t colorKeyNumber(const std::string& key);
    // The same as resolvedColor(key) for the key of that number.
    const std::optional<platform::Color>& resolvedColor(uint32_t keyNumber) const;

protected:
    UQ_SkinSource() = default;
    void init(const platform::Value& data) { initWithJsonData(data); }
    // Fills the fields from a profile dictionary; anything other than a dictionary leaves them all empty.
    void initWithJsonData(const platform::Value& data);

private:
    mutable std::unordered_map<std::string, std::optional<platform::Color>> resolvedColors_;
    // By key number; a slot not yet read is empty.
    mutable std::vector<std::optional<std::optional<platform::Color>>> numberedColors_;
};
