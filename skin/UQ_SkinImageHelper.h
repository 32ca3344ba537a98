#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Bundle;
class Image;
} // namespace platform

// Loads a profile's images from its image folder, picking the best scale of each file for the screen.
class UQ_SkinImageHelper {
public:
    // The file of exactly that name in the folder (no scale search, no default extension).
    static std::shared_ptr<platform::Image> imageNamed(const std::string& name, const std::string& folder);
    // The best-scaled file for the name in the bundle; the name's extension is the type ("png" when it has none).
    static std::shared_ptr<platform::Image> imageNamed(const std::string& name, const platform::Bundle& bundle);
    // The scales to try, best first, for the screen's scale: 1× → 1, 2, 3; 2× → 2, 3, 1; 3× → 3, 2, 1.
    static std::vector<double> preferredScales();
    static std::optional<std::string> pathForScaledResource(const std::string& name, const std::string& type,
                                                            const platform::Bundle& bundle);

    // The name with "@<scale>x" appended (after the whole name, or before the path's extension); unchanged for
    // scale 1, an empty text or a folder name ending in "/".
    static std::string stringByAppendingNameScale(const std::string& name, double scale);
    static std::string stringByAppendingPathScale(const std::string& path, double scale);
};
