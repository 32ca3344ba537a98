#pragma once

#include "platform/core/Text.h"

#include <string>

namespace platform::ui {

class TextField;

// What a text field asks and tells its delegate; every method is optional and answers the toolkit's default.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    virtual bool textFieldShouldBeginEditing(TextField& /*textField*/) { return true; }
    virtual void textFieldDidBeginEditing(TextField& /*textField*/) {}
    virtual bool textFieldShouldEndEditing(TextField& /*textField*/) { return true; }
    virtual void textFieldDidEndEditing(TextField& /*textField*/) {}
    // Asked before typing replaces the range (UTF-16 units) with the text; false keeps the text as it is.
    virtual bool textFieldShouldChangeCharactersInRange(TextField& /*textField*/, text::Range /*range*/,
                                                        const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldClear(TextField& /*textField*/) { return true; }
    virtual bool textFieldShouldReturn(TextField& /*textField*/) { return true; }
};

} // namespace platform::ui
