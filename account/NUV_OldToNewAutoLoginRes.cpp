#include "account/NUV_OldToNewAutoLoginRes.h"

APP_REGISTER_CLASS(NUV_OldToNewAutoLoginRes);

void NUV_OldToNewAutoLoginRes::unpackHeaderWithDictionary(const platform::Value& headers, int16_t) {
    sign_token = headerText(headers, "sign_token");
    user_lvl = headerText(headers, "user_lvl");
}
