/*
 * Sets out the colour roles as pairs of a getter and a setter, so that the keyboard can work with
 * any theme object. The keyboard takes a theme through this interface and the pages ask their
 * delegate for it, none of them depending on the class behind it. UQ_KeyBoardTheme is the default
 * implementation.
 */
#pragma once

#include "platform/graphics/Color.h"

// The colours the input keyboard paints its pages with; each may be replaced by the keyboard's owner.
class UQ_KeyBoardThemeProtocol {
public:
    // Virtual so that a theme can be destroyed through a pointer to this interface.
    virtual ~UQ_KeyBoardThemeProtocol() = default;

    // Getters return references, so an implementation needs a stored colour behind each one;
    // returning a temporary would leave the caller with a dangling reference.
    virtual const platform::Color& keyBoardBackgroundColor() const = 0;
    virtual void setKeyBoardBackgroundColor(const platform::Color& color) = 0;
    virtual const platform::Color& keyBoardInputButtonColor() const = 0;
    virtual void setKeyBoardInputButtonColor(const platform::Color& color) = 0;
    virtual const platform::Color& keyBoardInputButtonPressDownColor() const = 0;
    virtual void setKeyBoardInputButtonPressDownColor(const platform::Color& color) = 0;
    virtual const platform::Color& keyBoardConfirmButtonPressDownColor() const = 0;
    virtual void setKeyBoardConfirmButtonPressDownColor(const platform::Color& color) = 0;
    virtual const platform::Color& keyBoardConfirmButtonColor() const = 0;
    virtual void setKeyBoardConfirmButtonColor(const platform::Color& color) = 0;
    virtual const platform::Color& numberBoardControlButtonColor() const = 0;
    virtual void setNumberBoardControlButtonColor(const platform::Color& color) = 0;
    virtual const platform::Color& numberBoardControlButtonPressColor() const = 0;
    virtual void setNumberBoardControlButtonPressColor(const platform::Color& color) = 0;
    virtual const platform::Color& numberBoardBackGroundColor() const = 0;
    virtual void setNumberBoardBackGroundColor(const platform::Color& color) = 0;
    virtual const platform::Color& numberBoardBlankItemBackgroundColor() const = 0;
    virtual void setNumberBoardBlankItemBackgroundColor(const platform::Color& color) = 0;
    virtual const platform::Color& symbolBoardControlColor() const = 0;
    virtual void setSymbolBoardControlColor(const platform::Color& color) = 0;
    virtual const platform::Color& symbolBoardControlPressDownColor() const = 0;
    virtual void setSymbolBoardControlPressDownColor(const platform::Color& color) = 0;
    // This spelling is part of the interface: UQ_KeyBoardTheme overrides it letter for letter, and
    // a rename on one side alone does not compile.
    virtual const platform::Color& characterBoardContrlColor() const = 0;
    virtual void setCharacterBoardContrlColor(const platform::Color& color) = 0;
    virtual const platform::Color& characterBoardControlPressColor() const = 0;
    virtual void setCharacterBoardControlPressColor(const platform::Color& color) = 0;
    virtual const platform::Color& characterBoardInputButtonPressDownColor() const = 0;
    virtual void setCharacterBoardInputButtonPressDownColor(const platform::Color& color) = 0;
};
