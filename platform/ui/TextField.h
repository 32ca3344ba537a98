#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/Control.h"
#include "platform/ui/TextInput.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class AttributedString;
class Image;
} // namespace platform

namespace platform::ui {

class Button;
class TextFieldDelegate;

inline constexpr const char* kTextFieldTextDidBeginEditingNotification = "UITextFieldTextDidBeginEditingNotification";
inline constexpr const char* kTextFieldTextDidEndEditingNotification = "UITextFieldTextDidEndEditingNotification";
inline constexpr const char* kTextFieldTextDidChangeNotification = "UITextFieldTextDidChangeNotification";

enum class TextBorderStyle { None = 0, Line = 1, Bezel = 2, RoundedRect = 3 };
// When the clear button and the side views show.
enum class TextFieldViewMode { Never = 0, WhileEditing = 1, UnlessEditing = 2, Always = 3 };

// One line of editable text. A tap makes it first responder (asking the delegate first), which shows the keyboard
// (or its input view with its accessory view above); typing goes through the delegate's should-change check and
// sends editing changed and the text-did-change notification; return asks should-return. Setting the text from
// code tells no one. The selection is a UTF-16 location and length.
class TextField : public Control, public TextInput {
    APP_OBJECT(TextField, Control, "UITextField")

public:
    ~TextField() override;

    std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<TextFieldDelegate>& delegate) { delegate_ = delegate; }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const std::string& placeholder() const { return placeholder_; }
    void setPlaceholder(const std::string& placeholder);
    // The placeholder with its own attributes (colour, font, indent); its text becomes the placeholder.
    std::optional<AttributedString> attributedPlaceholder() const;
    void setAttributedPlaceholder(const std::optional<AttributedString>& placeholder);
    // The colour of a plain placeholder (the toolkit's light grey unless set).
    Color placeholderColor() const;
    void setPlaceholderColor(const std::optional<Color>& color);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    TextBorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(TextBorderStyle style);
    const std::shared_ptr<Image>& background() const { return background_; }
    void setBackground(const std::shared_ptr<Image>& image);
    const std::shared_ptr<Image>& disabledBackground() const { return disabledBackground_; }
    void setDisabledBackground(const std::shared_ptr<Image>& image);
    TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(TextFieldViewMode mode);
    bool clearsOnBeginEditing() const { return clearsOnBeginEditing_; }
    void setClearsOnBeginEditing(bool clears) { clearsOnBeginEditing_ = clears; }
    const std::shared_ptr<View>& leftView() const { return leftView_; }
    void setLeftView(const std::shared_ptr<View>& view);
    TextFieldViewMode leftViewMode() const { return leftViewMode_; }
    void setLeftViewMode(TextFieldViewMode mode);
    const std::shared_ptr<View>& rightView() const { return rightView_; }
    void setRightView(const std::shared_ptr<View>& view);
    TextFieldViewMode rightViewMode() const { return rightViewMode_; }
    void setRightViewMode(TextFieldViewMode mode);
    bool adjustsFontSizeToFitWidth() const { return adjustsFontSize_; }
    void setAdjustsFontSizeToFitWidth(bool adjusts) { adjustsFontSize_ = adjusts; }
    double minimumFontSize() const { return minimumFontSize_; }
    void setMinimumFontSize(double size) { minimumFontSize_ = size; }

    // Input traits, kept for the keyboard.
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    KeyboardAppearance keyboardAppearance() const { return keyboardAppearance_; }
    void setKeyboardAppearance(KeyboardAppearance appearance) { keyboardAppearance_ = appearance; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    bool secureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure);
    TextAutocorrectionType autocorrectionType() const { return autocorrection_; }
    void setAutocorrectionType(TextAutocorrectionType type) { autocorrection_ = type; }
    TextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(TextAutocapitalizationType type) { autocapitalization_ = type; }
    bool enablesReturnKeyAutomatically() const { return enablesReturnKey_; }
    void setEnablesReturnKeyAutomatically(bool enables) { enablesReturnKey_ = enables; }

    // The views shown in place of the keyboard and above it; call reloadInputViews after replacing them while
    // editing.
    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(const std::shared_ptr<View>& view) { inputView_ = view; }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(const std::shared_ptr<View>& view) { inputAccessoryView_ = view; }

    bool editing() const { return editing_; }
    const std::shared_ptr<Button>& clearButton() const { return clearButton_; }
    bool clearButtonVisible() const;
    // What the clear button does: asks textFieldShouldClear, then empties the text.
    void clearText();

    // Responder.
    bool canBecomeFirstResponder() const override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool wantsKeyboard() const override { return true; }

    // Text input.
    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    std::string inputText() const override { return text_; }
    text::Range selectedRange() const override { return selection_; }
    void setSelectedRange(text::Range range) override;

    // The rectangles of the parts, overridable as in the toolkit.
    virtual Rect borderRectForBounds(const Rect& bounds) const;
    virtual Rect textRectForBounds(const Rect& bounds) const;
    virtual Rect placeholderRectForBounds(const Rect& bounds) const;
    virtual Rect editingRectForBounds(const Rect& bounds) const;
    virtual Rect clearButtonRectForBounds(const Rect& bounds) const;
    virtual Rect leftViewRectForBounds(const Rect& bounds) const;
    virtual Rect rightViewRectForBounds(const Rect& bounds) const;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;
    void endTrackingWithTouch(const Touch* touch, const Event* event) override;
    void tintColorDidChange() override { setNeedsDisplay(); }

    void initWithFrame(const Rect& frame) override;

protected:
    TextField();

    void firstResponderStatusChanged(bool isFirstResponder) override;
    void stateDidChange() override { setNeedsDisplay(); }

private:
    bool shows(TextFieldViewMode mode) const;
    void replace(text::Range range, const std::string& replacement);
    void pressReturn();
    void post(const char* name);
    std::string shownText() const;
    void changed();

    std::weak_ptr<TextFieldDelegate> delegate_;
    std::string text_;
    std::string placeholder_;
    std::unique_ptr<AttributedString> attributedPlaceholder_;
    std::optional<Color> placeholderColor_;
    Font font_ = Font::systemFont(Font::kSystemFontSize);
    Color textColor_ = Color::blackColor();
    TextAlignment alignment_ = TextAlignment::Natural;
    TextBorderStyle borderStyle_ = TextBorderStyle::None;
    std::shared_ptr<Image> background_;
    std::shared_ptr<Image> disabledBackground_;
    TextFieldViewMode clearButtonMode_ = TextFieldViewMode::Never;
    bool clearsOnBeginEditing_ = false;
    std::shared_ptr<View> leftView_;
    TextFieldViewMode leftViewMode_ = TextFieldViewMode::Never;
    std::shared_ptr<View> rightView_;
    TextFieldViewMode rightViewMode_ = TextFieldViewMode::Never;
    bool adjustsFontSize_ = false;
    double minimumFontSize_ = 0;
    KeyboardType keyboardType_ = KeyboardType::Default;
    KeyboardAppearance keyboardAppearance_ = KeyboardAppearance::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    bool secure_ = false;
    TextAutocorrectionType autocorrection_ = TextAutocorrectionType::Default;
    TextAutocapitalizationType autocapitalization_ = TextAutocapitalizationType::Sentences;
    bool enablesReturnKey_ = false;
    std::shared_ptr<View> inputView_;
    std::shared_ptr<View> inputAccessoryView_;
    bool editing_ = false;
    text::Range selection_{0, 0};
    std::shared_ptr<Button> clearButton_;
};

} // namespace platform::ui
