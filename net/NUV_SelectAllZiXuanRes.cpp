/*
 * Reads the reply in two passes over the same body: the base class first, then favors on its own.
 */
#include "net/NUV_SelectAllZiXuanRes.h"

#include "net/FavorCalls.h"

APP_REGISTER_CLASS(NUV_SelectAllZiXuanRes);

void NUV_SelectAllZiXuanRes::unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) {
    ZiXuanCloudRes::unpackBodyWithNSData(body, cmdVersion);
    favors = FavorCalls::replyString(body, "favors");
}
