#pragma once

#include "platform/core/Value.h"

#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

class Image;

// The image loader's two caches: decoded images in memory (the most recently used, within a pixel budget)
// and the downloaded bytes in a folder on disk, one file per key. Used from the decoding queue too; guarded.
class ImageCache {
public:
    explicit ImageCache(std::string folder, size_t memoryPixelBudget = 32u << 20);

    const std::string& folder() const { return folder_; }
    // The file that holds (or would hold) the key's bytes: the MD5 of the key, with the URL's extension.
    std::string defaultCachePathForKey(const std::string& key) const;

    std::shared_ptr<Image> imageFromMemoryCacheForKey(const std::string& key);
    // Reads and decodes the stored bytes, and keeps the image in memory; nothing when absent or undecodable.
    std::shared_ptr<Image> imageFromDiskCacheForKey(const std::string& key);
    bool diskImageExistsWithKey(const std::string& key) const;

    void storeImageInMemory(const std::shared_ptr<Image>& image, const std::string& key);
    // Writes the bytes atomically; false when the file cannot be written.
    bool storeImageDataToDisk(const Data& data, const std::string& key);
    void removeImageForKey(const std::string& key);
    void clearMemory();
    void clearDisk();

private:
    std::string folder_;
    size_t budget_;
    std::mutex mutex_;
    size_t used_ = 0;
    std::list<std::pair<std::string, std::shared_ptr<Image>>> recent_; // most recent first
    std::unordered_map<std::string, decltype(recent_)::iterator> index_;
};

} // namespace platform
