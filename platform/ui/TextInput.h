#pragma once

#include "platform/core/Text.h"

#include <string>

namespace platform::ui {

// Keyboard codes, input traits and return keys (the toolkit's values).
enum class KeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
    DecimalPad = 8,
    Twitter = 9,
    WebSearch = 10,
    ASCIICapableNumberPad = 11,
};
enum class KeyboardAppearance { Default = 0, Dark = 1, Light = 2 };
enum class ReturnKeyType {
    Default = 0,
    Go = 1,
    Google = 2,
    Join = 3,
    Next = 4,
    Route = 5,
    Search = 6,
    Send = 7,
    Yahoo = 8,
    Done = 9,
    EmergencyCall = 10,
    Continue = 11,
};
enum class TextAutocorrectionType { Default = 0, No = 1, Yes = 2 };
enum class TextAutocapitalizationType { None = 0, Words = 1, Sentences = 2, AllCharacters = 3 };

// What a keyboard (the system's, the app's own, or a test driver) types into: the first responder's text with a
// selection, in UTF-16 units. Typing goes through the owner's should-change check; setting the text from code
// does not.
class TextInput {
public:
    virtual ~TextInput() = default;
    virtual bool hasText() const = 0;
    // Replaces the selection with the text, as a key press does ("\n" is the return key in a text field).
    virtual void insertText(const std::string& text) = 0;
    // Deletes the selection, or the character before the caret.
    virtual void deleteBackward() = 0;
    virtual std::string inputText() const = 0;
    // The selection: the caret is a range of length 0.
    virtual text::Range selectedRange() const = 0;
    virtual void setSelectedRange(text::Range range) = 0;
};

namespace TextEditing {
// The range deleteBackward removes: the selection, or the character (a whole surrogate pair) before the caret;
// not found at the start.
text::Range backwardDeletionRange(const std::string& text, text::Range selection);
} // namespace TextEditing

} // namespace platform::ui
