/*
 * Tells callers at run time how the compile-time registration switch was set.
 */
#include "foundation/DevelopmentScreens.h"

bool developmentScreensRegistered() {
#if defined(APP_DEVELOPMENT_SCREENS)
    return true;
#else
    return false;
#endif
}
