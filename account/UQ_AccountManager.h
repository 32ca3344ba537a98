#pragma once

#include "platform/core/Object.h"

#include <memory>

// The app account's one log-out. One per launch; main thread only.
class UQ_AccountManager : public platform::Object {
    APP_OBJECT(UQ_AccountManager, platform::Object)

public:
    static std::shared_ptr<UQ_AccountManager> sharedInstance();

    // In this order: the watch-list goes up to the cloud while the login cookie still goes out with it; the
    // account leaves the settings and the keychain; the hidden trade page hears the empty identity; the login
    // cookie file goes; both trade logins end. Runs whole also with nobody logged in.
    void logoutCurrentUserAccount();

protected:
    UQ_AccountManager() = default;
};
