#include "web/NUV_WebViewController.h"

APP_REGISTER_CLASS(NUV_WebViewController);
