#include "platform/ui/ImageView.h"

#include "platform/core/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"

namespace platform::ui {

void ImageView::init(const std::shared_ptr<Image>& image) {
    initWithFrame(image ? Rect(Point{}, image->size()) : Rect());
    setImage(image);
}

ImageView::~ImageView() {
    if (timer_) timer_->invalidate();
}

void ImageView::initWithFrame(const Rect& frame) {
    View::initWithFrame(frame);
    setUserInteractionEnabled(false);
}

void ImageView::setImage(const std::shared_ptr<Image>& image) {
    image_ = image;
    showCurrent();
}

void ImageView::setHighlightedImage(const std::shared_ptr<Image>& image) {
    highlightedImage_ = image;
    showCurrent();
}

void ImageView::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    showCurrent();
}

void ImageView::setAnimationImages(const std::vector<std::shared_ptr<Image>>& images) {
    animationImages_ = images;
    if (animating_ && images.empty()) stopAnimating();
    frame_ = 0;
    showCurrent();
}

std::shared_ptr<Image> ImageView::displayedImage() const {
    if (animating_ && !animationImages_.empty()) return animationImages_[frame_ % animationImages_.size()];
    if (highlighted_ && highlightedImage_) return highlightedImage_;
    return image_;
}

void ImageView::showCurrent() { layer()->setContents(displayedImage()); }

void ImageView::startAnimating() {
    if (animating_ || animationImages_.empty()) return;
    animating_ = true;
    frame_ = 0;
    cycles_ = 0;
    showCurrent();
    scheduleFrame();
}

void ImageView::scheduleFrame() {
    double count = static_cast<double>(animationImages_.size());
    double cycle = animationDuration_ > 0 ? animationDuration_ : count / 30;
    std::weak_ptr<ImageView> weak = std::static_pointer_cast<ImageView>(shared_from_this());
    timer_ = RunLoop::main().scheduleTimer(cycle / count, true, [weak](Timer&) {
        auto self = weak.lock();
        if (!self || self->animationImages_.empty()) return;
        if (++self->frame_ >= self->animationImages_.size()) {
            self->frame_ = 0;
            ++self->cycles_;
            if (self->animationRepeatCount_ > 0 && self->cycles_ >= self->animationRepeatCount_) {
                self->stopAnimating();
                return;
            }
        }
        self->showCurrent();
    });
}

void ImageView::stopAnimating() {
    if (!animating_) return;
    animating_ = false;
    if (timer_) timer_->invalidate();
    timer_.reset();
    frame_ = 0;
    showCurrent();
}

Size ImageView::sizeThatFits(Size) const {
    auto shown = displayedImage();
    return shown ? shown->size() : Size{};
}

} // namespace platform::ui
