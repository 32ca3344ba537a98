#pragma once

#include "platform/core/Object.h"

// The home page's shortcut menus. The home page does not exist yet, so rebuilding its defaults does nothing.
class NUV_HomeShortMenuManager : public platform::Object {
    APP_OBJECT(NUV_HomeShortMenuManager, platform::Object)
public:
    static void setDefaultConfigData();

protected:
    NUV_HomeShortMenuManager() = default;
};
