#pragma once

// Screens that only development builds offer (the station override, the environment switch, the quote load test,
// the log viewer) are reached through hidden codes and gestures. Their openers make them by class name, so a
// release build simply leaves them out of the class registry and the openers find nothing. The CMake option
// APP_DEVELOPMENT_SCREENS (on in the scripts' builds) turns the registration on.

#include "platform/core/Object.h"

#if defined(APP_DEVELOPMENT_SCREENS)
#define APP_REGISTER_DEVELOPMENT_CLASS(Name) APP_REGISTER_CLASS(Name)
#else
#define APP_REGISTER_DEVELOPMENT_CLASS(Name) static_assert(true)
#endif

// Whether this build registers them.
bool developmentScreensRegistered();
