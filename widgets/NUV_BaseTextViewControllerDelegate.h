#pragma once

// Told when the text page's confirm button closes the page. The call is made only when the delegate says it
// responds.
class NUV_BaseTextViewControllerDelegate {
public:
    virtual ~NUV_BaseTextViewControllerDelegate() = default;

    virtual bool respondsToClickConfirmBtn() const { return false; }
    virtual void NUV_ClickConfirmBtn() {}
};
