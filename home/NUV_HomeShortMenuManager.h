#pragma once

#include "platform/core/Object.h"

// The home page's shortcut menus: the added list ("HomeAddShortMenu.plist") and the not-added list
// ("HomeNoAddShortMenu.plist") in Documents. The home page does not exist yet; so far only the reset from the page
// configuration is here.
class NUV_HomeShortMenuManager : public platform::Object {
    APP_OBJECT(NUV_HomeShortMenuManager, platform::Object)
public:
    static constexpr const char* kAddFileName = "HomeAddShortMenu.plist";
    static constexpr const char* kNoAddFileName = "HomeNoAddShortMenu.plist";

    // Both lists become the configuration's default panels; the user's arrangement is dropped.
    static void setDefaultConfigData();

protected:
    NUV_HomeShortMenuManager() = default;
};
