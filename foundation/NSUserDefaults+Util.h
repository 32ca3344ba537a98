#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <string>

// Plain values in the standard user defaults, written to disk at once.
namespace Util {

// A null value removes the key. False when the value is not a property-list value or the write failed.
bool nuv_saveObject(const platform::Value& object, const std::string& key);
std::optional<platform::Value> nuv_objectForKey(const std::string& key);

} // namespace Util
