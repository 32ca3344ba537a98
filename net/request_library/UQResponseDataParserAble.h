#pragma once

#include "platform/core/Value.h"

#include <optional>

// Converts a reply object before it is delivered.
class UQResponseDataParserAble {
public:
    virtual ~UQResponseDataParserAble() = default;
    // Nothing when the parser does not convert (the reply object is delivered as it is).
    virtual std::optional<platform::Value> parseNetworkResponseData(const platform::Value&) { return std::nullopt; }
};
