/*
 * Reads the binding reply's sign_token from its headers, ignoring the command version.
 */
#include "account/Tav_ThirdBindRes.h"

APP_REGISTER_CLASS(Tav_ThirdBindRes);

void Tav_ThirdBindRes::unpackHeaderWithDictionary(const platform::Value& headers, int16_t) {
    sign_token = headerText(headers, "sign_token");
}
