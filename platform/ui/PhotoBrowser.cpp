/*
 * Shows one picture at a time over the key window, with a counter above it. Opening and paging
 * both end in loadCurrent(), which takes the placeholder and address from the delegate, redraws,
 * and starts the load. generation_ ties each load to the page it was started for: a new load or a
 * hide raises it, so an older callback no longer matches.
 */
#include "platform/ui/PhotoBrowser.h"

#include "platform/core/LaunchScope.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextMeasurer.h"
#include "platform/network/ImageLoader.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui {

namespace {
// The loader installed for the launch; none means the app's image loader.
struct InstalledLoader {
    PhotoBrowser::ImageLoader loader;
};

// Returns a reference, so setImageLoader replaces the launch's loader in place; an empty function
// there selects the default in loadCurrent().
PhotoBrowser::ImageLoader& loaderSlot() { return LaunchScope::shared<InstalledLoader>()->loader; }
} // namespace

void PhotoBrowser::setImageLoader(ImageLoader loader) { loaderSlot() = std::move(loader); }

void PhotoBrowser::init() {
    initWithFrame({});
    // drawRect() places everything from the bounds, so a resize needs a fresh drawing, not a
    // stretched one.
    layer()->setNeedsDisplayOnBoundsChange(true);
    setBackgroundColor(Color::blackColor());
    setAutoresizingMask(AutoresizingFlexibleWidth | AutoresizingFlexibleHeight);
}

void PhotoBrowser::show() {
    auto window = Window::keyWindow();
    if (!window || imageCount_ <= 0) return;
    setFrame(window->bounds());
    window->addSubview(std::static_pointer_cast<View>(shared_from_this()));
    showImageAtIndex(currentIndex_);
}

void PhotoBrowser::showImageAtIndex(int64_t index) {
    if (imageCount_ <= 0) return;
    // The count is above zero here, which clamp needs for a valid range; with 5 pictures, index 9
    // becomes 4.
    currentIndex_ = std::clamp<int64_t>(index, 0, imageCount_ - 1);
    loadCurrent();
}

void PhotoBrowser::hide() {
    ++generation_;
    removeFromSuperview();
}

void PhotoBrowser::loadCurrent() {
    // Keeps the browser alive through the delegate calls, even if one of them drops the last other
    // reference.
    auto keep = shared_from_this();
    uint64_t generation = ++generation_;
    auto d = delegate();
    image_ = d ? d->photoBrowserPlaceholderImageForIndex(*this, currentIndex_) : nullptr;
    url_ = d ? d->photoBrowserHighQualityImageURLForIndex(*this, currentIndex_) : std::nullopt;
    setNeedsDisplay();
    if (!url_) return;
    // A copy, so replacing the installed loader during the call does not destroy the function
    // being run.
    auto loader = loaderSlot();
    if (!loader) {
        loader = [](const std::string& url, std::function<void(std::shared_ptr<Image>)> done) {
            platform::ImageLoader::shared().loadImageWithURL(
                url, 0,
                [done](const std::shared_ptr<Image>& image, const std::optional<Error>&,
                       platform::ImageLoader::CacheType, const std::string&) { done(image); });
        };
    }
    // Held weakly so that a slow load does not keep a closed browser in memory.
    std::weak_ptr<PhotoBrowser> weak = std::static_pointer_cast<PhotoBrowser>(shared_from_this());
    loader(*url_, [weak, generation](std::shared_ptr<Image> image) {
        auto browser = weak.lock();
        // A picture that arrives after the person paged on (or closed) is dropped.
        if (!browser || browser->generation_ != generation || !image) return;
        browser->image_ = image;
        browser->setNeedsDisplay();
    });
}

void PhotoBrowser::touchesEnded(const TouchSet&, const Event*) { hide(); }

void PhotoBrowser::drawRect(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) return;
    Rect b = bounds();
    if (image_) {
        // The picture fits the screen, keeping its shape.
        Size size = image_->size();
        // A 200 x 100 picture in 400 x 800 bounds gets min(2, 8) = 2, so it is drawn 400 x 200 at
        // y 300. An empty picture gets 0 instead of a division by zero.
        double scale =
            size.width > 0 && size.height > 0 ? std::min(b.size.width / size.width, b.size.height / size.height) : 0;
        Size fitted{size.width * scale, size.height * scale};
        context->drawImage(*image_, Rect((b.size.width - fitted.width) / 2, (b.size.height - fitted.height) / 2,
                                         fitted.width, fitted.height));
    }
    TextAttributes attributes;
    attributes.font = Font::systemFont(17);
    attributes.foregroundColor = Color::whiteColor();
    // Indexes count from 0 but the text from 1: index 0 of 5 reads "1/5".
    AttributedString counter(std::to_string(currentIndex_ + 1) + "/" + std::to_string(imageCount_), attributes);
    Size size = TextMeasurer::current().boundingSize(counter, {});
    context->drawText(counter, Point{(b.size.width - size.width) / 2, 30});
}

} // namespace platform::ui
