/*
 * Copies the profile reply field by field, the token from the headers and the rest from the body.
 */
#include "account/Tav_ThirdQueryRes.h"

APP_REGISTER_CLASS(Tav_ThirdQueryRes);

void Tav_ThirdQueryRes::unpackHeaderWithDictionary(const platform::Value& headers, int16_t) {
    sign_token = headerText(headers, "sign_token");
}

void Tav_ThirdQueryRes::unpackBodyFields(const platform::Value& body) {
    acc_id = bodyText(body, "acc_id");
    avatar_small = bodyText(body, "avatar_small");
    nick_name = bodyText(body, "nick_name");
    real_name = bodyText(body, "real_name");
    phone_num = bodyText(body, "phone_num");
    user_bacc = bodyText(body, "user_bacc");
    // The body is searched only if it is a dictionary; a missing list leaves third_accountArr
    // untouched.
    const platform::Value* accounts = body.isDictionary() ? body.find("third_account") : nullptr;
    if (accounts && accounts->isArray()) third_accountArr = *accounts->arrayPtr();
}
