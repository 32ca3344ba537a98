#pragma once

#include "platform/ui/View.h"

namespace platform::ui {

enum class ActivityIndicatorViewStyle { WhiteLarge = 0, White = 1, Gray = 2 };

// The spinning wheel: 37 points for the large style, 20 otherwise; hidden while stopped (hidesWhenStopped).
class ActivityIndicatorView : public View {
    APP_OBJECT(ActivityIndicatorView, View, "UIActivityIndicatorView")

public:
    // Sized for the style; starts stopped.
    void initWithActivityIndicatorStyle(ActivityIndicatorViewStyle style);

    ActivityIndicatorViewStyle activityIndicatorViewStyle() const { return style_; }
    void setActivityIndicatorViewStyle(ActivityIndicatorViewStyle style);
    // The spokes' colour: white for the white styles, grey for the grey one, unless set.
    Color color() const;
    void setColor(const std::optional<Color>& color);
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }

    Size sizeThatFits(Size size) const override;
    void drawRect(const Rect& rect) override;

protected:
    ActivityIndicatorView() = default;
    // create(style).
    void init(ActivityIndicatorViewStyle style) { initWithActivityIndicatorStyle(style); }

private:
    ActivityIndicatorViewStyle style_ = ActivityIndicatorViewStyle::White;
    std::optional<Color> color_;
    bool hidesWhenStopped_ = true;
    bool animating_ = false;
};

} // namespace platform::ui
