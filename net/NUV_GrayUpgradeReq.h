#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// The gray-release flag of a phone number (5, 19): a GET without body; its sender gives the path.
class NUV_GrayUpgradeReq : public NUV_BaseReq {
    APP_OBJECT(NUV_GrayUpgradeReq, NUV_BaseReq)
public:
    std::string phoneNum;
    std::string appID;

protected:
    NUV_GrayUpgradeReq() = default;
    void init();
};
