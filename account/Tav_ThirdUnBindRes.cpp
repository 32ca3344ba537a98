/*
 * Reads the unbinding reply's sign_token from its headers, ignoring the command version.
 */
#include "account/Tav_ThirdUnBindRes.h"

APP_REGISTER_CLASS(Tav_ThirdUnBindRes);

void Tav_ThirdUnBindRes::unpackHeaderWithDictionary(const platform::Value& headers, int16_t) {
    sign_token = headerText(headers, "sign_token");
}
