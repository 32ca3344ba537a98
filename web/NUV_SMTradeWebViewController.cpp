#include "web/NUV_SMTradeWebViewController.h"

APP_REGISTER_CLASS(NUV_SMTradeWebViewController);
