#pragma once

#include "platform/core/Object.h"
#include "shell/UQ_ShowNoticeViewDelegate.h"
#include "widgets/NUV_AlertViewDelegate.h"

#include <memory>
#include <string>

namespace platform::ui {
class View;
}

// The notices of the last init login, joined into one text alert, at most once a day (the caller stores the day
// once the delegate hears the alert is closed). The alert holds this object weakly: its owner keeps it while the
// alert may be up.
class UQ_ShowNoticeView : public platform::Object, public NUV_AlertViewDelegate {
    APP_OBJECT(UQ_ShowNoticeView, platform::Object)

public:
    static constexpr int64_t kNoticeAlertTag = 238;

    std::weak_ptr<UQ_ShowNoticeViewDelegate> uq_delegate;

    // The still valid notices, each as its title and content on two lines, one straight after the other; empty
    // when there are none or the notices were already shown today.
    std::string getTextContent() const;
    // Adds the notice alert to the view, or tells the delegate at once when there is nothing to show.
    void showNoticeInfor(const std::shared_ptr<platform::ui::View>& view);

    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;
    bool respondsToAlertViewOK() const override { return true; }

protected:
    UQ_ShowNoticeView() = default;
};
