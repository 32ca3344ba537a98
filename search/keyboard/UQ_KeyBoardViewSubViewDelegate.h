#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
class View;
} // namespace platform::ui
class UQ_KeyBoardThemeProtocol;

// What a page of the input keyboard tells the keyboard.
class UQ_KeyBoardViewSubViewDelegate {
public:
    virtual ~UQ_KeyBoardViewSubViewDelegate() = default;

    // A key that enters its text.
    virtual void keyBoardViewSubView(platform::ui::View& subView, platform::ui::Button& button,
                                     const std::string& showText) = 0;
    // Shows a page (10001 digits, 10002 symbols, 10003 letters) or the system keyboard (10004).
    virtual void setDisplayKeyBoard(uint64_t style) = 0;
    virtual std::shared_ptr<UQ_KeyBoardThemeProtocol> keyBoardTheme() = 0;

    virtual void keyBoardViewSubViewComfirmBtnClicked(platform::ui::View& /*subView*/, platform::ui::Button& /*btn*/) {}
    virtual void keyBoardViewSubViewCancleBtnClicked(platform::ui::View& /*subView*/, platform::ui::Button& /*btn*/) {}
    virtual void keyBoardViewSubViewHiddenBtnClicked(platform::ui::View& /*subView*/, platform::ui::Button& /*btn*/) {}
    virtual void keyBoardViewSubViewCancleBtnLongPress(platform::ui::View& /*subView*/, platform::ui::Button& /*btn*/) {
    }
    // May the decimal point be entered; a delegate that does not answer lets it.
    virtual bool keyBoardViewSubViewIsNeedAppendPointButtonTitle(platform::ui::View& /*subView*/,
                                                                 platform::ui::Button& /*btn*/) {
        return true;
    }
};
