#pragma once

#include "platform/graphics/Font.h"

#include <optional>
#include <string>

// Fonts by name for widgets and screens: a literal PingFang name or one looked up by skin key.
namespace NUV_FontHandle {

// The named font at the size; on a system older than 9.0 a PingFang name gives "HelveticaNeue-Light". A missing
// or unknown name gives the system font of the size.
platform::Font nuv_fontWithName(const std::optional<std::string>& name, double size);
// Whether the name begins with "PingFang" (case-sensitive).
bool fontNamePingFang(const std::optional<std::string>& name);
// A PingFang name's size made smaller by 2, or by screen width / 375 x 2 (whole points) from 375 points up;
// other names keep the base size.
double PingFangFontSize(const std::optional<std::string>& name, double baseFontSize);

} // namespace NUV_FontHandle
