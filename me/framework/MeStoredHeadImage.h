#pragma once

#include <memory>
#include <string>

namespace platform {
class Image;
}

// The head image of the framework's Me screens, kept as a PNG file in Documents so the Me tab and the personal
// information screen show the same picture. Main thread only.
namespace MeStoredHeadImage {

inline constexpr const char* kFileName = "Me_HeadImageIcon_Default.png";
// The bundle picture shown while no head image is stored.
inline constexpr const char* kDefaultImageName = "Me_MessageHeadImage.png";

std::string path();
// The stored picture, read anew each time; the bundle default when there is none.
std::shared_ptr<platform::Image> read();
// Writes the picture's PNG atomically; no picture deletes the file. Answers whether the file now holds what was
// asked.
bool write(const std::shared_ptr<platform::Image>& image);

} // namespace MeStoredHeadImage
