#include "web/NUV_RZRQWebViewController.h"

APP_REGISTER_CLASS(NUV_RZRQWebViewController);
