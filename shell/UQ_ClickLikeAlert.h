#pragma once

#include "platform/core/Object.h"
#include "shell/UQ_ClickLikeAlertDelegate.h"
#include "widgets/NUV_AlertViewDelegate.h"

#include <memory>

namespace platform::ui {
class View;
}

// The rating prompt of the settings screen: a picture alert on the app's window asking the user to like the app
// or to complain, whose two answers go to the delegate; its cancel button only closes it. The alert factory keeps
// the prompt alive while its alert is up, so the caller need not hold it.
class UQ_ClickLikeAlert : public platform::Object, public NUV_AlertViewDelegate {
    APP_OBJECT(UQ_ClickLikeAlert, platform::Object)

public:
    static constexpr int64_t kCommentAlertTag = 239;

    std::weak_ptr<UQ_ClickLikeAlertDelegate> uq_delegate;

    void uq_showCommentAlert(const std::shared_ptr<platform::ui::View>& view);
    // The view is not used: the alert goes on the app's window.
    void showAlertView(const std::shared_ptr<platform::ui::View>& view);

    bool respondsToClickedButtonAtIndex() const override { return true; }
    void NUV_AlertViewClickedButtonAtIndex(NUV_AlertView& alertView, int64_t index) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;

protected:
    UQ_ClickLikeAlert() = default;
};
