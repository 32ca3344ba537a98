#pragma once

#include "net/NUV_BaseRes.h"

// The page configuration file (5, 10) as it came: the body unchanged, for the configuration manager to keep.
class NUV_ConfigFileRes : public NUV_BaseRes {
    APP_OBJECT(NUV_ConfigFileRes, NUV_BaseRes)
public:
    platform::Data configData;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_ConfigFileRes() = default;
};
