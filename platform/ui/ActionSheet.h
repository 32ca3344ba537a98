#pragma once

#include "platform/ui/SystemAlertView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class ActionSheet;

// Told about the sheet's life and the button chosen (every callback optional).
class ActionSheetDelegate {
public:
    virtual ~ActionSheetDelegate() = default;
    virtual void actionSheetClickedButtonAtIndex(ActionSheet& /*actionSheet*/, int64_t /*buttonIndex*/) {}
    virtual void willPresentActionSheet(ActionSheet& /*actionSheet*/) {}
    virtual void didPresentActionSheet(ActionSheet& /*actionSheet*/) {}
    virtual void actionSheetWillDismissWithButtonIndex(ActionSheet& /*actionSheet*/, int64_t /*buttonIndex*/) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet& /*actionSheet*/, int64_t /*buttonIndex*/) {}
};

enum class ActionSheetStyle { Automatic = -1, Default = 0, BlackTranslucent = 2, BlackOpaque = 1 };

// The system action sheet: buttons in the toolkit's index order — the destructive button first, then the other
// buttons in order, then the cancel button (shown apart at the bottom) — sliding up from the bottom of the screen
// over the app.
class ActionSheet : public SystemAlertView {
    APP_OBJECT(ActionSheet, SystemAlertView, "UIActionSheet")

public:
    std::shared_ptr<ActionSheetDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<ActionSheetDelegate>& delegate) { delegate_ = delegate; }
    int64_t destructiveButtonIndex() const { return destructiveIndex_; }
    void setDestructiveButtonIndex(int64_t index);
    int64_t firstOtherButtonIndex() const override;
    ActionSheetStyle actionSheetStyle() const { return style_; }
    void setActionSheetStyle(ActionSheetStyle style) { style_ = style; }

    // Shows the sheet; the view it was shown from is kept for the app's tests.
    void showInView(const std::shared_ptr<View>& view);
    void showFromTabBar(const std::shared_ptr<View>& tabBar);
    void showFromToolbar(const std::shared_ptr<View>& toolbar);
    std::shared_ptr<View> shownFromView() const { return shownFrom_.lock(); }

protected:
    ActionSheet() = default;
    // create(title, delegate, cancelButtonTitle, destructiveButtonTitle, otherButtonTitles): the destructive
    // button first, then the others, the cancel button last.
    void init(const std::optional<std::string>& title, const std::weak_ptr<ActionSheetDelegate>& delegate,
              const std::optional<std::string>& cancelButtonTitle,
              const std::optional<std::string>& destructiveButtonTitle,
              const std::vector<std::string>& otherButtonTitles = {});

    AlertPanelView::Style panelStyle() const override { return AlertPanelView::Style::ActionSheet; }
    AlertPanelView::ButtonKind kindOfButton(int64_t index) const override;
    void notifyWillPresent() override;
    void notifyDidPresent() override;
    void notifyClicked(int64_t index) override;
    void notifyWillDismiss(int64_t index) override;
    void notifyDidDismiss(int64_t index) override;

private:
    std::weak_ptr<ActionSheetDelegate> delegate_;
    int64_t destructiveIndex_ = -1;
    ActionSheetStyle style_ = ActionSheetStyle::Automatic;
    std::weak_ptr<View> shownFrom_;
};

} // namespace platform::ui
