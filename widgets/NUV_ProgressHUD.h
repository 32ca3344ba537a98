#pragma once

#include "platform/graphics/Color.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}
class NUV_ActivityIndicatorView;

// The busy box a screen keeps over its view: a rounded box in the middle (60 x 60, or 100 x 80 with a line of
// text under the spinner) on a background of the given colour and alpha. Made once, started and stopped many
// times; stopping leaves the box as coloured (the screens send the HUD behind their views then).
class NUV_ProgressHUD : public platform::ui::View {
    APP_OBJECT(NUV_ProgressHUD, platform::ui::View)

public:
    // As large as the view's bounds; the caller adds it to the view.
    void initNUV_ProgressHUDWithView(const std::shared_ptr<platform::ui::View>& view,
                                     const std::optional<platform::Color>& backColor, float backAlpha, int32_t style,
                                     const std::string& displayString);
    // Sizes and centres the box for the text, colours it, sets the spinner's style and starts it.
    void startAnimatingWithString(const std::string& text, const std::optional<platform::Color>& backColor,
                                  float backAlpha, int32_t style);
    void stopAnimating();
    bool isAnimating() const;

    const std::shared_ptr<platform::ui::View>& progressView() const { return progressView_; }
    const std::shared_ptr<platform::ui::View>& backView() const { return backView_; }
    const std::shared_ptr<NUV_ActivityIndicatorView>& activityView() const { return activityView_; }
    const std::shared_ptr<platform::ui::Label>& displayLabel() const { return displayLabel_; }

protected:
    NUV_ProgressHUD() = default;
    using View::init;
    void init(const std::shared_ptr<platform::ui::View>& view, const std::optional<platform::Color>& backColor,
              float backAlpha, int32_t style, const std::string& displayString) {
        initNUV_ProgressHUDWithView(view, backColor, backAlpha, style, displayString);
    }

private:
    void layoutBox(const std::string& text, const std::optional<platform::Color>& backColor, float backAlpha);

    std::shared_ptr<platform::ui::View> progressView_;
    std::shared_ptr<platform::ui::View> backView_;
    std::shared_ptr<NUV_ActivityIndicatorView> activityView_;
    std::shared_ptr<platform::ui::Label> displayLabel_;
};
