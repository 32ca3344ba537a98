/*
 * Joins a scroll view with the TextInput interface, so a keyboard can type into text that also
 * scrolls. Changes come by two routes: the setters, which app code calls, and the TextInput
 * overrides, whose edits ask the delegate first. Font, colour and alignment are defaults that
 * attributed text can override run by run. A view must be owned by a shared_ptr, as editing calls
 * shared_from_this.
 */
#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextInput.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class AttributedString;
}

namespace platform::ui {

class TextViewDelegate;

// These are posted with the text view as the object, after the matching delegate method has
// returned.
inline constexpr const char* kTextViewTextDidBeginEditingNotification = "UITextViewTextDidBeginEditingNotification";
inline constexpr const char* kTextViewTextDidEndEditingNotification = "UITextViewTextDidEndEditingNotification";
inline constexpr const char* kTextViewTextDidChangeNotification = "UITextViewTextDidChangeNotification";

// Scrolling multi-line text, read-only or editable. Its content size follows the text (wrapped in its width
// within the container insets). Editable, a tap makes it first responder; typing ("\n" is a new line) goes
// through the delegate's should-change check and tells textViewDidChange.
class TextView : public ScrollView, public TextInput {
    APP_OBJECT(TextView, ScrollView, "UITextView")

public:
    ~TextView() override;
    void initWithFrame(const Rect& frame) override;

    // Null once the delegate is gone, since only a weak reference is kept; the returned pointer
    // keeps it alive during a call.
    std::shared_ptr<TextViewDelegate> textViewDelegate() const { return delegate_.lock(); }
    // Also the scroll view delegate.
    void setDelegate(const std::weak_ptr<TextViewDelegate>& delegate);

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    // Built on each call with the view's defaults filled in, so it may carry more attributes than
    // were set.
    AttributedString attributedText() const;
    void setAttributedText(const AttributedString& text);
    const Font& font() const { return font_; }
    void setFont(const Font& font);
    const Color& textColor() const { return textColor_; }
    void setTextColor(const Color& color);
    TextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(TextAlignment alignment);
    bool editable() const { return editable_; }
    void setEditable(bool editable);
    bool selectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    const EdgeInsets& textContainerInset() const { return containerInset_; }
    void setTextContainerInset(const EdgeInsets& insets);
    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    KeyboardAppearance keyboardAppearance() const { return keyboardAppearance_; }
    void setKeyboardAppearance(KeyboardAppearance appearance) { keyboardAppearance_ = appearance; }

    std::shared_ptr<View> inputView() const override { return inputView_; }
    void setInputView(const std::shared_ptr<View>& view) { inputView_ = view; }
    std::shared_ptr<View> inputAccessoryView() const override { return inputAccessoryView_; }
    void setInputAccessoryView(const std::shared_ptr<View>& view) { inputAccessoryView_ = view; }
    bool editing() const { return editing_; }

    bool canBecomeFirstResponder() const override { return editable_; }
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    bool wantsKeyboard() const override { return editable_; }

    bool hasText() const override { return !text_.empty(); }
    void insertText(const std::string& text) override;
    void deleteBackward() override;
    std::string inputText() const override { return text_; }
    text::Range selectedRange() const override { return selection_; }
    // Clamps the range to the text and tells the delegate even if nothing changed.
    void setSelectedRange(text::Range range) override;

    Size sizeThatFits(Size size) const override;
    void layoutSubviews() override;
    void drawRect(const Rect& rect) override;
    void touchesEnded(const TouchSet& touches, const Event* event) override;

protected:
    TextView();

    void firstResponderStatusChanged(bool isFirstResponder) override;
    void boundsDidChange(const Rect& oldBounds) override;

private:
    AttributedString styled() const;
    // Size of the wrapped text without the insets; the argument is the view's full width, from
    // which insets and line padding are taken off.
    Size textSize(double width) const;
    // insertText and deleteBackward both end here; the range is in UTF-16 units and is not
    // clamped, so it must lie within the text.
    void replace(text::Range range, const std::string& replacement);
    void post(const char* name);
    void changed();

    std::weak_ptr<TextViewDelegate> delegate_;
    // The plain characters; while attributed_ is set this must equal its string, so each edit
    // updates both.
    std::string text_;
    // Null while the text is plain; styled then applies the view's font and colour to all of it.
    std::unique_ptr<AttributedString> attributed_;
    Font font_ = Font::systemFont(12);
    Color textColor_ = Color::blackColor();
    // Natural is laid out as Left; a run's own paragraph style takes precedence.
    TextAlignment alignment_ = TextAlignment::Natural;
    bool editable_ = true;
    bool selectable_ = true;
    EdgeInsets containerInset_{8, 0, 8, 0};
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    KeyboardAppearance keyboardAppearance_ = KeyboardAppearance::Default;
    std::shared_ptr<View> inputView_;
    std::shared_ptr<View> inputAccessoryView_;
    bool editing_ = false;
    // Kept within text_: setting text or typing leaves a caret, and setSelectedRange clamps.
    text::Range selection_{0, 0};
};

} // namespace platform::ui
