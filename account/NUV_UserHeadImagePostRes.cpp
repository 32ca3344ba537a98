#include "account/NUV_UserHeadImagePostRes.h"

APP_REGISTER_CLASS(NUV_UserHeadImagePostRes);
