#include "account/NUV_SelBindFundIdRes.h"

#include "net/FavorCalls.h"

APP_REGISTER_CLASS(NUV_SelBindFundIdRes);

void NUV_SelBindFundIdRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    errCode = FavorCalls::replyText(body, "errCode");
    errMsg = FavorCalls::replyText(body, "errMsg");
    bacc = FavorCalls::replyString(body, "bacc");
}
