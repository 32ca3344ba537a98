/*
 * Keeps the memory entries in a list ordered by use, with a map from key to list position; list,
 * map and pixel total change together under the mutex. The disk side has no index: a file's path
 * follows from its key alone, and file access happens outside the lock. A disk hit is decoded and
 * then enters the memory list like a fresh download.
 */
#include "platform/network/ImageCache.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/network/URL.h"

#include <algorithm>
#include <cctype>

namespace platform {

namespace {
// Counts the image's own pixels plus those of its frames: 100x100 with three frames of that size
// costs 40,000. The minimum of 1 keeps an empty image from being free. The value must not change
// while an image is cached, since removal subtracts it again.
size_t cost(const Image& image) {
    size_t pixels = size_t(image.pixelWidth()) * size_t(image.pixelHeight());
    for (const auto& frame : image.frames()) pixels += size_t(frame->pixelWidth()) * size_t(frame->pixelHeight());
    return std::max<size_t>(pixels, 1);
}

// A short, plain extension of the URL's path ("png", "jpg"); nothing odd reaches a file name.
std::string extensionOf(const std::string& key) {
    auto url = URL::parse(key);
    std::string path = url ? url->path() : key;
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "/v1.2/logo" has no extension,
    // "/v1/logo.png" has "png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string ext = path.substr(dot + 1);
    if (ext.empty() || ext.size() > 5) return "";
    for (char c : ext) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return "";
    }
    return ext;
}
} // namespace

ImageCache::ImageCache(std::string folder, size_t memoryPixelBudget)
    : folder_(std::move(folder)), budget_(memoryPixelBudget) {}

std::string ImageCache::defaultCachePathForKey(const std::string& key) const {
    std::string name = text::md5Hex(key);
    std::string ext = extensionOf(key);
    if (!ext.empty()) name += "." + ext;
    return text::appendingPathComponent(folder_, name);
}

std::shared_ptr<Image> ImageCache::imageFromMemoryCacheForKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // splice moves the node without invalidating iterators, so the map entry stays correct.
    recent_.splice(recent_.begin(), recent_, it->second);
    return it->second->second;
}

std::shared_ptr<Image> ImageCache::imageFromDiskCacheForKey(const std::string& key) {
    // The mutex is not recursive, so this method must not hold it while calling the two memory
    // methods, which lock it themselves.
    if (auto image = imageFromMemoryCacheForKey(key)) return image;
    auto bytes = files::readFile(defaultCachePathForKey(key));
    if (!bytes) return nullptr;
    auto image = Image::fromData(*bytes);
    if (image) storeImageInMemory(image, key);
    return image;
}

bool ImageCache::diskImageExistsWithKey(const std::string& key) const {
    return files::exists(defaultCachePathForKey(key));
}

void ImageCache::storeImageInMemory(const std::shared_ptr<Image>& image, const std::string& key) {
    if (!image) return;
    std::lock_guard lock(mutex_);
    // Replacing a key first takes the old image's cost off the total, or it would be counted
    // twice.
    if (auto it = index_.find(key); it != index_.end()) {
        used_ -= cost(*it->second->second);
        recent_.erase(it->second);
        index_.erase(it);
    }
    recent_.emplace_front(key, image);
    index_[key] = recent_.begin();
    used_ += cost(*image);
    // Drops the least recently used until the total fits, but keeps the newest even when it alone
    // exceeds the budget. The default budget is 33,554,432 pixels: two images costing 16,777,216
    // each fit exactly, and a third pushes out the oldest.
    while (used_ > budget_ && recent_.size() > 1) {
        auto& last = recent_.back();
        used_ -= cost(*last.second);
        // last refers into the list node, so the map entry goes before pop_back destroys the key.
        index_.erase(last.first);
        recent_.pop_back();
    }
}

bool ImageCache::storeImageDataToDisk(const Data& data, const std::string& key) {
    // Creating the folder on each store lets writes work again after clearDisk.
    if (!files::createDirectories(folder_)) return false;
    return files::writeAtomically(defaultCachePathForKey(key), data).ok();
}

void ImageCache::removeImageForKey(const std::string& key) {
    {
        std::lock_guard lock(mutex_);
        if (auto it = index_.find(key); it != index_.end()) {
            used_ -= cost(*it->second->second);
            recent_.erase(it->second);
            index_.erase(it);
        }
    }
    std::string path = defaultCachePathForKey(key);
    if (files::exists(path)) files::removeItem(path);
}

void ImageCache::clearMemory() {
    std::lock_guard lock(mutex_);
    recent_.clear();
    index_.clear();
    used_ = 0;
}

void ImageCache::clearDisk() {
    if (files::exists(folder_)) files::removeItem(folder_);
}

} // namespace platform
