#include "account/NUV_UserLoginRes.h"

APP_REGISTER_CLASS(NUV_UserLoginRes);

void NUV_UserLoginRes::unpackHeaderWithDictionary(const platform::Value& headers, int16_t) {
    sign_token = headerText(headers, "sign_token");
}
