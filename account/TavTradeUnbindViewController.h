#pragma once

#include "shell/TavBaseViewController.h"

#include <cstdint>
#include <memory>

namespace platform::ui {
class Button;
class Label;
class View;
} // namespace platform::ui

// Shows the fund account bound to the app account and removes the binding ("user_bacc" "-1" in the profile
// update). The personal centre pushes it for a stored 10-character fund account. Main thread only.
class TavTradeUnbindViewController : public TavBaseViewController {
    APP_OBJECT(TavTradeUnbindViewController, TavBaseViewController)

public:
    static constexpr int32_t kConfirmAlertTag = 200002;
    static constexpr int32_t kDoneAlertTag = 200003;

    std::weak_ptr<platform::ui::View> contentView;
    std::weak_ptr<platform::ui::Label> accountNameLabel;
    std::weak_ptr<platform::ui::Label> fundNumberLabel;
    std::weak_ptr<platform::ui::Button> clickButton;
    std::weak_ptr<platform::ui::Label> tipsLabel;

    void viewDidLoad() override;
    void onConfirmButtonClick(platform::ui::Button& sender);

    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;

protected:
    TavTradeUnbindViewController() = default;

private:
    void pop();
};
