#pragma once

#include "platform/ui/AlertPanelView.h"

#include <cstdint>

namespace platform::ui {

// What the system's alert view and action sheet share: buttons by index, the cancel index, the panel, and being
// shown in a window of their own above the app (which is key while they show; the previous key window is key
// again after). A tap on a button reports the click, then the alert dismisses itself.
class SystemAlertView : public View {
    APP_OBJECT(SystemAlertView, View, "_UIAlertShimView")

public:
    ~SystemAlertView() override;

    const std::optional<std::string>& title() const { return title_; }
    void setTitle(const std::optional<std::string>& title);
    // Appends a button; its index.
    int64_t addButtonWithTitle(const std::optional<std::string>& title);
    std::optional<std::string> buttonTitleAtIndex(int64_t index) const;
    int64_t numberOfButtons() const { return static_cast<int64_t>(buttons_.size()); }
    // -1 when there is none.
    int64_t cancelButtonIndex() const { return cancelIndex_; }
    void setCancelButtonIndex(int64_t index);
    virtual int64_t firstOtherButtonIndex() const;
    bool isVisible() const { return window_ != nullptr; }
    // Closes as if the button had been chosen, without reporting a click.
    void dismissWithClickedButtonIndex(int64_t index, bool animated);
    // What a tap on the button does.
    void clickButtonAtIndex(int64_t index);
    const std::shared_ptr<AlertPanelView>& panel() const { return panel_; }
    // The alerts and sheets of the launch on screen, oldest first; the list keeps them alive while they show.
    static std::vector<std::shared_ptr<SystemAlertView>> visibleAlerts();

protected:
    SystemAlertView() = default;

    virtual AlertPanelView::Style panelStyle() const = 0;
    virtual std::optional<std::string> panelMessage() const { return std::nullopt; }
    virtual AlertPanelView::ButtonKind kindOfButton(int64_t index) const;
    void showInOwnWindow();
    void refreshPanel();

    // The delegate's callbacks, told by the subclass.
    virtual void notifyWillPresent() {}
    virtual void notifyDidPresent() {}
    virtual void notifyClicked(int64_t /*index*/) {}
    virtual void notifyWillDismiss(int64_t /*index*/) {}
    virtual void notifyDidDismiss(int64_t /*index*/) {}

    std::optional<std::string> title_;
    std::vector<std::string> buttons_;
    int64_t cancelIndex_ = -1;

private:
    void hide();

    std::shared_ptr<AlertPanelView> panel_;
    std::shared_ptr<Window> window_;
    std::weak_ptr<Window> previousKeyWindow_;
};

} // namespace platform::ui
