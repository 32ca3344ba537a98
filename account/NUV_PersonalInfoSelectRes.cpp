#include "account/NUV_PersonalInfoSelectRes.h"

#include "account/NUV_PersonalInfoData.h"

APP_REGISTER_CLASS(NUV_PersonalInfoSelectRes);

void NUV_PersonalInfoSelectRes::unpackBodyFields(const platform::Value& body) {
    const platform::Value* info = body.isDictionary() ? body.find("info") : nullptr;
    infoData = NUV_PersonalInfoData::clientRecord(info ? *info : platform::Value());
}
