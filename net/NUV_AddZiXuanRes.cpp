#include "net/NUV_AddZiXuanRes.h"

#include "net/FavorCalls.h"

APP_REGISTER_CLASS(NUV_AddZiXuanRes);

void NUV_AddZiXuanRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    errCode = FavorCalls::replyText(body, "errCode");
    errMsg = FavorCalls::replyText(body, "errMsg");
}
