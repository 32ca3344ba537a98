#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <vector>

// What the F10 replies share: every file carries its content under "news" in a JSON object. A body that is no
// JSON object (unreadable, or an array or a plain value at the top) carries nothing, and the reply stays empty.
namespace F10ReplyBody {

template <class Row>
using Rows = std::optional<std::vector<std::shared_ptr<Row>>>;

// "news" of the body; nothing when the body is no JSON object or lacks the key.
std::optional<platform::Value> news(const platform::Data& body);

// The reply's fields from "news" when it is an object, each from the key its field table names; a missing key
// or a null leaves the field unset, a number is kept as its text.
template <class Reply>
void fillObject(Reply& reply, const platform::Data& body) {
    if (auto object = news(body)) platform::json::fill(reply, *object);
}

// One row per element of a list that has any, in order; an element that is no object makes no row. Nothing for
// an empty list or a value that is no list.
template <class Row>
Rows<Row> rows(const platform::Value* list) {
    const platform::ValueArray* items = list ? list->arrayPtr() : nullptr;
    if (!items || items->empty()) return std::nullopt;
    std::vector<std::shared_ptr<Row>> out;
    for (const platform::Value& item : *items) {
        if (item.isDictionary()) out.push_back(platform::json::toModel<Row>(item));
    }
    return out;
}

// The rows of "news" itself when it is a list.
template <class Row>
Rows<Row> newsRows(const platform::Data& body) {
    auto list = news(body);
    return rows<Row>(list ? &*list : nullptr);
}

} // namespace F10ReplyBody
