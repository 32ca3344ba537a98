#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class ActivityIndicatorView;
class ImageView;
} // namespace platform::ui

// The spinner of the busy box: the system spinner in one of its styles (0 large white, 1 white, 2 grey) or, for
// style 3, the app's own 12-frame animation, which runs from the moment it is made. Other styles show nothing.
class NUV_ActivityIndicatorView : public platform::ui::View {
    APP_OBJECT(NUV_ActivityIndicatorView, platform::ui::View)

public:
    static constexpr int32_t kImageAnimationStyle = 3;

    void initWithActivityIndicatorStyle(int32_t style);

    int32_t activityStyle() const { return activityStyle_; }
    // Styles 0 to 2 restyle the system spinner (when there is one); 3 adds the image animation when missing.
    void setActivityStyle(int32_t style);
    // Centres the current indicator (the animation for style 3, else the system spinner) and starts it.
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const;

    const std::shared_ptr<platform::ui::ImageView>& imageView() const { return imageView_; }
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& activityView() const { return activityView_; }

protected:
    NUV_ActivityIndicatorView() = default;
    using View::init;
    void init(int32_t style) { initWithActivityIndicatorStyle(style); }

private:
    void makeImageAnimation();

    std::shared_ptr<platform::ui::ImageView> imageView_;
    std::shared_ptr<platform::ui::ActivityIndicatorView> activityView_;
    int32_t activityStyle_ = 0;
};
