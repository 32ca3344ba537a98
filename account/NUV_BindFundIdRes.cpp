#include "account/NUV_BindFundIdRes.h"

APP_REGISTER_CLASS(NUV_BindFundIdRes);
