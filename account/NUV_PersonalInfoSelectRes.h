#pragma once

#include "account/AccountRes.h"

#include <memory>

class NUV_PersonalInfoData;

// The broker's client record of a fund account (5, 14): the seven client fields of "info" in infoData.
class NUV_PersonalInfoSelectRes : public AccountRes {
    APP_OBJECT(NUV_PersonalInfoSelectRes, AccountRes)
public:
    std::shared_ptr<NUV_PersonalInfoData> infoData;

protected:
    NUV_PersonalInfoSelectRes() = default;
    void unpackBodyFields(const platform::Value& body) override;
};
