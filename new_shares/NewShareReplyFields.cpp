#include "new_shares/NewShareReplyFields.h"

#include "foundation/NSString+NUV_Manage.h"
#include "foundation/NSString+UQ_HtmlHandle.h"

namespace NewShareReplyFields {

namespace {
constexpr const char* kPlaceholder = "--";
}

std::optional<std::string> text(const platform::Value& object, const std::string& key) {
    if (!object.isDictionary()) return std::nullopt;
    const platform::Value& value = object[key];
    if (value.isString()) return value.asString();
    if (value.isInteger() || value.isReal()) return value.numberDescription();
    return std::nullopt;
}

std::string withUnit(const platform::Value& object, const std::string& key, const std::string& unit) {
    return UQ_HtmlHandle::NUV_ChangeNullStr(text(object, key), unit, kPlaceholder);
}

std::string placeholder(const platform::Value& object, const std::string& key) { return withUnit(object, key, ""); }

std::string empty(const platform::Value& object, const std::string& key) {
    return NUV_Manage::nuv_changeNullStringToEmpty(text(object, key));
}

} // namespace NewShareReplyFields
