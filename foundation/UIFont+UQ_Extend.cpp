/*
 * Converts design pixels to points and makes system, bold or named fonts of the resulting size.
 * Every size passes through one factor kept in launch-wide state.
 */
#include "foundation/UIFont+UQ_Extend.h"

#include "platform/core/Device.h"
#include "platform/core/LaunchScope.h"

namespace UQ_Extend {

namespace {
struct PixelFactor {
    std::optional<double> factor;
};

double factor() {
    auto state = platform::LaunchScope::shared<PixelFactor>();
    // The device is asked only while the factor is empty; later calls reuse the stored number.
    if (!state->factor)
        state->factor =
            platform::Device::userInterfaceIdiom() == platform::UserInterfaceIdiom::Phone ? 0.5333333333333333 : 0.5;
    return *state->factor;
}
} // namespace

// 30 pixels become 16 points on a phone and 15 on other devices.
double pointsByPixel(double pixels) { return pixels * factor(); }

platform::Font fontByPixel(double pixels) { return platform::Font::systemFont(pointsByPixel(pixels)); }

platform::Font boldFontByPixel(double pixels) { return platform::Font::boldSystemFont(pointsByPixel(pixels)); }

std::optional<platform::Font> fontByName(const std::string& name, double pixels) {
    return platform::Font::named(name, pointsByPixel(pixels));
}

} // namespace UQ_Extend
