#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform::ui {
class Button;
class TextField;
} // namespace platform::ui
class UQ_KeyBoardAccessoryViewDelegate;

// The bar above the input keyboard with its hide button on the right. The hide button asks the delegate to end
// editing; a text field can serve as the delegate itself (fieldDelegate), ending its own editing.
class UQ_KeyBoardAccessoryView : public platform::ui::View {
    APP_OBJECT(UQ_KeyBoardAccessoryView, platform::ui::View)

public:
    static constexpr int64_t kRightButtonTag = 34925;
    static constexpr double kRightButtonWidth = 76;
    static constexpr double kLineWidth = 0.5;

    std::weak_ptr<UQ_KeyBoardAccessoryViewDelegate> delegate;
    // Used when no delegate is set: the field answers the hide button by ending its editing.
    std::weak_ptr<platform::ui::TextField> fieldDelegate;

    const std::shared_ptr<platform::ui::Button>& rightButton() const { return rightButton_; }
    void setRightButtonWidth(double width);
    void hidenKeyboard(platform::ui::Button& sender);
    // Reports the sender's place on the bar; no button of the bar is wired to it.
    void clickAction(platform::ui::Button& sender);

    void initWithFrame(const platform::Rect& frame) override;

protected:
    UQ_KeyBoardAccessoryView() = default;

private:
    std::shared_ptr<platform::ui::Button> rightButton_;
};
