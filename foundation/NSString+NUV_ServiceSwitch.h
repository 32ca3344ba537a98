#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Fixed tables from codes to user texts and image names.
namespace NUV_ServiceSwitch {

// The message shown for a failed request: the busy or the time-out text with one to three marks.
std::string nuv_urlErrorMsgWithErrorCode(int64_t errorCode);
// The name of an announcement type ("A", "B", "C", other).
std::string nuv_systemPostTypeWithCode(const std::string& type);
// Every flag image name, "unknown_global.svg" first.
std::vector<std::string> nuv_getAllFlagImageName();
// Flag of a global index by its code; an unlisted code gives "China_global.svg".
std::string nuv_getFlagImageNameWithCode(const std::string& code);
// Flag of a global index by its name (or code); an unlisted name gives "unknown_global.svg".
std::string nuv_getImageNameWithName(const std::string& name);
// Flag of a currency or commodity code; an unlisted code gives "unknown_global.svg".
std::string nuv_getCurrencyImageNameWithCode(const std::string& code);

} // namespace NUV_ServiceSwitch
