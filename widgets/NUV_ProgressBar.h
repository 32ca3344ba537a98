#pragma once

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class GraphicsContext;
class Image;
class Timer;
} // namespace platform

// A drawn progress bar: a rounded track with an inner shadow, the filled part as long as the progress with
// moving diagonal stripes (type 0) or light bands (type 1) over it, the percentage in the middle and an optional
// line of text under the bar (bShowBottomInfo with bottomInfoText: the bar in the upper half, the line in the
// lower). The stripes move one point every 0.02 s while the animation runs: setBAnimate(true) starts (or
// restarts) the one timer, setBAnimate(false) stops it, and the bar stops it when it leaves its window and starts
// it again when it comes back.
class NUV_ProgressBar : public platform::ui::View {
    APP_OBJECT(NUV_ProgressBar, platform::ui::View)

public:
    // Seconds between two animation steps.
    static constexpr double kStepInterval = 0.02;

    ~NUV_ProgressBar() override;
    void initWithFrame(const platform::Rect& frame) override;

    bool bAnimate() const { return bAnimate_; }
    void setBAnimate(bool animate);
    // true: the fill is progressColor; false: a vertical gradient from red to boardColor.
    bool bFlat = false;
    bool bShowText = true;
    bool bShowBottomInfo = false;
    // 0 diagonal stripes, 1 light bands, any other value neither.
    int32_t type = 0;
    // The flat fill; (0.07, 0.56, 1.0) when none is set. Setting it discards the cached band image.
    platform::Color progressColor() const;
    void setProgressColor(const std::optional<platform::Color>& color);
    double progress() const { return progress_; }
    // Redraws at once.
    void setProgress(double progress);
    // Both texts; without one the labels' default colour.
    std::optional<platform::Color> textColor;
    // The line under the bar, which lies on the page rather than on the track; textColor when none is set.
    std::optional<platform::Color> bottomInfoTextColor;
    // The outline of the fill, the gradient's end colour and the bands' colour.
    std::optional<platform::Color> boardColor;
    // The track; grey 0.51 when none is set.
    std::optional<platform::Color> progressBackgroundColor;
    // Drawn instead of the percentage.
    std::optional<std::string> progressText;
    // Corner radius of every rounded shape; half the frame's height when none is set.
    double borderRadius() const;
    void setBorderRadius(const std::optional<double>& radius) { borderRadius_ = radius; }
    std::optional<std::string> bottomInfoText;
    // Where the first stripe or band starts, from -stripeWidth up to 0.
    double offset = 0;
    const std::shared_ptr<platform::Timer>& timer() const { return timer_; }
    // 15 for bands, else 50, recomputed from the type on every read.
    double stripeWidth();
    void setStripeWidth(double width) { stripeWidth_ = width; }
    // The cached band image, made on first use.
    const std::shared_ptr<platform::Image>& gradientProgress() const { return gradientProgress_; }
    double progressToAnimateTo = 0;
    platform::Size stripeSize;
    // Where the bar and the line under it are drawn; set by each drawing with the line under the bar.
    platform::Rect progressRect;
    platform::Rect bottomInfoRect;

    // One animation step: the pattern moves a point right and wraps after a stripe width.
    void incrementOffset();

    void drawRect(const platform::Rect& rect) override;
    void drawProgressBackground(platform::GraphicsContext& context, const platform::Rect& rect);
    void drawProgress(platform::GraphicsContext& context, const platform::Rect& frame);
    void drawStripes(platform::GraphicsContext& context, const platform::Rect& rect);
    void drawGradients(platform::GraphicsContext& context, const platform::Rect& rect);
    void drawRightAlignedLabelInRect(const platform::Rect& rect);
    void drawBottomLabel(platform::GraphicsContext& context, const platform::Rect& rect);

    void didMoveToWindow() override;

protected:
    NUV_ProgressBar() = default;

private:
    void initialize();
    void startTimer();
    void stopTimer();
    const std::shared_ptr<platform::Image>& bandImage();

    bool bAnimate_ = true;
    // The animation was switched on through the setter and not off since: it runs while the bar is in a window.
    bool animationOn_ = false;
    double progress_ = 0;
    std::optional<platform::Color> progressColor_;
    std::optional<double> borderRadius_;
    double stripeWidth_ = 50;
    std::shared_ptr<platform::Timer> timer_;
    std::shared_ptr<platform::Image> gradientProgress_;
};
