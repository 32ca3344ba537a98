/*
 * Walks a reply and its validator together, recursing through containers and comparing class names
 * at the leaves.
 */
#include "net/request_library/UQNetworkHelper.h"

namespace {

bool isOfClass(const platform::Value& object, const platform::Value& className) {
    const std::string* name = className.stringPtr();
    // A leaf that is not text, like an unknown class name, matches nothing.
    if (!name) return false;
    using T = platform::Value::Type;
    if (*name == "string") return object.isString();
    if (*name == "number") return object.isNumber();
    if (*name == "array") return object.type() == T::Array;
    if (*name == "dictionary") return object.type() == T::Dictionary;
    if (*name == "data") return object.isData();
    if (*name == "null") return object.isNull();
    return false;
}

} // namespace

bool UQNetworkHelper::checkJSON(const platform::Value& json, const platform::Value& validator) {
    if (json.isDictionary() && validator.isDictionary()) {
        for (const auto& [key, expected] : *validator.dictionaryPtr()) {
            const platform::Value* value = json.find(key);
            if (!value) return false;
            if (value->isDictionary() || value->isArray()) {
                if (!checkJSON(*value, expected)) return false;
            } else if (!isOfClass(*value, expected) && !value->isNull()) {
                return false;
            }
        }
        return true;
    }
    if (json.isArray() && validator.isArray()) {
        // An empty validator array refuses even an empty reply, whereas the validator ["string"]
        // accepts [] because the loop has nothing to check.
        if (validator.empty()) return false;
        for (const auto& element : *json.arrayPtr()) {
            if (!checkJSON(element, validator[size_t(0)])) return false;
        }
        return true;
    }
    return isOfClass(json, validator);
}
