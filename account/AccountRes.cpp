#include "account/AccountRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Text.h"

void AccountRes::unpackBodyWithNSData(const platform::Data& data, int16_t) {
    const platform::Value body = NUV_PublicMethod::JsonRes(data).value_or(platform::Value());
    errCode = bodyText(body, "errCode");
    errMsg = bodyText(body, "errMsg");
    unpackBodyFields(body);
}

std::optional<std::string> AccountRes::bodyText(const platform::Value& body, const std::string& key) {
    const platform::Value* field = body.isDictionary() ? body.find(key) : nullptr;
    if (!field) return std::nullopt;
    if (field->isString()) return field->asString();
    if (field->isInteger()) return std::to_string(field->asInteger());
    return std::nullopt;
}

std::optional<std::string> AccountRes::headerText(const platform::Value& headers, const std::string& name) {
    if (!headers.isDictionary()) return std::nullopt;
    for (const auto& [key, value] : *headers.dictionaryPtr()) {
        if (platform::text::equalsIgnoringCase(key, name) && value.isString()) return value.asString();
    }
    return std::nullopt;
}
