#pragma once

#include "foundation/NUV_PublicMethod.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {
class Object;
}

// The older keyboard's small hide bar: one button with the "keyboardDown" picture. Serving a text field, the button
// and any touch on the bar make the field resign; serving a view controller, the controller's own buttonAction
// takes the tap and touches on the bar do nothing.
class NUV_keyBoardAccessoryView : public platform::ui::View, public ButtonActionTarget {
    APP_OBJECT(NUV_keyBoardAccessoryView, platform::ui::View)

public:
    static constexpr int64_t kButtonTag = 10001;

    // Where a bar's left edge lies `fromRight` in from the right of a `width`-wide keyboard: that much further in on a
    // turned notch screen, so the bar stays clear of the notch's band.
    static double barLeft(double width, double fromRight);

    std::shared_ptr<platform::Object> supView() const { return supView_.lock(); }
    void setSupView(const std::shared_ptr<platform::Object>& served) { supView_ = served; }
    const std::shared_ptr<platform::ui::Button>& button() const { return button_; }

    void buttonAction(platform::ui::Button& sender) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

protected:
    NUV_keyBoardAccessoryView() = default;
    void init(const platform::Rect& frame, const std::shared_ptr<platform::Object>& served);

private:
    void resignServedField();

    // The served object outlives the bar.
    std::weak_ptr<platform::Object> supView_;
    std::shared_ptr<platform::ui::Button> button_;
};
