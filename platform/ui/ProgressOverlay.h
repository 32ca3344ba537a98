#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Timer;
}

namespace platform::ui {

class ActivityIndicatorView;
class Label;

enum class ProgressOverlayMode { Indeterminate = 0, Text = 1 };

// A busy overlay laid over a whole view: a dimming layer (clear unless given a colour) with a rounded dark box in
// the middle holding a large spinner and a line of text, or the text alone. It is added as the view's topmost
// subview, fades in and out over 0.3 s, and can hide itself after a delay; once hidden it is done (a hidden
// overlay is not shown again) and, when asked, takes itself out of its view. Main thread only.
class ProgressOverlay : public View {
    APP_OBJECT(ProgressOverlay, View)

public:
    // An offset this large pins the box to the edge it points to, a margin in from it.
    static constexpr double kMaxOffset = 1000000;
    static constexpr double kMargin = 20;
    static constexpr double kFadeDuration = 0.3;

    ~ProgressOverlay() override;
    void initWithFrame(const Rect& frame) override;

    // A new overlay covering the view's bounds, added on top of its subviews and shown; it removes itself from
    // the view when hidden.
    static std::shared_ptr<ProgressOverlay> showAddedTo(View& view, bool animated);

    ProgressOverlayMode mode() const { return mode_; }
    void setMode(ProgressOverlayMode mode);
    const std::string& labelText() const { return labelText_; }
    void setLabelText(const std::string& text);
    // What dims the view behind the box; none leaves it clear.
    std::optional<Color> dimmingColor() const { return backgroundColor(); }
    void setDimmingColor(const std::optional<Color>& color) { setBackgroundColor(color); }
    // The box's centre moves this far from the middle, within the margin of the edges.
    Point offset() const { return offset_; }
    void setOffset(Point offset);
    bool removeFromSuperViewOnHide() const { return removeOnHide_; }
    void setRemoveFromSuperViewOnHide(bool remove) { removeOnHide_ = remove; }

    void showAnimated(bool animated);
    // Fades out (or goes at once); a pending delayed hide is dropped.
    void hideAnimated(bool animated);
    // The same after the delay in seconds on the clock (0: on the next turn of the run loop).
    void hideAnimated(bool animated, double delay);
    // True from the moment a hide starts.
    bool isHiding() const { return hiding_; }
    // True once the hide has finished.
    bool isFinished() const { return finished_; }

    const std::shared_ptr<View>& box() const { return box_; }
    const std::shared_ptr<Label>& label() const { return label_; }
    const std::shared_ptr<ActivityIndicatorView>& spinner() const { return spinner_; }

    void layoutSubviews() override;

protected:
    ProgressOverlay() = default;

private:
    void cancelDelayedHide();
    void done();

    ProgressOverlayMode mode_ = ProgressOverlayMode::Indeterminate;
    std::string labelText_;
    Point offset_;
    bool removeOnHide_ = false;
    bool hiding_ = false;
    bool finished_ = false;
    std::shared_ptr<View> box_;
    std::shared_ptr<Label> label_;
    std::shared_ptr<ActivityIndicatorView> spinner_;
    std::shared_ptr<Timer> delayedHide_;
};

} // namespace platform::ui
