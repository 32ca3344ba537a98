#pragma once

#include "platform/core/Value.h"
#include "platform/ui/View.h"
#include "search/keyboard/UQ_KeyBoardViewSubViewDelegate.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class TextField;
}
class UQ_KeyBoardCharacterView;
class UQ_KeyBoardNumberView;
class UQ_KeyBoardSymbolView;
class UQ_KeyBoardThemeProtocol;
class UQ_KeyBoardViewDelegate;

// Posted with the style shown (a number in the user info) whenever the keyboard is asked to show a style.
inline constexpr const char* kNotificationUQKeyBoardViewChangeStyle = "kNotificationUQKeyBoardViewChangeStyle";

// The app's own input keyboard for one text field: up to three pages (digits, letters, symbols) chosen by the type,
// and a way out to the system keyboard. It edits the field itself, always appending at the end of the text, and
// reports every key, change, delete, confirm and hide to its delegate. Main thread only.
class UQ_KeyBoardView : public platform::ui::View, public UQ_KeyBoardViewSubViewDelegate {
    APP_OBJECT(UQ_KeyBoardView, platform::ui::View)

public:
    // Types: which pages exist and which special keys the digit page carries.
    static constexpr uint64_t kTypeNumber = 1001;
    static constexpr uint64_t kTypeDecimal = 1002;
    static constexpr uint64_t kTypePosition = 1003;
    static constexpr uint64_t kTypeAll = 1004;
    static constexpr uint64_t kTypeLetters = 1005;
    static constexpr uint64_t kTypeStockCode = 1006;
    // Show styles: the page shown first.
    static constexpr uint64_t kStyleNumber = 10001;
    static constexpr uint64_t kStyleSymbol = 10002;
    static constexpr uint64_t kStyleCharacter = 10003;
    static constexpr uint64_t kStyleSystem = 10004;

    std::weak_ptr<UQ_KeyBoardViewDelegate> delegate;
    std::weak_ptr<platform::ui::TextField> textField;
    uint64_t keyBoardType_ = 0;
    uint64_t keyBoardShowStyle_ = 0;
    std::shared_ptr<UQ_KeyBoardNumberView> numberKeyBoardView_;
    std::shared_ptr<UQ_KeyBoardCharacterView> characterKeyBoardView_;
    std::shared_ptr<UQ_KeyBoardSymbolView> symbolKeyBoardView_;
    std::shared_ptr<UQ_KeyBoardThemeProtocol> keyboardTheme_;

    // The keyboard height for a screen width: 220 below 375 points, else the whole part of width / 375 × 220.
    static double keyBoardHeight(double screenWidth);
    // keyBoardHeight of the screen's short side, whichever way round the screen is.
    static double designKeyBoardHeight();

    void setDisplayKeyBoard(uint64_t style) override;
    std::shared_ptr<UQ_KeyBoardThemeProtocol> keyBoardTheme() override { return keyboardTheme_; }
    // A number as the object sets the field's accessory view (none for 10001); the field reloads its input views.
    void handleHOLVInputAccessoryView(const std::shared_ptr<platform::ui::View>& view, const platform::Value& obj);
    // Disables a confirm key and paints it so.
    void confirmBtnBecomeEnable(platform::ui::Button& key);

    // --- The pages' reports ---------------------------------------------------------------------------------
    void keyBoardViewSubView(platform::ui::View& subView, platform::ui::Button& button,
                             const std::string& showText) override;
    bool keyBoardViewSubViewIsNeedAppendPointButtonTitle(platform::ui::View& subView,
                                                         platform::ui::Button& btn) override;
    void keyBoardViewSubViewCancleBtnClicked(platform::ui::View& subView, platform::ui::Button& btn) override;
    void keyBoardViewSubViewCancleBtnLongPress(platform::ui::View& subView, platform::ui::Button& btn) override;
    void keyBoardViewSubViewComfirmBtnClicked(platform::ui::View& subView, platform::ui::Button& btn) override;
    void keyBoardViewSubViewHiddenBtnClicked(platform::ui::View& subView, platform::ui::Button& btn) override;

protected:
    UQ_KeyBoardView() = default;
    void init(const platform::Rect& frame, uint64_t type, uint64_t firstShowType,
              const std::weak_ptr<UQ_KeyBoardViewDelegate>& delegate,
              const std::weak_ptr<platform::ui::TextField>& textField,
              const std::shared_ptr<UQ_KeyBoardThemeProtocol>& theme = nullptr);

private:
    void setup();
    void textChangedShouldCallBack();
    void setFieldText(const std::string& text);
};
