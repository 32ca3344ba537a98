#include "me/framework/NUV_MePocketOfficeViewController.h"

#include "me/MeBackTransition.h"

APP_REGISTER_CLASS(NUV_MePocketOfficeViewController);

void NUV_MePocketOfficeViewController::navItemClickBack(platform::Object*) {
    popWithMeBackTransition(*this, MeBackTransitionSide::PlatformDefault);
}
