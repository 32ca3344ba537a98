#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
} // namespace platform::ui

// The watch-list's one-line notice bar: a message on a rounded, skin-coloured strip with a close button at its right
// end. A message wider than its label scrolls right to left without end, two copies 50 points apart moving one
// text width and gap every 8 seconds, restarting from the beginning whenever the bar enters or leaves a window. The
// bar decides nothing: every tap and close goes to the owner's block. Main thread only.
class UQ_ZiXuanMessageView : public platform::ui::View {
    APP_OBJECT(UQ_ZiXuanMessageView, platform::ui::View)

public:
    // 1 after a tap on the message, 0 after a tap on the close button.
    using Block = std::function<void(int)>;

    static constexpr int64_t kDeleteButtonTag = 10000;
    static constexpr int64_t kMessageLabelTag = 10001;
    // One pass of the marquee, and the gap between the two copies.
    static constexpr double kMarqueeDuration = 8;
    static constexpr double kMarqueeGap = 50;

    // Kept for the owner.
    std::string functionCode;
    std::string urlStr;
    int clickType = 0;
    Block block;

    const std::string& message() const { return message_; }
    // Shows the message still, or, when it is too wide, scrolling from the start.
    void setMessage(const std::string& message);
    void startAnimation();
    void messageLabAction();
    void deleteButtonActionClick();

    const std::shared_ptr<platform::ui::View>& bgView();
    const std::shared_ptr<platform::ui::Label>& messageLa();
    const std::shared_ptr<platform::ui::Button>& deleteBtn();
    // The two scrolling copies of the message; none while the message stands still.
    const std::shared_ptr<platform::ui::Label>& firstMarqueeLabel() const { return marqueeLabels_[0]; }
    const std::shared_ptr<platform::ui::Label>& secondMarqueeLabel() const { return marqueeLabels_[1]; }

    void willMoveToWindow(platform::ui::Window* newWindow) override;
    void layoutSubviews() override;

protected:
    UQ_ZiXuanMessageView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    void setContentFrame();
    void stopMarquee();

    std::string message_;
    std::shared_ptr<platform::ui::View> bgView_;
    std::shared_ptr<platform::ui::Label> messageLa_;
    std::shared_ptr<platform::ui::Button> deleteBtn_;
    std::shared_ptr<platform::ui::Label> marqueeLabels_[2];
};
