#pragma once

#include <string>

// Edition-specific wording: this edition keeps its own text of some keys under the key + "_HOLV".
namespace NUV_QSTDifferentSwitch {

inline constexpr const char* kEditionSuffix = "_HOLV";

// The localised text of key + "_HOLV" when the table has it, else the localised text of the key
// (the key itself when that is missing too).
std::string nuv_characterDisplayQSTDiffWithKey(const std::string& key);

} // namespace NUV_QSTDifferentSwitch
