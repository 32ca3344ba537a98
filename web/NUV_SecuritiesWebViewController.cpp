#include "web/NUV_SecuritiesWebViewController.h"

APP_REGISTER_CLASS(NUV_SecuritiesWebViewController);
