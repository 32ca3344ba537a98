/*
 * Runs a load as a chain of hops between the main loop and the global queue. loadImageWithURL
 * settles bad URLs, memory hits and known failures on the main thread, then reads the disk cache
 * on the queue and returns to the main loop to start a Download if nothing was found. The Download
 * gathers the body, decodes and caches it on the queue, and posts the completion to the main loop.
 * Each hop captures the shared state and the operation, and the cancelled flag is tested just
 * before a completion runs.
 */
#include "platform/network/ImageLoader.h"

#include "platform/core/AppHome.h"
#include "platform/core/DispatchQueue.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/network/LoadLimits.h"
#include "platform/network/URL.h"
#include "platform/network/URLConnection.h"
#include "platform/network/URLError.h"

#include <mutex>
#include <set>

namespace platform {

// What the loader's callbacks share; they hold it, so a loader may go while loads are under way. The decoding queue
// uses it too; guarded.
struct ImageLoaderState {
    std::shared_ptr<ImageCache> cache;
    std::mutex mutex;
    std::set<std::string> failedURLs;

    void markFailed(const std::string& url) {
        std::lock_guard lock(mutex);
        failedURLs.insert(url);
    }
};

namespace {

// The code is the HTTP status for a refused answer, or 0 when an image could not be decoded or the
// URL had failed before.
Error imageError(int64_t code, const std::string& url, const std::string& message) {
    Error error(ImageLoader::kErrorDomain, code, message);
    error.userInfo = std::make_shared<Value>(Value::dictionary({{kURLErrorFailingURLStringKey, Value(url)}}));
    return error;
}

// Collects one image download and hands it on: decoded off the main thread, cached, then completed.
class Download : public URLConnectionDelegate {
public:
    std::shared_ptr<ImageLoaderState> state;
    std::shared_ptr<ImageLoadOperation> operation;
    std::string url;
    ImageLoader::Completion completion;
    int64_t status = 0;
    Data body;

