#include "account/NUV_SelBindFundIdRes.h"

APP_REGISTER_CLASS(NUV_SelBindFundIdRes);

void NUV_SelBindFundIdRes::unpackBodyFields(const platform::Value& body) {
    bacc = bodyText(body, "bacc");
    phone_num = bodyText(body, "phone_num");
}
