/*
 * Finds image files for a name, either directly in a folder or in a bundle with scale suffixes.
 * The bundle path splits off the extension, then tries one candidate name per scale in the order
 * set by preferredScales, and loads the first path the bundle knows. For "icon.png" on a screen of
 * scale 2 it tries "icon@2x", "icon@3x" and "icon", each with type "png".
 */
#include "skin/UQ_SkinImageHelper.h"

#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Text.h"
#include "platform/core/Value.h"
#include "platform/graphics/Image.h"

#include <cfloat>
#include <cmath>

namespace text = platform::text;

namespace {

// Scale 1 has no suffix, and an empty name or one ending in "/" has no file name to add it to.
bool keepsName(const std::string& name, double scale) {
    return std::fabs(scale - 1) <= FLT_EPSILON || name.empty() || text::hasSuffix(name, "/");
}

std::string scaleSuffix(double scale) { return "@" + platform::Value(scale).numberDescription() + "x"; }

} // namespace

std::shared_ptr<platform::Image> UQ_SkinImageHelper::imageNamed(const std::string& name, const std::string& folder) {
    return platform::Image::fromFile(text::appendingPathComponent(folder, name));
}

std::shared_ptr<platform::Image> UQ_SkinImageHelper::imageNamed(const std::string& name,
                                                                const platform::Bundle& bundle) {
    std::string type = text::pathExtension(name);
    // A name without an extension is looked up as a PNG.
    if (type.empty()) type = "png";
    auto path = pathForScaledResource(text::deletingPathExtension(name), type, bundle);
    return path ? platform::Image::fromFile(*path) : nullptr;
}

std::vector<double> UQ_SkinImageHelper::preferredScales() {
    // Worked out from the screen each time: the phone's screen never changes, tests' screens do.
    const double scale = platform::Device::screen().scale;
    // Each list holds all three scales, so an image supplied in a single size is still found. A
    // scale of 1.5 falls in the second case.
    if (scale <= 1) return {1, 2, 3};
    if (scale <= 2) return {2, 3, 1};
    return {3, 2, 1};
}

std::optional<std::string> UQ_SkinImageHelper::pathForScaledResource(const std::string& name, const std::string& type,
                                                                     const platform::Bundle& bundle) {
    if (name.empty()) return std::nullopt;
    // Such a name never gets a suffix, so every scale would repeat this one lookup.
    if (text::hasSuffix(name, "/")) return bundle.pathForResource(name, type);
    for (double scale : preferredScales()) {
        // With no separate type, the name may carry its own extension, and the suffix has to go
        // before it.
        const std::string candidate =
            type.empty() ? stringByAppendingPathScale(name, scale) : stringByAppendingNameScale(name, scale);
        if (auto path = bundle.pathForResource(candidate, type)) return path;
    }
    return std::nullopt;
}

std::string UQ_SkinImageHelper::stringByAppendingNameScale(const std::string& name, double scale) {
    if (keepsName(name, scale)) return name;
    return name + scaleSuffix(scale);
}

std::string UQ_SkinImageHelper::stringByAppendingPathScale(const std::string& path, double scale) {
    if (keepsName(path, scale)) return path;
    const std::string extension = text::pathExtension(path);
    if (extension.empty()) return path + scaleSuffix(scale);
    return text::appendingPathExtension(text::deletingPathExtension(path) + scaleSuffix(scale), extension);
}
