#pragma once

#include "platform/core/Object.h"
#include "platform/services/MessagingApp.h"

#include <memory>

// Receives what the messaging app hands back (login authorisation, share results); the application delegate gives
// it to the messaging app's open-URL hand-back. It acts on nothing yet: the messaging-app login and sharing land
// with their own screens. One per launch; main thread only.
class WXApiManager : public platform::Object, public platform::MessagingAppDelegate {
    APP_OBJECT(WXApiManager, platform::Object)

public:
    static std::shared_ptr<WXApiManager> sharedManager();

protected:
    WXApiManager() = default;
};
