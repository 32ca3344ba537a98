/*
 * Fills the login answer in two steps, one for the headers and one for the body, ignoring the
 * command version.
 */
#include "account/Tav_ThirdLoginRes.h"

APP_REGISTER_CLASS(Tav_ThirdLoginRes);

void Tav_ThirdLoginRes::unpackHeaderWithDictionary(const platform::Value& headers, int16_t) {
    sign_token = headerText(headers, "sign_token");
    user_lvl = headerText(headers, "user_lvl");
}

void Tav_ThirdLoginRes::unpackBodyFields(const platform::Value& body) { phone_num = bodyText(body, "phone_num"); }
