#include "net/NUV_UpdateAllZiXuanRes.h"

#include "net/FavorCalls.h"

APP_REGISTER_CLASS(NUV_UpdateAllZiXuanRes);

void NUV_UpdateAllZiXuanRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    errCode = FavorCalls::replyText(body, "errCode");
    errMsg = FavorCalls::replyText(body, "errMsg");
}
