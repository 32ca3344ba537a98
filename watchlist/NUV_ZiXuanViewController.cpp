#include "watchlist/NUV_ZiXuanViewController.h"

APP_REGISTER_CLASS(NUV_ZiXuanViewController);

void NUV_ZiXuanViewController::handMovementRefresh() { NUV_BaseViewController::handMovementRefresh(); }

void NUV_ZiXuanViewController::autoRefresh() { NUV_BaseViewController::autoRefresh(); }
