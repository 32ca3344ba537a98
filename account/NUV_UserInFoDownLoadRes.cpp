#include "account/NUV_UserInFoDownLoadRes.h"

APP_REGISTER_CLASS(NUV_UserInFoDownLoadRes);
