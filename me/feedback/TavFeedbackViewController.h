#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/TextViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class AttributedString;
}
namespace platform::ui {
class Label;
class TextView;
} // namespace platform::ui

// The feedback form a logged-in user reaches from the settings screen and the home page: one text area of at most
// 300 UTF-16 units with a counter of what is left, sent by "发送". The thank-you alert closes the form; an answer
// that reports an error shows it and keeps the form and its text. Main thread only.
class TavFeedbackViewController : public NUV_BaseViewController, public platform::ui::TextViewDelegate {
    APP_OBJECT(TavFeedbackViewController, NUV_BaseViewController)

public:
    static constexpr size_t kMaxLength = 300;
    static constexpr int32_t kAnsweredAlertTag = 200001;
    static constexpr int32_t kErrorAlertTag = 200002;
    static constexpr const char* kCounterOpening = "您还可以输入 %ld 个字";
    static constexpr const char* kCounterTyping = "您还可以输入 %ld  个字";
    static constexpr const char* kHint = "我们会倾听您每一条建议，请描述您遇到的问题或是建议。";

    // The counter's text for `left` units, all of it grey and the three units from index 7 red.
    static platform::AttributedString counterText(const char* format, int64_t left);
    // The text cut to its first `limit` UTF-16 units, a character the cut would split left out whole.
    static std::string cutToLimit(const std::string& text, size_t limit);

    void viewDidLoad() override;
    // The keyboard manager stays off while the form shows: the form keeps its own top in view.
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The keyboard comes up with the screen's first appearance.
    void viewDidAppear(bool animated) override;
    void sendFeedBackContent();

    bool textViewShouldChangeTextInRange(platform::ui::TextView& textView, platform::text::Range range,
                                         const std::string& replacement) override;
    void textViewDidChange(platform::ui::TextView& textView) override;

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;

    std::shared_ptr<platform::ui::TextView> inputTextView_;
    std::shared_ptr<platform::ui::Label> placeholderLabel_;
    platform::Font textFont_ = platform::Font::systemFont(16);
    std::shared_ptr<platform::ui::Label> textLengthLabel;

protected:
    TavFeedbackViewController() = default;

private:
    bool keyboardOffered_ = false;
    void closeAfterAnswer(const NUV_AlertView& alertView);
};
