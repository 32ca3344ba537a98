#include "platform/network/FileURL.h"

#include "platform/core/Text.h"

#include <filesystem>

namespace platform {

std::string fileURLString(std::string_view path) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(std::filesystem::path(path), error);
    if (error) absolute = std::filesystem::path(path);
    const std::string normal = absolute.lexically_normal().string();
    // The engine keeps these as they are in a path, and every other byte outside the letters and digits escaped.
    static const auto kKept = text::AllowedCharacters::urlPathAllowed().adding(";[]");
    return "file://" + text::percentEncode(normal, kKept);
}

} // namespace platform
