#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {
class Image;
}

namespace platform::ui {

class PhotoBrowser;

// The browser's source of pictures: a placeholder image and the address of the full picture for each index.
class PhotoBrowserDelegate {
public:
    virtual ~PhotoBrowserDelegate() = default;
    virtual std::shared_ptr<Image> photoBrowserPlaceholderImageForIndex(PhotoBrowser& /*browser*/, int64_t /*index*/) {
        return nullptr;
    }
    virtual std::optional<std::string> photoBrowserHighQualityImageURLForIndex(PhotoBrowser& /*browser*/,
                                                                               int64_t /*index*/) {
        return std::nullopt;
    }
};

// A full-screen browser of a set of pictures over the key window: it shows the current one (the placeholder
// first, then the full picture when the image loader brings it), pages between them, and closes on a tap.
class PhotoBrowser : public View {
    APP_OBJECT(PhotoBrowser, View, "PhotoBrowser")

public:
    // Fetches a picture by address and calls back on the main run loop (null when it could not). By default the
    // app's image loader (with its caches) fetches; tests install their own for the launch, null goes back to the
    // default.
    using ImageLoader = std::function<void(const std::string& url, std::function<void(std::shared_ptr<Image>)> done)>;
    static void setImageLoader(ImageLoader loader);

    int64_t imageCount() const { return imageCount_; }
    void setImageCount(int64_t count) { imageCount_ = std::max<int64_t>(0, count); }
    int64_t currentImageIndex() const { return currentIndex_; }
    void setCurrentImageIndex(int64_t index) { currentIndex_ = index; }
    // Where the picture was on screen before the browser opened (it grows from there on the phone).
    Rect sourceImageFrame() const { return sourceFrame_; }
    void setSourceImageFrame(const Rect& frame) { sourceFrame_ = frame; }
    std::shared_ptr<View> sourceImagesContainerView() const { return sourceContainer_.lock(); }
    void setSourceImagesContainerView(const std::shared_ptr<View>& view) { sourceContainer_ = view; }
    std::shared_ptr<PhotoBrowserDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<PhotoBrowserDelegate>& delegate) { delegate_ = delegate; }

    // Opens over the key window at the current index (kept within the count); nothing without pictures.
    void show();
    // Pages to the picture (kept within the count).
    void showImageAtIndex(int64_t index);
    void hide();
    bool isShowing() const { return superview() != nullptr; }
    const std::shared_ptr<Image>& currentImage() const { return image_; }
    const std::optional<std::string>& currentImageURL() const { return url_; }

    void drawRect(const Rect& rect) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;

protected:
    PhotoBrowser() = default;
    // create(): a black browser that follows its superview's size.
    void init();

private:
    void loadCurrent();

    int64_t imageCount_ = 0;
    int64_t currentIndex_ = 0;
    Rect sourceFrame_;
    std::weak_ptr<View> sourceContainer_;
    std::weak_ptr<PhotoBrowserDelegate> delegate_;
    std::shared_ptr<Image> image_;
    std::optional<std::string> url_;
    uint64_t generation_ = 0;
};

} // namespace platform::ui
