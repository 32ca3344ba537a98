#pragma once

#include "platform/ui/Button.h"
#include "search/keyboard/UIButton+UQ_KeyBoard.h"

#include <memory>
#include <optional>

// A key of the input keyboard's pages: the page paints it with its pressed colour on touch down and with its normal
// colour (its first background) again on release.
class UQ_KeyBoardButton : public platform::ui::Button {
    APP_OBJECT(UQ_KeyBoardButton, platform::ui::Button)

public:
    std::optional<platform::Color> normalColor;
    std::optional<platform::Color> pressDownColor;

    template <class T, class S>
    static std::shared_ptr<UQ_KeyBoardButton>
    uq_createKeyBoardButton(const platform::Rect& frame, const std::optional<std::string>& normalSelectImgName,
                            const std::optional<std::string>& selectImgName, int64_t tag,
                            const std::optional<std::string>& title, const std::optional<platform::Color>& titleColor,
                            const std::optional<platform::Font>& titleFont, const std::shared_ptr<T>& target,
                            void (T::*selector)(S&)) {
        auto button = create();
        UQ_KeyBoard::uq_setUpButton(*button, frame, normalSelectImgName, selectImgName, tag, title, titleColor,
                                    titleFont);
        button->addTarget(target, selector, platform::ui::ControlEventTouchUpInside);
        return button;
    }

    // Sets the background and remembers it as the normal colour.
    void setNormalColor(const platform::Color& color);
    void paintNormal();
    void paintPressDown();
    // Paints pressed on touch down and normal again on the given release events.
    void paintsOnTouch(uint64_t releaseEvents);
};
