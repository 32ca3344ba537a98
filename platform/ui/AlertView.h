#pragma once

#include "platform/ui/SystemAlertView.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

class AlertView;

// Told about the alert's life and the button chosen (every callback optional).
class AlertViewDelegate {
public:
    virtual ~AlertViewDelegate() = default;
    virtual void alertViewClickedButtonAtIndex(AlertView& /*alertView*/, int64_t /*buttonIndex*/) {}
    virtual void willPresentAlertView(AlertView& /*alertView*/) {}
    virtual void didPresentAlertView(AlertView& /*alertView*/) {}
    virtual void alertViewWillDismissWithButtonIndex(AlertView& /*alertView*/, int64_t /*buttonIndex*/) {}
    virtual void alertViewDidDismissWithButtonIndex(AlertView& /*alertView*/, int64_t /*buttonIndex*/) {}
};

// The system alert view: a title, a message and buttons in the toolkit's index order — the cancel button is
// index 0 when there is one and the other buttons follow in order. show() puts it above the app.
class AlertView : public SystemAlertView {
    APP_OBJECT(AlertView, SystemAlertView, "UIAlertView")

public:
    const std::optional<std::string>& message() const { return message_; }
    void setMessage(const std::optional<std::string>& message);
    std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::weak_ptr<AlertViewDelegate>& delegate) { delegate_ = delegate; }
    void show();

protected:
    AlertView() = default;
    // create(title, message, delegate, cancelButtonTitle, otherButtonTitles): the cancel button first, then the
    // others.
    void init(const std::optional<std::string>& title, const std::optional<std::string>& message,
              const std::weak_ptr<AlertViewDelegate>& delegate, const std::optional<std::string>& cancelButtonTitle,
              const std::vector<std::string>& otherButtonTitles = {});

    AlertPanelView::Style panelStyle() const override { return AlertPanelView::Style::Alert; }
    std::optional<std::string> panelMessage() const override { return message_; }
    void notifyWillPresent() override;
    void notifyDidPresent() override;
    void notifyClicked(int64_t index) override;
    void notifyWillDismiss(int64_t index) override;
    void notifyDidDismiss(int64_t index) override;

private:
    std::optional<std::string> message_;
    std::weak_ptr<AlertViewDelegate> delegate_;
};

} // namespace platform::ui
