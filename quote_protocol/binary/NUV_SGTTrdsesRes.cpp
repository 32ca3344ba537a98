/*
 * Passes the reply body to readQuota; the version plays no part.
 */
#include "quote_protocol/binary/NUV_SGTTrdsesRes.h"

APP_REGISTER_CLASS(NUV_SGTTrdsesRes);

void NUV_SGTTrdsesRes::unpackBodyWithNSData(const platform::Data& body, int16_t) { readQuota(body); }
