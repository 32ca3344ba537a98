#include "net/NUV_AllZiXuanToCloudRes.h"

#include "net/FavorCalls.h"

APP_REGISTER_CLASS(NUV_AllZiXuanToCloudRes);

void NUV_AllZiXuanToCloudRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    errCode = FavorCalls::replyText(body, "errCode");
    errMsg = FavorCalls::replyText(body, "errMsg");
}
