#pragma once

#include "account/AccountRes.h"

#include <optional>
#include <string>

// The account's profile (5, 26), with the linked accounts bound to it in third_accountArr (objects with "ftype" and
// "acc_id"; a "third_account" that is no array leaves it empty).
class Tav_ThirdQueryRes : public AccountRes {
    APP_OBJECT(Tav_ThirdQueryRes, AccountRes)
public:
    std::optional<std::string> sign_token;
    std::optional<std::string> acc_id;
    std::optional<std::string> avatar_small;
    std::optional<std::string> nick_name;
    std::optional<std::string> real_name;
    std::optional<std::string> phone_num;
    std::optional<std::string> user_bacc;
    platform::ValueArray third_accountArr;

    void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) override;

protected:
    Tav_ThirdQueryRes() = default;
    void unpackBodyFields(const platform::Value& body) override;
};
