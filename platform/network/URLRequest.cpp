/*
 * Replaces a request's header fields from a dictionary; both forms start from an empty set, so
 * fields added earlier with setValue or addValue are lost.
 */
#include "platform/network/URLRequest.h"

namespace platform {

void URLRequest::setAllHTTPHeaderFields(const ValueDictionary& fields) {
    allHTTPHeaderFields = HTTPHeaderFields();
    for (const auto& [name, value] : fields) {
        if (value.isString()) allHTTPHeaderFields.set(name, value.asString());
    }
}

void URLRequest::setAllHTTPHeaderFields(const std::map<std::string, std::string>& fields) {
    allHTTPHeaderFields = HTTPHeaderFields();
    for (const auto& [name, value] : fields) allHTTPHeaderFields.set(name, value);
}

} // namespace platform
