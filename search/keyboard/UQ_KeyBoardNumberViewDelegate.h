#pragma once

// Told after the digit page's hide key made the field resign; optional.
class UQ_KeyBoardNumberViewDelegate {
public:
    virtual ~UQ_KeyBoardNumberViewDelegate() = default;
    virtual void keyboardViewEndEdit() {}
};
