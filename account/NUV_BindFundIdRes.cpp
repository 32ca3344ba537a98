#include "account/NUV_BindFundIdRes.h"

#include "net/FavorCalls.h"

APP_REGISTER_CLASS(NUV_BindFundIdRes);

void NUV_BindFundIdRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    errCode = FavorCalls::replyText(body, "errCode");
    errMsg = FavorCalls::replyText(body, "errMsg");
}
