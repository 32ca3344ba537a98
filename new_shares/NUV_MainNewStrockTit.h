#pragma once

#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"

#include <memory>

namespace platform::ui {
class ViewController;
}

// The daily new-share tip over the main screen. The check runs at most once a calendar day: it asks the station
// for today's new shares and marks the day as done before any answer. The tip itself lands with the new-shares
// screens: until then the answer is not shown. Main thread only.
class NUV_MainNewStrockTit : public platform::Object, public URLDataReceiverDelegate {
    APP_OBJECT(NUV_MainNewStrockTit, platform::Object)

public:
    // The screen the tip shows over: the main controller, which keeps this object, so it is held weakly.
    std::weak_ptr<platform::ui::ViewController> baseVC;

    void checkNewStrock(const std::shared_ptr<platform::ui::ViewController>& presenting);

protected:
    NUV_MainNewStrockTit() = default;
};
