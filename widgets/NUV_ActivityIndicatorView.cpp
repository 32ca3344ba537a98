/*
 * Shows one of two spinners as a child view: the toolkit's own for styles 0 to 2, or a loop of
 * twelve images for style 3. The init call makes the view that fits the style, and
 * setActivityStyle can add the loop later. activityStyle_ then picks the view that starting,
 * stopping and isAnimating act on; without that view they do nothing, and isAnimating gives false.
 */
#include "widgets/NUV_ActivityIndicatorView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/ImageView.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace ui = platform::ui;

namespace {
constexpr int kFrameCount = 12;
constexpr double kCycleSeconds = 1.0;

bool isSystemStyle(int32_t style) { return style >= 0 && style <= 2; }

// The number has two digits: 1 gives nuv_Loading_01.png, 12 gives nuv_Loading_12.png.
std::string frameName(int n) {
    char name[32];
    std::snprintf(name, sizeof name, "nuv_Loading_%02d.png", n);
    return name;
}
} // namespace

void NUV_ActivityIndicatorView::initWithActivityIndicatorStyle(int32_t style) {
    initWithFrame({});
    activityStyle_ = style;
    if (isSystemStyle(style)) {
        activityView_ = ui::ActivityIndicatorView::create(ui::ActivityIndicatorViewStyle(style));
        addSubview(activityView_);
    } else if (style == kImageAnimationStyle) {
        makeImageAnimation();
    }
}

void NUV_ActivityIndicatorView::makeImageAnimation() {
    // The first frame sets the size for the whole loop: an image 45 pixels wide gives a view 40
    // wide, a missing one gives 0.
    auto first = platform::Image::named(frameName(1));
    // The frames are drawn with a 5-pixel margin that the spinner leaves out.
    const float width = first ? float(first->pixelWidth()) - 5.0f : 0.0f;
    const float height = first ? float(first->pixelHeight()) - 5.0f : 0.0f;
    std::vector<std::shared_ptr<platform::Image>> frames;
    for (int n = 1; n <= kFrameCount; ++n)
        if (auto image = platform::Image::named(frameName(n))) frames.push_back(image);
    imageView_ = ui::ImageView::create(platform::Rect{0, 0, std::max(0.0f, width), std::max(0.0f, height)});
    imageView_->setAnimationImages(frames);
    imageView_->setAnimationDuration(kCycleSeconds);
    imageView_->setAnimationRepeatCount(0);
    imageView_->setBackgroundColor(platform::Color::clearColor());
    addSubview(imageView_);
    imageView_->startAnimating();
}

void NUV_ActivityIndicatorView::setActivityStyle(int32_t style) {
    activityStyle_ = style;
    if (isSystemStyle(style)) {
        if (activityView_) activityView_->setActivityIndicatorViewStyle(ui::ActivityIndicatorViewStyle(style));
    } else if (style == kImageAnimationStyle && !imageView_) {
        // A repeated style 3 does not get here, because imageView_ is set by then; otherwise a
        // second loop would lie over the first.
        makeImageAnimation();
    }
}

void NUV_ActivityIndicatorView::startAnimating() {
    // Worked out at each start, so a size given after init's empty frame counts: bounds of 80 by
    // 60 give 40, 30.
    const platform::Point middle{bounds().size.width / 2, bounds().size.height / 2};
    if (activityStyle_ == kImageAnimationStyle) {
        if (!imageView_) return;
        imageView_->setCenter(middle);
        imageView_->startAnimating();
    } else if (activityView_) {
        activityView_->setCenter(middle);
        activityView_->startAnimating();
    }
}

void NUV_ActivityIndicatorView::stopAnimating() {
    if (activityStyle_ == kImageAnimationStyle) {
        if (imageView_) imageView_->stopAnimating();
    } else if (activityView_) {
        activityView_->stopAnimating();
    }
}

bool NUV_ActivityIndicatorView::isAnimating() const {
    if (activityStyle_ == kImageAnimationStyle) return imageView_ && imageView_->isAnimating();
    return activityView_ && activityView_->isAnimating();
}
