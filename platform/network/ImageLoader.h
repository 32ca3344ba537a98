#pragma once

#include "platform/core/Error.h"
#include "platform/network/ImageCache.h"
#include "platform/network/ImageLoadOperation.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Image;
struct ImageLoaderState;

// Loads images by URL: from the memory cache, else from the disk cache (a folder under Caches), else
// from the network, decoding off the main thread and keeping both caches. Completions come on the main
// loop; a memory hit completes at once, inside the call. Use from the main thread; its caches are shared with the
// decoding queue and guard themselves.
class ImageLoader {
public:
    enum class CacheType { None, Disk, Memory };
    enum Options : unsigned {
        // Try again a URL whose answer was not an image (by default such a URL fails at once).
        RetryFailed = 1 << 0,
    };
    using Completion = std::function<void(const std::shared_ptr<Image>&, const std::optional<Error>&, CacheType,
                                          const std::string& url)>;

    // Error domain of answers that are no image (with the HTTP status as code when that was the cause).
    static constexpr const char* kErrorDomain = "platform.image";

    // The loader of the app, for the launch: it caches under the app home's Caches folder (the home of the
    // launch).
    static ImageLoader& shared();
    // A loader caching under the app home's Caches folder.
    ImageLoader();
    explicit ImageLoader(std::string diskCacheFolder);
    ~ImageLoader();

    ImageCache& imageCache();
    std::string cacheKeyForURL(const std::string& url) const { return url; }

    std::shared_ptr<ImageLoadOperation> loadImageWithURL(const std::string& url, unsigned options,
                                                         Completion completion);
    bool hasFailed(const std::string& url) const;

private:
    std::shared_ptr<ImageLoaderState> state_;
};

} // namespace platform
