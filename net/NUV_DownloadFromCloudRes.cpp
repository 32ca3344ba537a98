/*
 * Decodes the download answer in two passes over the same body: the base class first, then the
 * portfolio dictionary.
 */
#include "net/NUV_DownloadFromCloudRes.h"

#include "net/FavorCalls.h"

APP_REGISTER_CLASS(NUV_DownloadFromCloudRes);

void NUV_DownloadFromCloudRes::unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) {
    ZiXuanCloudRes::unpackBodyWithNSData(body, cmdVersion);
    portfolio = FavorCalls::replyDictionary(body, "portfolio");
}
