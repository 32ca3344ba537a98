#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the replies of the message and alert services share when they read their bodies.
namespace MessageReplies {

// The body's JSON object; nothing for an empty body, malformed JSON or any other JSON value. Callers count
// nothing as a failed reply rather than a success without entries.
std::optional<platform::Value> object(const platform::Data& body);

// The body's JSON object with its "errCode" and "errMsg" read into the reply's fields; for a body that is no
// object, nothing, with -1 and an empty message.
std::optional<platform::Value> objectWithStatus(const platform::Data& body, int64_t& errCode,
                                                std::optional<std::string>& errMsg);

// The records of the array under key, in the order received, skipping elements that are not objects; absent
// when the key is missing, is not an array or holds no records.
template <class Record>
std::optional<std::vector<std::shared_ptr<Record>>> records(const platform::Value& reply, const std::string& key) {
    const platform::Value* items = reply.isDictionary() ? reply.find(key) : nullptr;
    if (!items || !items->isArray()) return std::nullopt;
    std::vector<std::shared_ptr<Record>> list;
    for (size_t i = 0; i < items->size(); ++i) {
        const platform::Value& item = (*items)[i];
        // Only objects: the mapper would read JSON out of a text element too.
        if (!item.isDictionary()) continue;
        if (auto record = platform::json::toModel<Record>(item)) list.push_back(std::move(record));
    }
    if (list.empty()) return std::nullopt;
    return list;
}

} // namespace MessageReplies
