#pragma once

#include "platform/core/Value.h"

// Structural checks of JSON replies.
//
// A validator is a tree of dictionaries and arrays whose leaves are class names: "string", "number",
// "array", "dictionary", "data" or "null". A dictionary validator names the keys the object must have;
// an array validator's first element checks every element of the object.
class UQNetworkHelper {
public:
    static bool checkJSON(const platform::Value& json, const platform::Value& validator);
};
