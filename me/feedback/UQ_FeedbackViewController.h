#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/TextViewDelegate.h"
#include "search/keyboard/UQ_KeyBoardViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class Label;
class TextField;
class TextView;
} // namespace platform::ui
class NUV_imgLabelTextField;

// The framework's feedback form with contact fields: the feedback text, a phone number of exactly 11 units and a
// QQ number of up to 10, sent by "确定". A success clears the text only and the form stays open; an answer that
// reports an error shows it and changes nothing. Leaves with the Me screens' sideways transition. Main thread only.
class UQ_FeedbackViewController : public NUV_BaseViewController,
                                  public platform::ui::TextFieldDelegate,
                                  public platform::ui::TextViewDelegate,
                                  public UQ_KeyBoardViewDelegate {
    APP_OBJECT(UQ_FeedbackViewController, NUV_BaseViewController)

public:
    static constexpr size_t kPhoneLength = 11;
    static constexpr size_t kQQMaxLength = 10;
    static constexpr int64_t kSubmitButtonTag = 100001;
    static constexpr int32_t kErrorAlertTag = 100002;
    static constexpr int32_t kSuccessAlertTag = 100003;
    static constexpr const char* kHint = "请输入您的反馈意见";

    // The row icons of a numbered skin type: white on type 3, black on type 1, none otherwise.
    static std::string phoneIconName(int64_t skinType);
    static std::string qqIconName(int64_t skinType);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void buttonAction(platform::ui::Button& sender);
    // A hint in the field's own colour and font, its first line indented by 3 points.
    void setPlaceholderWithTextField(platform::ui::TextField& field, const std::string& placeholder);

    bool textFieldShouldChangeCharactersInRange(platform::ui::TextField& textField, platform::text::Range range,
                                                const std::string& replacement) override;
    void textFieldDidBeginEditing(platform::ui::TextField& textField) override;
    void textViewDidChange(platform::ui::TextView& textView) override;
    void keyBoardView(UQ_KeyBoardView& keyBoardView, const std::string& changeText) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void navItemClickBack(platform::Object* sender) override;

    std::shared_ptr<platform::ui::TextView> inputTextView_;
    std::shared_ptr<platform::ui::Label> placeholderLabel_;
    std::shared_ptr<NUV_imgLabelTextField> imgLabelTextPhone_;
    std::shared_ptr<NUV_imgLabelTextField> imgLabelTextQQ_;
    std::shared_ptr<platform::ui::Button> submitButton_;
    platform::Font textFont_ = platform::Font::systemFont(15);

protected:
    UQ_FeedbackViewController() = default;

private:
    std::shared_ptr<platform::ui::TextField> makeNumberField();
    std::shared_ptr<NUV_imgLabelTextField> makeRow(double y, const std::string& iconName,
                                                   const std::string& placeholder);
};
