#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace platform {
class Image;
class Timer;
} // namespace platform

namespace platform::ui {

// Shows an image (or its highlighted image while highlighted) placed by the content mode; while animating, the
// frames of animationImages in turn. It fits the image's size and takes no touches by default.
class ImageView : public View {
    APP_OBJECT(ImageView, View, "UIImageView")

public:
    ~ImageView() override;
    void initWithFrame(const Rect& frame) override;

    const std::shared_ptr<Image>& image() const { return image_; }
    void setImage(const std::shared_ptr<Image>& image);
    const std::shared_ptr<Image>& highlightedImage() const { return highlightedImage_; }
    void setHighlightedImage(const std::shared_ptr<Image>& image);
    bool highlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);

    const std::vector<std::shared_ptr<Image>>& animationImages() const { return animationImages_; }
    void setAnimationImages(const std::vector<std::shared_ptr<Image>>& images);
    // Seconds for one cycle; 0 means 1/30 s per image.
    double animationDuration() const { return animationDuration_; }
    void setAnimationDuration(double seconds) { animationDuration_ = seconds; }
    // 0 repeats for ever.
    int64_t animationRepeatCount() const { return animationRepeatCount_; }
    void setAnimationRepeatCount(int64_t count) { animationRepeatCount_ = count; }
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    // The image shown now.
    std::shared_ptr<Image> displayedImage() const;

    Size sizeThatFits(Size size) const override;

protected:
    ImageView() = default;
    // create(frame), and create(image): sized to the image.
    using View::init;
    void init(const std::shared_ptr<Image>& image);

private:
    void showCurrent();
    void scheduleFrame();

    std::shared_ptr<Image> image_;
    std::shared_ptr<Image> highlightedImage_;
    bool highlighted_ = false;
    std::vector<std::shared_ptr<Image>> animationImages_;
    double animationDuration_ = 0;
    int64_t animationRepeatCount_ = 0;
    bool animating_ = false;
    size_t frame_ = 0;
    int64_t cycles_ = 0;
    std::shared_ptr<Timer> timer_;
};

} // namespace platform::ui
