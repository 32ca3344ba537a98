/*
 * Combines the base reply with ConnectQuotaFields; the class declares no fields of its own, only
 * the body override.
 */
#pragma once

#include "net/NUV_BaseRes.h"
#include "quote_protocol/binary/ConnectQuotaFields.h"

// The Shenzhen connect's daily quota.
class NUV_SGTTrdsesRes : public NUV_BaseRes, public ConnectQuotaFields {
    APP_OBJECT(NUV_SGTTrdsesRes, NUV_BaseRes)
public:
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_SGTTrdsesRes() = default;
};
