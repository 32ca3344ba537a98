/*
 * Finds a resource's path by trying its name with each screen scale in turn, in an order set by
 * the main screen. That order is worked out on first use and kept in a launch-scoped ScaleOrder,
 * so a later scale change does not alter it.
 */
#include "foundation/NSBundle+UQ_Extend.h"

#include "foundation/NSString+UQ_Extend.h"
#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/ui/Screen.h"

namespace UQ_Extend {

namespace {
struct ScaleOrder {
    std::optional<std::vector<double>> scales;
};
} // namespace

std::vector<double> preferredScales() {
    auto order = platform::LaunchScope::shared<ScaleOrder>();
    if (!order->scales) {
        const double scale = platform::ui::Screen::main().scale();
        // The larger scale is tried before the smaller: a 2x screen falls back to 3x before 1x.
        if (scale <= 1)
            order->scales = {1, 2, 3};
        else if (scale <= 2)
            order->scales = {2, 3, 1};
        else
            order->scales = {3, 2, 1};
    }
    return *order->scales;
}

std::optional<std::string> uq_pathForScaledResource(const platform::Bundle& self, const std::string& name,
                                                    const std::string& type) {
    if (name.empty()) return std::nullopt;
    // A name ending in a slash has no file part to carry a scale, so it is looked up unchanged.
    if (name.ends_with("/")) return self.pathForResource(name, type);
    for (double scale : preferredScales()) {
        const std::string candidate =
            type.empty() ? uq_stringByAppendingPathScale(name, scale) : uq_stringByAppendingNameScale(name, scale);
        if (auto path = self.pathForResource(candidate, type)) return path;
    }
    return std::nullopt;
}

} // namespace UQ_Extend
