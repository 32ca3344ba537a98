#include "platform/ui/ImageView+Loading.h"

#include "platform/ui/ImageView.h"

#include <map>

namespace platform::ImageViewLoading {

namespace {
const char kOperationKey = 0; // the view's current load, as an attached value
const char kFailureKey = 0;   // the latest load's failure, as an attached value

// Each address's first failure: a later load of it fails at once, and the first one still says why.
std::map<std::string, Error>& firstFailures() {
    static std::map<std::string, Error> failures;
    return failures;
}
} // namespace

const FailedLoad* failedImageLoad(const Object& view) {
    const std::any* value = view.attachedValue(&kFailureKey);
    return value ? std::any_cast<FailedLoad>(value) : nullptr;
}

void cancelCurrentImageLoad(Object& view) {
    if (auto* operation = view.attached<std::shared_ptr<ImageLoadOperation>>(&kOperationKey)) (*operation)->cancel();
    view.removeAttachedValue(&kOperationKey);
}

void setImageWithURL(const std::shared_ptr<Object>& view, const std::string& url,
                     const std::shared_ptr<Image>& placeholder, Setter setter, ImageLoader::Completion completed,
                     unsigned options, ImageLoader& loader) {
    if (!view) return;
    cancelCurrentImageLoad(*view);
    view->removeAttachedValue(&kFailureKey);
    setter(*view, placeholder);
    std::weak_ptr<Object> weak = view;
    const bool failedBefore = !(options & ImageLoader::RetryFailed) && loader.hasFailed(url);
    auto operation = loader.loadImageWithURL(
        url, options,
        [weak, setter, completed, failedBefore](const std::shared_ptr<Image>& image, const std::optional<Error>& error,
                                                ImageLoader::CacheType type, const std::string& loadedURL) {
            if (!image && error) {
                auto& first = firstFailures();
                auto known = first.find(loadedURL);
                if (known == first.end() || !failedBefore) known = first.insert_or_assign(loadedURL, *error).first;
                if (auto target = weak.lock())
                    target->setAttachedValue(&kFailureKey, FailedLoad{loadedURL, known->second});
            }
            auto target = weak.lock();
            if (!target) return;
            if (image) setter(*target, image);
            if (completed) completed(image, error, type, loadedURL);
        });
    view->setAttachedValue(&kOperationKey, operation);
}

void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                     const std::shared_ptr<Image>& placeholder, ImageLoader::Completion completed, unsigned options) {
    setImageWithURL(
        std::static_pointer_cast<Object>(view), url, placeholder,
        [](Object& target, const std::shared_ptr<Image>& image) {
            static_cast<ui::ImageView&>(target).setImage(image);
        },
        std::move(completed), options);
}

} // namespace platform::ImageViewLoading
