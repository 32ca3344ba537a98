#pragma once

#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::ui {
class Button;
}
class NUV_customKeyBoardViewDelegate;

// The older keyboard, drawn with pictures: a digit page (types 1001-1003, 1005), a stock-code page of quick keys
// (type 1009) and a letter page (types 1004, 1005, 1009). It never edits the bound view: every key goes to the
// delegate as a text or a key name. The letter page has three rows and shows at three quarters of the height, so
// showing a page re-frames the keyboard or its host. Main thread only.
class NUV_customKeyBoardView : public platform::ui::View {
    APP_OBJECT(NUV_customKeyBoardView, platform::ui::View)

public:
    static constexpr int32_t kTypeNumber = 1001;
    static constexpr int32_t kTypeDecimal = 1002;
    static constexpr int32_t kTypeThousands = 1003;
    static constexpr int32_t kTypeLetters = 1004;
    static constexpr int32_t kTypeNumberAndLetters = 1005;
    static constexpr int32_t kTypeStockCode = 1009;
    static constexpr int64_t kFirstKeyTag = 10001;
    static constexpr int64_t kFirstLetterTag = 20001;
    static constexpr int64_t kLetterSwitchTag = 20020;
    static constexpr int64_t kLetterDeleteTag = 20028;

    std::weak_ptr<NUV_customKeyBoardViewDelegate> keyBoardDelegate;
    // The bound view, normally the text field; held weakly: the field holds the keyboard as its input view.
    std::weak_ptr<platform::ui::View> supView;
    // The pictures of the page shown: "n" digits, "s" stock-code keys, "e" letters.
    std::string numType;
    std::shared_ptr<platform::ui::View> englishKeyBoardView;

    int32_t keyBoardType() const { return keyBoardType_; }
    // The digit or the stock-code page.
    const std::shared_ptr<platform::ui::View>& numberView() const { return numberView_; }

    // The letter page's visible height for a keyboard height.
    static double letterPageHeight(double height);

    // YES shows the digit or stock-code page, NO the letter page; then re-frames.
    void setDisplayKeyBoard(bool showNumbers);
    void buttonAction(platform::ui::Button& sender);
    // Wired to touch-up-inside: the key's title moves the picture family.
    void buttonTouchUpOutside(platform::ui::Button& sender);
    void buttonTouchDragOutside(platform::ui::Button& sender);

protected:
    NUV_customKeyBoardView() = default;
    void init(const platform::Rect& frame, int32_t type, const std::shared_ptr<platform::ui::View>& view);

private:
    void buildDigitPage();
    void buildStockCodePage();
    void buildLetterPage();
    std::shared_ptr<platform::ui::Button> addKey(platform::ui::View& page, const platform::Rect& frame, int64_t tag,
                                                 const std::string& title, double fontSize);
    void send(const std::optional<std::string>& text, bool add);
    void followTitle(const std::string& title);
    void reframe(bool showNumbers);

    int32_t keyBoardType_ = 0;
    std::shared_ptr<platform::ui::View> numberView_;
};
