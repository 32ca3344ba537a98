/*
 * Shows a still frame in place of a playing video. The controller keeps the poster and hands it to
 * a private view, either when that view is loaded or at once if it already exists, and the view
 * draws the poster with a play glyph on top. Showing adds the view to the key window, and
 * dismissing removes it before running the completion block.
 */
#include "platform/ui/VideoPlayerViewController.h"

#include "platform/graphics/GraphicsContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Window.h"

#include <algorithm>

namespace platform::ui {

namespace {

// The frame: the poster fitted in the middle, a round play glyph over it.
class PlayerFrameView : public View {
    APP_OBJECT(PlayerFrameView, View, "MPMoviePlayerView")

public:
    std::shared_ptr<Image> poster;

    void drawRect(const Rect&) override {
        auto* context = GraphicsContext::current();
        if (!context) return;
        Rect b = bounds();
        if (poster) {
            Size size = poster->size();
            // The smaller ratio fits the whole poster: 400 by 200 in a 200 by 200 view scales by
            // 0.5 to 200 by 100, drawn 50 down. An empty poster gets scale 0, which avoids
            // dividing by zero.
            double scale = size.width > 0 && size.height > 0
                               ? std::min(b.size.width / size.width, b.size.height / size.height)
                               : 0;
            Size fitted{size.width * scale, size.height * scale};
            context->drawImage(*poster, Rect((b.size.width - fitted.width) / 2, (b.size.height - fitted.height) / 2,
                                             fitted.width, fitted.height));
        }
        // The disc is at most 60 across and shrinks with the shorter side, so a 40 by 100 view
        // gets radius 20.
        double radius = std::min({b.size.width, b.size.height, 60.0}) / 2;
        Point centre{b.size.width / 2, b.size.height / 2};
        context->setFillColor(Color::rgba(0, 0, 0, 0.55));
        context->fillEllipse(Rect(centre.x - radius, centre.y - radius, 2 * radius, 2 * radius));
        context->setFillColor(Color::whiteColor());
        context->beginPath();
        context->moveTo({centre.x - radius * 0.35, centre.y - radius * 0.5});
        context->lineTo({centre.x + radius * 0.55, centre.y});
        context->lineTo({centre.x - radius * 0.35, centre.y + radius * 0.5});
        context->closePath();
        context->fillPath();
    }

protected:
    PlayerFrameView() = default;
};

} // namespace

void VideoPlayerViewController::init(const Rect& frame) {
    ViewController::init();
    frame_ = frame;
}

void VideoPlayerViewController::loadView() {
    auto frameView = PlayerFrameView::create(frame_);
    frameView->setBackgroundColor(Color::rgba(0.07, 0.07, 0.08, 1));
    // The fit and the glyph depend on the bounds, so a new size needs a new drawing.
    frameView->layer()->setNeedsDisplayOnBoundsChange(true);
    frameView->poster = poster_;
    setView(frameView);
}

void VideoPlayerViewController::setPosterImage(const std::shared_ptr<Image>& image) {
    poster_ = image;
    // Until the view exists the poster waits in poster_, where loadView picks it up.
    if (!isViewLoaded()) return;
    if (auto frameView = std::dynamic_pointer_cast<PlayerFrameView>(view())) {
        frameView->poster = image;
        frameView->setNeedsDisplay();
    }
}

void VideoPlayerViewController::showInWindow() {
    auto window = Window::keyWindow();
    if (window) window->addSubview(view());
}

bool VideoPlayerViewController::isShowing() const { return isViewLoaded() && viewIfLoaded()->superview(); }

void VideoPlayerViewController::dismiss() {
    if (isViewLoaded()) view()->removeFromSuperview();
    // Taken out before it runs, so a block that dismisses again does not run twice and may set a
    // new one.
    auto complete = std::move(dismissComplete_);
    dismissComplete_ = nullptr;
    if (complete) complete();
}

} // namespace platform::ui
