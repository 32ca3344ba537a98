#include "me/framework/MeStoredHeadImage.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/graphics/Image.h"

namespace MeStoredHeadImage {

std::string path() { return platform::AppHome::documents() + "/" + kFileName; }

std::shared_ptr<platform::Image> read() {
    if (auto stored = platform::Image::fromFile(path())) return stored;
    return platform::Image::named(kDefaultImageName);
}

bool write(const std::shared_ptr<platform::Image>& image) {
    const std::string file = path();
    if (!image) return !platform::files::exists(file) || bool(platform::files::removeItem(file));
    auto png = image->pngData();
    return png && bool(platform::files::writeAtomically(file, *png));
}

} // namespace MeStoredHeadImage
