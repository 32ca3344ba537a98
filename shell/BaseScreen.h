#pragma once

#include "net/URLDataReceiverDelegate.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/ViewController.h"
#include "shell/BaseViewControllerDelegate.h"
#include "shell/UQ_ViewControllerRouterAble.h"
#include "shell/UQ_ViewControlllerNetRequestAble.h"
#include "widgets/NUV_AlertViewDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Object;
}
class NUV_ProgressHUD;
class ReceiverData;

// What the two screen base classes (the framework's NUV_BaseViewController and the broker's own
// TavBaseViewController) share: the router taken at creation, the rebuild on skin and language switches, request
// dispatch with the progress indicator, the default reply handling, the one-alert-at-a-time alert shortcuts and the
// watch-list cloud shortcuts. The classes differ where their hooks below say. Main thread only.
class BaseScreen : public platform::ui::ViewController,
                   public BaseViewControllerDelegate,
                   public URLDataReceiverDelegate,
                   public NUV_AlertViewDelegate,
                   public UQ_ViewControllerRouterAble,
                   public UQ_ViewControlllerNetRequestAble,
                   public NUV_RequestWithBaseReq {
    APP_OBJECT(BaseScreen, platform::ui::ViewController)

public:
    // The icon variants of the alert shortcuts.
    enum class AlertIcon { Warning, Error, Confirm, Success };

    ~BaseScreen() override;

    // Takes the router from the application delegate's main controller (none before it exists).
    void initWithNibName(const std::optional<std::string>& nibName,
                         const std::shared_ptr<platform::Bundle>& bundle) override;
    void viewDidAppear(bool animated) override;

    // The handler of both switch notifications: builds again with the view's bounds and the flag clear.
    virtual void createViewAction();
    // True for the four screens that keep a progress indicator, by the exact name of the screen's class.
    virtual bool isProgressHUK();
    // Hook: subclasses build their view tree here.
    virtual void createView(const platform::Rect& frame);

    // True unless the screen's navigation controller holds exactly one screen.
    virtual bool isNavItemLeftBack();
    // Pops the screen's navigation controller, animated.
    virtual void navItemClickBack(platform::Object* sender);

    // The router -------------------------------------------------------------------------------------------------
    // Forwards to the router when there is one that takes it; otherwise nothing.
    void sendData(const platform::Value& data, int64_t msgID, int32_t frameViewType) override;
    // Hook: the router delivers data here.
    void reciveData(const platform::Value& data, int64_t msgID) override;

    // Requests -------------------------------------------------------------------------------------------------------
    // Shows the indicator (or stops it on screens without one), then sends the request with this screen as its
    // delegate when its main and sub function are both set. No request: nothing.
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override;
    // Stops the indicator and cancels every pending request of this screen.
    void cancelRequest() override;
    // Cancels this screen's pending requests; subclasses then send theirs again.
    virtual void handMovementRefresh();
    // Hooks: the app's timer and the delete item call them.
    virtual void autoRefresh();
    virtual void handMovementDelete();
    void startActivity(const std::string& text, const std::optional<platform::Color>& backColor, float backAlpha,
                       int32_t style);
    virtual void stopActivity();

    // Alerts: one at a time across the app; the screen is always the alert's delegate (the delegate argument is
    // not used). Without either button text the alert has one button titled "nuv_OK".
    void showAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                       const std::shared_ptr<NUV_AlertViewDelegate>& delegate, int64_t labelTextAlignment,
                       const std::optional<std::string>& buttonTitle,
                       const std::optional<std::string>& otherButtonTitle, int32_t tag);
    void showWarningAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                              const std::shared_ptr<NUV_AlertViewDelegate>& delegate, int64_t labelTextAlignment,
                              const std::optional<std::string>& buttonTitle,
                              const std::optional<std::string>& otherButtonTitle, int32_t tag);
    void showErrorAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                            const std::shared_ptr<NUV_AlertViewDelegate>& delegate, int64_t labelTextAlignment,
                            const std::optional<std::string>& buttonTitle,
                            const std::optional<std::string>& otherButtonTitle, int32_t tag);
    void showConfirmAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                              const std::shared_ptr<NUV_AlertViewDelegate>& delegate, int64_t labelTextAlignment,
                              const std::optional<std::string>& buttonTitle,
                              const std::optional<std::string>& otherButtonTitle, int32_t tag);
    void showSuccessAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                              const std::shared_ptr<NUV_AlertViewDelegate>& delegate, int64_t labelTextAlignment,
                              const std::optional<std::string>& buttonTitle,
                              const std::optional<std::string>& otherButtonTitle, int32_t tag);

    // Alert hooks (screens tell their alerts apart by tag).
    bool respondsToAlertViewOK() const override { return true; }
    bool respondsToClickedButtonAtIndex() const override { return true; }
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void alertViewCancelWithAlertView(NUV_AlertView& alertView) override;
    void NUV_AlertViewClickedButtonAtIndex(NUV_AlertView& alertView, int64_t index) override;

    // Default reply handling: keep the record, stop the indicator, undo a local watch-list change the cloud
    // refused (with its message as a toast when it answered).
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // Portrait only; the landscape screens override all three.
    unsigned supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override { return false; }
    platform::ui::InterfaceOrientation preferredInterfaceOrientationForPresentation() const override;

    // The watch-list cloud -------------------------------------------------------------------------------------------
    // Passes one change to the synchroniser with this screen as requester, so the cloud's reply comes here.
    void ziXuanSynchronousWithOpeType(bool add, const std::string& stockCode, int64_t marketID);
    // Uploads the whole local list (NUV_BaseViewController only).
    virtual void ziXuanSynchronousLoadAllFavors() {}
    // Undoes the last local watch-list change.
    virtual void ziXuanSynchronousFileRestoreToTheLastState();
    // Merges the local and cloud lists after a registration or login.
    void handleRegisterCompleteZiXuanSyn();

    std::shared_ptr<BaseViewControllerDelegate> baseDelegate() const { return baseDelegate_.lock(); }
    void setBaseDelegate(const std::weak_ptr<BaseViewControllerDelegate>& router) { baseDelegate_ = router; }

    // The last reply record passed to URLDataReceiverDidFinish.
    std::shared_ptr<ReceiverData> receiverData;
    // Set by subclasses while they hide the navigation bar; cleared on every appearance.
    bool hidenNavigationBar = false;

protected:
    BaseScreen() = default;

    // viewDidLoad's shared steps: the indicator for the screens that keep one, and the switch observers.
    void addProgressHUDIfNeeded();
    void observeSwitches();
    // The bar styling both classes share (title, background, opacity) on the navigation controller's bar.
    void styleNavigationBarCommon();
    // A new back button of the app's look that calls navItemClickBack.
    std::shared_ptr<platform::ui::View> makeBackButton();
    // The differences of the two classes.
    virtual std::string alertIconName(AlertIcon) const { return ""; }
    virtual void startRefreshSpinner() {}

    std::shared_ptr<NUV_ProgressHUD> ProgressHUK_;
    bool bAutoRefresh_ = false;
    bool bFirstCreateView_ = false;
    bool bShowRightRefresh_ = false;

private:
    void showIconAlert(AlertIcon icon, const std::optional<std::string>& title,
                       const std::optional<std::string>& message, int64_t labelTextAlignment,
                       const std::optional<std::string>& buttonTitle,
                       const std::optional<std::string>& otherButtonTitle, int32_t tag);
    void undoRefusedCloudCall(const ReceiverData& reply);

    std::weak_ptr<BaseViewControllerDelegate> baseDelegate_;
};
