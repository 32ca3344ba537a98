#include "app/WatchedInitViewController.h"

#include "net/ReceiverData.h"
#include "platform/core/LaunchScope.h"
#include "startup/NUV_InitLoginRes.h"

namespace app {

namespace {

struct Notes {
    WatchedInitViewController::InitLogin initLogin;
    bool guideDismissed = false;
};

Notes& notes() { return *platform::LaunchScope::shared<Notes>(); }

} // namespace

const WatchedInitViewController::InitLogin& WatchedInitViewController::initLogin() { return notes().initLogin; }

bool WatchedInitViewController::guideDismissed() { return notes().guideDismissed; }

void WatchedInitViewController::dismissAppOperateGuideView() {
    notes().guideDismissed = true;
    NUV_InitViewController::dismissAppOperateGuideView();
}

void WatchedInitViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) {
    if (auto reply = data ? data->dataAs<NUV_InitLoginRes>() : nullptr) {
        if (reply->configuresTheRun())
            notes().initLogin.answered = true;
        else
            notes().initLogin.failure = "answered without a configuration (an error code or no station)";
    }
    NUV_InitViewController::URLDataReceiverDidFinish(data);
}

void WatchedInitViewController::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& data) {
    notes().initLogin.failure = "answered with an error: " + (data && data->errorMeg ? *data->errorMeg : "no message");
    NUV_InitViewController::URLDataReceiverDidFinishButError(data);
}

void WatchedInitViewController::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& data,
                                                    const std::optional<platform::Error>& error) {
    std::string outcome = error ? error->message : std::string("no answer");
    while (!outcome.empty() && outcome.back() == '.') outcome.pop_back();
    notes().initLogin.failure = "failed: " + outcome;
    NUV_InitViewController::URLDataReceiverFail(data, error);
}

} // namespace app
