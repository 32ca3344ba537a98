/*
 * Picks a font through a chain of fallbacks ending in the system font, and trims the size for
 * PingFang names.
 */
#include "widgets/UIFont+NUV_FontHandle.h"

#include "platform/core/Device.h"
#include "widgets/DesignScale.h"

namespace NUV_FontHandle {

platform::Font nuv_fontWithName(const std::optional<std::string>& name, double size) {
    if (name && !platform::Device::systemVersionAtLeast("9.0") && fontNamePingFang(name)) {
        // When this substitute can't be loaded, control falls through and the requested name is
        // still tried.
        if (auto font = platform::Font::named("HelveticaNeue-Light", size)) return *font;
    }
    if (name) {
        if (auto font = platform::Font::named(*name, size)) return *font;
    }
    return platform::Font::systemFont(size);
}

bool fontNamePingFang(const std::optional<std::string>& name) { return name && name->starts_with("PingFang"); }

double PingFangFontSize(const std::optional<std::string>& name, double baseFontSize) {
    if (!fontNamePingFang(name)) return baseFontSize;
    // A base of 16 with a scaled value of 2 gives 14.
    return baseFontSize - design_scale::scaled(2);
}

} // namespace NUV_FontHandle
