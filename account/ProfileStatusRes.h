#pragma once

#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_PersonalInfoData;

// What the personal centre's replies share: "status" (0 on success) and "message". A missing or non-integer
// status, or a body that is no JSON object, is a failure (-1), never a success.
class ProfileStatusRes : public NUV_BaseRes {
    APP_OBJECT(ProfileStatusRes, NUV_BaseRes)
public:
    static constexpr int64_t kNoStatus = -1;
    int64_t status = kNoStatus;
    std::optional<std::string> message;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    ProfileStatusRes() = default;
    virtual void unpackBodyFields(const platform::Value& body) { (void)body; }
};

// The user-info replies (5, 16 and 5, 17): the record of "result" in infoData.
class UserInfoRes : public ProfileStatusRes {
    APP_OBJECT(UserInfoRes, ProfileStatusRes)
public:
    std::shared_ptr<NUV_PersonalInfoData> infoData;

protected:
    UserInfoRes() = default;
    void unpackBodyFields(const platform::Value& body) override;
};
