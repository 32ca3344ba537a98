#pragma once

#include "home/NUV_customShortcutMenuView.h"
#include "shell/NUV_BaseViewController.h"

#include <memory>
#include <vector>

namespace platform::ui {
class Button;
}

// The screen on which the user chooses and orders the framework home page's shortcut items: the board of the
// shortcut-menu store's lists (the customise entry, last of the added list, is never shown), saved by the confirm
// button and dropped by the back button. A skin or language switch builds the board again from the store. Opened by
// the customise entry's function key, pushed.
class NUV_customShortcutMenuViewController : public NUV_BaseViewController, public NUV_customShortcutMenuViewDelegate {
    APP_OBJECT(NUV_customShortcutMenuViewController, NUV_BaseViewController)
public:
    using Models = NUV_customShortcutMenuViewDelegate::Models;

    void viewDidLoad() override;
    void createView(const platform::Rect& frame) override;
    // Models of one section, from the store.
    Models getShortMenuArray(bool added) const;
    void rightBarButtonItemComplete();
    void colourConfirmButton();

    void NUV_customShortcutMenuFinish(const Models& addArray, const Models& noAddArray) override;
    void NUV_customShortcutMenuAddFail(const std::string& message) override;

    const std::shared_ptr<NUV_customShortcutMenuView>& customMenuView() const { return customMenuView_; }
    const std::shared_ptr<platform::ui::Button>& confirmButton() const { return confirmButton_; }

protected:
    NUV_customShortcutMenuViewController() = default;

private:
    std::shared_ptr<NUV_customShortcutMenuView> customMenuView_;
    std::shared_ptr<platform::ui::Button> confirmButton_;
    Models addShortcutMenuArray_;
    Models noAddShortcutMenuArray_;
};
