/*
 * Reads the update reply's sign_token from its headers, ignoring the command version.
 */
#include "account/Tav_ThirdUpdateRes.h"

APP_REGISTER_CLASS(Tav_ThirdUpdateRes);

void Tav_ThirdUpdateRes::unpackHeaderWithDictionary(const platform::Value& headers, int16_t) {
    sign_token = headerText(headers, "sign_token");
}
