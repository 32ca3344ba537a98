#pragma once

#include "platform/network/ImageLoader.h"

#include <memory>
#include <string>

namespace platform {
namespace ui {
class ImageView;
}

// Setting images on views by URL: the placeholder at once, then the loaded image; a newer load for the same
// view cancels the older. The view is held weakly while its image loads.
namespace ImageViewLoading {

void setImageWithURL(const std::shared_ptr<ui::ImageView>& view, const std::string& url,
                     const std::shared_ptr<Image>& placeholder = nullptr, ImageLoader::Completion completed = nullptr,
                     unsigned options = 0);

// Any view: the setter puts an image on it (how a button or a layer shows one).
using Setter = std::function<void(Object& view, const std::shared_ptr<Image>& image)>;
void setImageWithURL(const std::shared_ptr<Object>& view, const std::string& url,
                     const std::shared_ptr<Image>& placeholder, Setter setter,
                     ImageLoader::Completion completed = nullptr, unsigned options = 0,
                     ImageLoader& loader = ImageLoader::shared());
void cancelCurrentImageLoad(Object& view);

// The view's latest load that failed and was not followed by another: its address and the loader's error (the
// HTTP status as its code when the server answered one). Null while the latest load is under way or succeeded.
struct FailedLoad {
    std::string url;
    Error error;
};
const FailedLoad* failedImageLoad(const Object& view);

} // namespace ImageViewLoading
} // namespace platform
