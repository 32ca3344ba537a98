#pragma once

#include "startup/NUV_InitViewController.h"

#include <optional>
#include <string>

namespace app {

// The launch controller as the runner launches it: the app's own, which also notes how its init login ended, so
// that the runner can tell a start-up that reached the main screen on the kept configuration from one that
// reached it with the station's answer. Registered under the launch controller's class name for one run.
class WatchedInitViewController : public NUV_InitViewController {
    APP_OBJECT(WatchedInitViewController, NUV_InitViewController)

public:
    // How the init login ended: nothing yet, answered, or the outcome of a failure.
    struct InitLogin {
        bool answered = false;
        std::optional<std::string> failure;
    };
    // The last launch controller made in this launch, and what it noted.
    static const InitLogin& initLogin();
    static bool guideDismissed();

    void dismissAppOperateGuideView() override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& data) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& data,
                             const std::optional<platform::Error>& error) override;

protected:
    WatchedInitViewController() = default;
};

} // namespace app
