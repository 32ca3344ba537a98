/*
 * Stores one colour for each role in the theme interface and hands it out by reference. init
 * supplies the defaults, and an owner may then replace single colours through the setters. The
 * setters only store: no page is told to repaint, so the time at which a page reads a colour
 * decides whether a change is seen.
 */
#pragma once

#include "platform/core/Object.h"
#include "search/keyboard/UQ_KeyBoardThemeProtocol.h"

// The keyboard's own colours: a keyboard made without a theme gets a new one of these.
class UQ_KeyBoardTheme : public platform::Object, public UQ_KeyBoardThemeProtocol {
    APP_OBJECT(UQ_KeyBoardTheme, platform::Object)

public:
    // The reference points into this object. It must not outlive the theme, and it shows the new
    // colour after a later set; copy the colour to keep the old one.
    const platform::Color& keyBoardBackgroundColor() const override { return keyBoardBackgroundColor_; }
    // Replaces the stored value and nothing else, like the other setters here.
    void setKeyBoardBackgroundColor(const platform::Color& color) override { keyBoardBackgroundColor_ = color; }
    // Read once while the digit and symbol pages are built, so a new value has to be in place
    // before the keyboard is made to reach their keys.
    const platform::Color& keyBoardInputButtonColor() const override { return keyBoardInputButtonColor_; }
    void setKeyBoardInputButtonColor(const platform::Color& color) override { keyBoardInputButtonColor_ = color; }
    // Serves the digit page's grid, delete and left column keys as well as the symbols. It too is
    // read while those pages are built.
    const platform::Color& keyBoardInputButtonPressDownColor() const override {
        return keyBoardInputButtonPressDownColor_;
    }
    void setKeyBoardInputButtonPressDownColor(const platform::Color& color) override {
        keyBoardInputButtonPressDownColor_ = color;
    }
    const platform::Color& keyBoardConfirmButtonPressDownColor() const override {
        return keyBoardConfirmButtonPressDownColor_;
    }
    void setKeyBoardConfirmButtonPressDownColor(const platform::Color& color) override {
        keyBoardConfirmButtonPressDownColor_ = color;
    }
    // The digit page gives this to its confirm key as the normal colour, the one paintNormal
    // brings back after the key was greyed out.
    const platform::Color& keyBoardConfirmButtonColor() const override { return keyBoardConfirmButtonColor_; }
    void setKeyBoardConfirmButtonColor(const platform::Color& color) override { keyBoardConfirmButtonColor_ = color; }
    // Read by confirmBtnBecomeEnable at the moment it greys a key out, not while a page is built,
    // so a later change still counts the next time.
    const platform::Color& numberBoardControlButtonColor() const override { return numberBoardControlButtonColor_; }
    void setNumberBoardControlButtonColor(const platform::Color& color) override {
        numberBoardControlButtonColor_ = color;
    }
    const platform::Color& numberBoardControlButtonPressColor() const override {
        return numberBoardControlButtonPressColor_;
    }
    void setNumberBoardControlButtonPressColor(const platform::Color& color) override {
        numberBoardControlButtonPressColor_ = color;
    }
    // Lies behind the digit page's containers, which have a gap colour of their own.
    const platform::Color& numberBoardBackGroundColor() const override { return numberBoardBackGroundColor_; }
    void setNumberBoardBackGroundColor(const platform::Color& color) override { numberBoardBackGroundColor_ = color; }
    const platform::Color& numberBoardBlankItemBackgroundColor() const override {
        return numberBoardBlankItemBackgroundColor_;
    }
    void setNumberBoardBlankItemBackgroundColor(const platform::Color& color) override {
        numberBoardBlankItemBackgroundColor_ = color;
    }
    const platform::Color& symbolBoardControlColor() const override { return symbolBoardControlColor_; }
    void setSymbolBoardControlColor(const platform::Color& color) override { symbolBoardControlColor_ = color; }
    // The symbol page uses this for its delete key alone; the symbols take the input press colour.
    const platform::Color& symbolBoardControlPressDownColor() const override {
        return symbolBoardControlPressDownColor_;
    }
    void setSymbolBoardControlPressDownColor(const platform::Color& color) override {
        symbolBoardControlPressDownColor_ = color;
    }
    const platform::Color& characterBoardContrlColor() const override { return characterBoardContrlColor_; }
    void setCharacterBoardContrlColor(const platform::Color& color) override { characterBoardContrlColor_ = color; }
    const platform::Color& characterBoardControlPressColor() const override { return characterBoardControlPressColor_; }
    void setCharacterBoardControlPressColor(const platform::Color& color) override {
        characterBoardControlPressColor_ = color;
    }
    const platform::Color& characterBoardInputButtonPressDownColor() const override {
        return characterBoardInputButtonPressDownColor_;
    }
    void setCharacterBoardInputButtonPressDownColor(const platform::Color& color) override {
        characterBoardInputButtonPressDownColor_ = color;
    }

protected:
    // Protected, so outside code gets a theme through create, as UQ_KeyBoardView::init does, and
    // not by plain construction.
    UQ_KeyBoardTheme() = default;
    void init();

private:
    // No field has an initial value in this class; init is the one place that gives them their
    // defaults.
    platform::Color keyBoardBackgroundColor_;
    platform::Color keyBoardInputButtonColor_;
    platform::Color keyBoardInputButtonPressDownColor_;
    platform::Color keyBoardConfirmButtonPressDownColor_;
    platform::Color keyBoardConfirmButtonColor_;
    platform::Color numberBoardControlButtonColor_;
    platform::Color numberBoardControlButtonPressColor_;
    platform::Color numberBoardBackGroundColor_;
    platform::Color numberBoardBlankItemBackgroundColor_;
    platform::Color symbolBoardControlColor_;
    platform::Color symbolBoardControlPressDownColor_;
    platform::Color characterBoardContrlColor_;
    platform::Color characterBoardControlPressColor_;
    platform::Color characterBoardInputButtonPressDownColor_;
};