    void connectionDidReceiveResponse(const std::shared_ptr<URLConnection>&, const HTTPURLResponse& r) override {
        status = r.statusCode();
        // A further response on the same connection starts the body afresh, so bytes of different
        // answers never mix.
        body.clear();
    }
    void connectionDidReceiveData(const std::shared_ptr<URLConnection>&, const Data& data) override {
        body.insert(body.end(), data.begin(), data.end());
    }
    // A transport error does not mark the URL as failed, so the next load may try the network
    // again without RetryFailed.
    void connectionDidFailWithError(const std::shared_ptr<URLConnection>&, const Error& error) override {
        deliver(nullptr, error);
    }
    void connectionDidFinishLoading(const std::shared_ptr<URLConnection>&) override {
        // Redirect statuses that reach this point count as failures too, and the URL is
        // remembered.
        if (status < 200 || status >= 300) {
            state->markFailed(url);
            deliver(nullptr, imageError(status, url, "the server answered " + std::to_string(status)));
            return;
        }
        // The task captures copies of the members rather than this, so it does not depend on the
        // Download staying alive. The body is moved, so the member must not be used afterwards.
        DispatchQueue::global().async(
            [state = state, operation = operation, url = url, completion = completion, body = std::move(body)] {
                auto decoded = Image::decode(body);
                std::shared_ptr<Image> image = decoded ? *decoded : nullptr;
                std::string problem = decoded ? "" : decoded.error().message;
                if (image) {
                    // Both caches are filled under the plain URL, while lookups use
                    // cacheKeyForURL. The two agree because that method returns the URL unchanged;
                    // a different key there has to be used here as well.
                    state->cache->storeImageInMemory(image, url);
                    state->cache->storeImageDataToDisk(body, url);
                } else {
                    state->markFailed(url);
                }
                // Caching is already done by now, so a load cancelled during decoding still leaves
                // its image for the next caller.
                RunLoop::main().post([operation, url, completion, image, problem] {
                    if (operation->isCancelled()) return;
                    if (image)
                        completion(image, std::nullopt, ImageLoader::CacheType::None, url);
                    else
                        completion(nullptr, imageError(0, url, "the answer is not an image: " + problem),
                                   ImageLoader::CacheType::None, url);
                });
            });
    }

private:
    void deliver(const std::shared_ptr<Image>& image, const std::optional<Error>& error) {
        if (!operation->isCancelled()) completion(image, error, ImageLoader::CacheType::None, url);
    }
};

} // namespace

ImageLoader& ImageLoader::shared() { return *LaunchScope::shared<ImageLoader>(); }

ImageLoader::ImageLoader() : ImageLoader(text::appendingPathComponent(AppHome::caches(), "ImageCache")) {}

ImageLoader::ImageLoader(std::string diskCacheFolder) : state_(std::make_shared<ImageLoaderState>()) {
    state_->cache = std::make_shared<ImageCache>(std::move(diskCacheFolder));
}

ImageLoader::~ImageLoader() = default;

ImageCache& ImageLoader::imageCache() { return *state_->cache; }

bool ImageLoader::hasFailed(const std::string& url) const {
    std::lock_guard lock(state_->mutex);
    return state_->failedURLs.count(url) > 0;
}

std::shared_ptr<ImageLoadOperation> ImageLoader::loadImageWithURL(const std::string& url, unsigned options,
                                                                  Completion completion) {
    APP_ASSERT_MAIN_THREAD();
    auto operation = std::make_shared<ImageLoadOperation>();
    // Posts the error instead of calling back at once, so the caller holds the operation, and can
    // cancel it, before the completion runs. The outer lambda captures by reference because it is
    // used only within this call; the posted one copies.
    auto finishLater = [&](const Error& error) {
        RunLoop::main().post([operation, completion, error, url] {
            if (!operation->isCancelled() && completion) completion(nullptr, error, CacheType::None, url);
        });
        return operation;
    };
    auto parsed = URL::parse(url);
    if (!parsed || !parsed->isHTTP()) return finishLater(makeURLError(URLErrorCode::BadURL, url));
    std::string key = cacheKeyForURL(url);
    // A memory hit completes before the operation is returned, so it cannot be cancelled.
    if (auto image = state_->cache->imageFromMemoryCacheForKey(key)) {
        if (completion) completion(image, std::nullopt, CacheType::Memory, url);
        return operation;
    }
    // This comes after the memory lookup, so a cached image is still served for a URL marked as
    // failed, but before the disk lookup. The set lives in memory and starts empty with each
    // loader.
    if (!(options & RetryFailed) && hasFailed(url))
        return finishLater(imageError(0, url, "this URL gave no image before"));

    auto state = state_;
    // The empty function lets the later steps call completion without testing it; the earlier
    // exits test it themselves.
    if (!completion)
        completion = [](const std::shared_ptr<Image>&, const std::optional<Error>&, CacheType, const std::string&) {};
    DispatchQueue::global().async([state, key, url, operation, completion] {
        auto image = state->cache->imageFromDiskCacheForKey(key);
        RunLoop::main().post([state, url, operation, completion, image] {
            // A load cancelled during the disk read ends here and opens no connection.
            if (operation->isCancelled()) return;
            if (image) return completion(image, std::nullopt, CacheType::Disk, url);
            auto download = std::make_shared<Download>();
            download->state = state;
            download->operation = operation;
            download->url = url;
            download->completion = completion;
            URLRequest request(url, 15);
            // The loader stores the downloaded bytes in its own disk cache, which has just been
            // found to lack a usable image.
            request.cachePolicy = URLRequest::CachePolicy::ReloadIgnoringLocalCacheData;
            request.httpShouldHandleCookies = false;
            // The bound is 16 MiB, or 16,777,216 bytes.
            request.maximumBodyLength = LoadLimits::kImage;
            request.setValue("image/*,*/*;q=0.8", "Accept");
            // From here cancel() also reaches the connection; before this it only sets the flag.
            operation->setConnection({}, URLConnection::connectionWithRequest(request, download));
        });
    });
    return operation;
}

} // namespace platform
