#include "widgets/UIFont+NUV_FontHandle.h"

#include "platform/core/Device.h"
#include "platform/ui/Screen.h"

#include <cmath>

namespace NUV_FontHandle {

platform::Font nuv_fontWithName(const std::optional<std::string>& name, double size) {
    if (name && !platform::Device::systemVersionAtLeast("9.0") && fontNamePingFang(name)) {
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
    const double ratio = platform::ui::Screen::main().bounds().size.width / 375.0;
    const double d = ratio < 1 ? 2 : std::trunc(ratio * 2);
    return baseFontSize - d;
}

} // namespace NUV_FontHandle
