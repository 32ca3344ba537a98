#pragma once

#include "net/NUV_BaseReq.h"

#include <cstdint>
#include <optional>
#include <string>

// Updates the account information of a user (5, 27); only the fields that are set change.
class Tav_ThirdUpdateReq : public NUV_BaseReq {
    APP_OBJECT(Tav_ThirdUpdateReq, NUV_BaseReq)
public:
    std::string user_id;
    std::optional<std::string> nick_name;
    std::optional<std::string> real_name;
    std::optional<std::string> avatar_small;
    std::optional<std::string> user_bacc;
    std::optional<std::string> phone_num;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    Tav_ThirdUpdateReq() = default;
    void init();
};
