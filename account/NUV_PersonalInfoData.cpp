#include "account/NUV_PersonalInfoData.h"

#include "account/AccountRes.h"
#include "platform/core/Text.h"

APP_REGISTER_CLASS(NUV_PersonalInfoData);

std::shared_ptr<NUV_PersonalInfoData> NUV_PersonalInfoData::clientRecord(const platform::Value& info) {
    auto record = create();
    auto text = [&info](const char* key) { return AccountRes::bodyText(info, key).value_or(""); };
    record->CLIENT_ID = text("CLIENT_ID");
    record->CLIENT_NAME = text("CLIENT_NAME");
    record->BRANCH_NO = text("BRANCH_NO");
    record->MANAGER_ID = text("MANAGER_ID");
    record->MANAGER_NAME = text("MANAGER_NAME");
    record->MANAGER_TYPE = text("MANAGER_TYPE");
    record->MANAGER_TEL = text("MANAGER_TEL");
    return record;
}

std::shared_ptr<NUV_PersonalInfoData> NUV_PersonalInfoData::userRecord(const platform::Value& result) {
    auto record = create();
    auto text = [&result](const char* key) { return AccountRes::bodyText(result, key); };
    record->NAME = text("name");
    record->MOBILEDID = text("mobileId");
    record->AVATAR = text("avatar");
    record->returnCode = text("returnCode");
    record->level = text("level");
    record->fundId = text("fundId");
    record->userId = platform::text::integerValue(text("userId").value_or(""));
    return record;
}
