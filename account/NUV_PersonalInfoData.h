#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

// The user's profile as the personal centre keeps it: the broker's client record (the client-information reply)
// and the personal centre's own record (the user-info replies). SIGNUP_FLAG is carried and never filled.
class NUV_PersonalInfoData : public platform::Object {
    APP_OBJECT(NUV_PersonalInfoData, platform::Object)
public:
    std::optional<std::string> CLIENT_ID;
    std::optional<std::string> CLIENT_NAME;
    std::optional<std::string> BRANCH_NO;
    std::optional<std::string> MANAGER_ID;
    std::optional<std::string> MANAGER_NAME;
    std::optional<std::string> MANAGER_TYPE;
    std::optional<std::string> MANAGER_TEL;
    std::optional<std::string> SIGNUP_FLAG;
    std::optional<std::string> NAME;
    std::optional<std::string> MOBILEDID;
    std::optional<std::string> AVATAR;
    std::optional<std::string> returnCode;
    std::optional<std::string> level;
    std::optional<std::string> fundId;
    int64_t userId = 0;

    // The client record of an "info" object: a missing, null or empty value is the empty text.
    static std::shared_ptr<NUV_PersonalInfoData> clientRecord(const platform::Value& info);
    // The personal centre's record of a "result" object: a missing or null text is no value; "userId" is the
    // integer of a JSON number or of a text.
    static std::shared_ptr<NUV_PersonalInfoData> userRecord(const platform::Value& result);

protected:
    NUV_PersonalInfoData() = default;
};
