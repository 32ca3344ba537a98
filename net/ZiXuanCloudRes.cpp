/*
 * Copies the result code and message out of a cloud reply body.
 */
#include "net/ZiXuanCloudRes.h"

#include "net/FavorCalls.h"

void ZiXuanCloudRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    errCode = FavorCalls::replyText(body, "errCode");
    errMsg = FavorCalls::replyText(body, "errMsg");
}
