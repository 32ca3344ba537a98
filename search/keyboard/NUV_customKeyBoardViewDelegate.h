#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class View;
}

// The owner of the older keyboard: it changes the bound view itself and interprets the key names.
class NUV_customKeyBoardViewDelegate {
public:
    virtual ~NUV_customKeyBoardViewDelegate() = default;
    // add: insert the text (a key text or a name such as "clear"); not add: delete one character (text none).
    virtual void changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                        const std::shared_ptr<platform::ui::View>& supView) = 0;
    // No key of the pages sends it.
    virtual void clickOKOnEnglishKeyBoard() = 0;
};
