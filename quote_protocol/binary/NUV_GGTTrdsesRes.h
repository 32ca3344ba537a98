/*
 * Joins the reply base with ConnectQuotaFields, so that unpacking the body fills the quota on the
 * reply object itself.
 */
#pragma once

#include "net/NUV_BaseRes.h"
#include "quote_protocol/binary/ConnectQuotaFields.h"

// The Hong Kong connect's daily quota.
class NUV_GGTTrdsesRes : public NUV_BaseRes, public ConnectQuotaFields {
    APP_OBJECT(NUV_GGTTrdsesRes, NUV_BaseRes)
public:
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_GGTTrdsesRes() = default;
};
