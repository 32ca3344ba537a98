#include "account/ProfileStatusRes.h"

#include "account/AccountRes.h"
#include "account/NUV_PersonalInfoData.h"
#include "foundation/NUV_PublicMethod.h"

void ProfileStatusRes::unpackBodyWithNSData(const platform::Data& data, int16_t) {
    const platform::Value body = NUV_PublicMethod::JsonRes(data).value_or(platform::Value());
    const platform::Value* field = body.isDictionary() ? body.find("status") : nullptr;
    status = field && field->isInteger() ? field->asInteger() : kNoStatus;
    message = AccountRes::bodyText(body, "message");
    unpackBodyFields(body);
}

void UserInfoRes::unpackBodyFields(const platform::Value& body) {
    const platform::Value* result = body.isDictionary() ? body.find("result") : nullptr;
    infoData = NUV_PersonalInfoData::userRecord(result ? *result : platform::Value());
}
