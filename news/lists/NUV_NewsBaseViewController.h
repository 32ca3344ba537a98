#pragma once

#include "platform/ui/AlertView.h"
#include "shell/NUV_BaseViewController.h"

namespace platform::ui {
class ActivityIndicatorView;
}

// The base of every news screen: the spinner of the first load, the no-network bar and the answer to the
// no-picture prompt.
class NUV_NewsBaseViewController : public NUV_BaseViewController, public platform::ui::AlertViewDelegate {
    APP_OBJECT(NUV_NewsBaseViewController, NUV_BaseViewController)

public:
    // The tag of the no-network bar among the screen view's subviews.
    static constexpr int64_t kNoNetworkBarTag = 1002;

    ~NUV_NewsBaseViewController() override;

    // The user's last answer to the no-picture prompt.
    bool isNoPictureMode = false;
    // Set by screens whose rows or pages can carry pictures.
    bool mayHavePicture = false;
    // The screen neither shows nor removes the no-network bar.
    bool notShowNetworkSettingBar = false;
    // The first load after a view set-up with network is under way.
    bool isLoading = false;
    // Made on first access.
    const std::shared_ptr<platform::ui::ActivityIndicatorView>& indicatorView();

    virtual bool canReachNetwork();
    void showLoadingActivityIndicatorView();
    void hiddenLoadingActivityIndicatorView();
    void showNoNetworkPlacard();
    void showNoNetworkToastBar();
    void hiddeNoNetworkToastBar();
    // Run when the user turns the no-picture mode on.
    virtual void switchToNoPictureMode() {}
    void alertViewClickedButtonAtIndex(platform::ui::AlertView& alertView, int64_t buttonIndex) override;

    void viewDidLoad() override;

protected:
    NUV_NewsBaseViewController();

private:
    std::shared_ptr<platform::ui::ActivityIndicatorView> indicatorView_;
};
