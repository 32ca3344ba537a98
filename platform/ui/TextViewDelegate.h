#pragma once

#include "platform/core/Text.h"
#include "platform/ui/ScrollViewDelegate.h"

#include <string>

namespace platform::ui {

class TextView;

// What a text view asks and tells its delegate (also its scroll view delegate); every method is optional.
class TextViewDelegate : public ScrollViewDelegate {
public:
    virtual bool textViewShouldBeginEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidBeginEditing(TextView& /*textView*/) {}
    virtual bool textViewShouldEndEditing(TextView& /*textView*/) { return true; }
    virtual void textViewDidEndEditing(TextView& /*textView*/) {}
    // Asked before typing replaces the range (UTF-16 units) with the text.
    virtual bool textViewShouldChangeTextInRange(TextView& /*textView*/, text::Range /*range*/,
                                                 const std::string& /*replacement*/) {
        return true;
    }
    virtual void textViewDidChange(TextView& /*textView*/) {}
    virtual void textViewDidChangeSelection(TextView& /*textView*/) {}
};

} // namespace platform::ui
