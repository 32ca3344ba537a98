#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <optional>

// Small list operations on array Values. A receiver that is not an array reads as empty and is not changed.
namespace UQ_Extend {

// The first n elements; nothing (and a log line) when n is negative or above the count.
std::optional<platform::ValueArray> subarrayWithFront(const platform::Value& self, int64_t n);
// The last n elements; nothing (and a log line) when n is negative or above the count.
std::optional<platform::ValueArray> subarrayWithBehind(const platform::Value& self, int64_t n);
// A uniformly drawn element; nullptr for an empty array.
const platform::Value* randomObject(const platform::Value& self);
// Appends the object, or the default when the object is missing; nothing when both are.
void addObject(platform::Value& self, const std::optional<platform::Value>& object,
               const std::optional<platform::Value>& defaults);
// Appends every element of the given array; nothing for nullptr or a non-array.
void appendObjectsFromArray(platform::Value& self, const platform::Value* array);
void removeFirstObject(platform::Value& self);
void removeLastObject(platform::Value& self);
std::optional<platform::Value> popFirstObject(platform::Value& self);
std::optional<platform::Value> popLastObject(platform::Value& self);
// Inserts the objects in their order from index on; an index past the count appends them.
void insertObjects(platform::Value& self, const platform::ValueArray& objects, uint64_t index);

} // namespace UQ_Extend
