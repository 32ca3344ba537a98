#include "account/NUV_UserInFoPostRes.h"

APP_REGISTER_CLASS(NUV_UserInFoPostRes);
