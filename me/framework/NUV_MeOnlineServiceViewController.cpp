#include "me/framework/NUV_MeOnlineServiceViewController.h"

#include "me/MeBackTransition.h"

APP_REGISTER_CLASS(NUV_MeOnlineServiceViewController);

void NUV_MeOnlineServiceViewController::navItemClickBack(platform::Object*) {
    popWithMeBackTransition(*this, MeBackTransitionSide::FromLeft);
}
