/*
 * Passes the whole body to the inherited readQuota; the command version plays no part.
 */
#include "quote_protocol/binary/NUV_GGTTrdsesRes.h"

APP_REGISTER_CLASS(NUV_GGTTrdsesRes);

void NUV_GGTTrdsesRes::unpackBodyWithNSData(const platform::Data& body, int16_t) { readQuota(body); }
