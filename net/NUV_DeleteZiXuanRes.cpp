#include "net/NUV_DeleteZiXuanRes.h"

#include "net/FavorCalls.h"

APP_REGISTER_CLASS(NUV_DeleteZiXuanRes);

void NUV_DeleteZiXuanRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    errCode = FavorCalls::replyText(body, "errCode");
    errMsg = FavorCalls::replyText(body, "errMsg");
}
