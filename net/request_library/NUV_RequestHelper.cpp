/*
 * Passes calls on to the UQNetworking functions and UQNetworkHelper without adding logic, so both
 * families build, escape and hash text alike. A change there reaches the older cache file names
 * too, since NUV_BaseCacheRequest takes its hash and app version from here.
 */
#include "net/request_library/NUV_RequestHelper.h"

#include "net/request_library/NSString+UQNetworking.h"
#include "net/request_library/UQNetworkHelper.h"

std::string NUV_RequestHelper::appendComponentDict(const platform::ValueDictionary& components,
                                                   const std::string& url) {
    // The arguments change places: the address comes first there.
    return UQNetworking::uq_appendComponentDict(url, components);
}

std::string NUV_RequestHelper::stringConvertFromParameterDictionary(const platform::ValueDictionary& parameters) {
    return UQNetworking::uq_stringConvertFromParameterDictionary(parameters);
}

std::string NUV_RequestHelper::encodeUrlSting(const std::string& text) { return UQNetworking::encodeUrlSting(text); }

std::optional<std::string> NUV_RequestHelper::md5StringFromString(const std::string& text) {
    return UQNetworking::uq_md5StringFromString(text);
}

bool NUV_RequestHelper::checkJSON(const platform::Value& json, const platform::Value& validator) {
    return UQNetworkHelper::checkJSON(json, validator);
}

std::string NUV_RequestHelper::appVersionString() { return UQNetworking::uq_appVersionString(); }
