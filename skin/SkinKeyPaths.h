#pragma once

#include "skin/UQ_SkinValue.h"

#include <optional>
#include <string>

namespace platform {
class Object;
}

// The key paths the app binds skins to, with their setters by class: colours of views, labels, layers, bars,
// switches, tables and text inputs; images of image views, bar items and bars. Only these can be bound by key
// path; a value of the wrong kind sets the platform default.
class SkinKeyPaths {
public:
    // Whether the object has a setter for the key path.
    static bool knows(const platform::Object& object, const std::string& keyPath);
    // Sets the value; false (and no change) for a key path the object does not know.
    static bool set(platform::Object& object, const std::string& keyPath, const UQ_SkinValue& value);

    // A class's setter for a key path (null for none): kept by a bound object, so that a switch sets the value
    // again without finding the setter.
    struct Setter;
    static const Setter* setterFor(const platform::Object& object, const std::string& keyPath);
    // Sets the value with a setter found for the object's class.
    static void set(platform::Object& object, const Setter& setter, const UQ_SkinValue& value);
    // Whether the setter sets a colour, which setColor then sets as set() sets the colour's value (no colour as
    // nil), without making a skin value: a switch sets hundreds.
    static bool setsColor(const Setter& setter);
    static void setColor(platform::Object& object, const Setter& setter, const std::optional<platform::Color>& color);
};
