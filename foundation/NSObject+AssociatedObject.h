#pragma once

#include "platform/core/Value.h"

#include <optional>

namespace platform {
class Object;
}

// Values attached to any object under opaque keys (the address of a static of the caller's), released with the
// object. Main thread only.
namespace AssociatedObject {

// The attached value, or nothing; an assigned object reads as nothing once it is gone.
std::optional<platform::Value> uq_getAssociatedValueForKey(const platform::Object& self, const void* key);
// Keeps the value (an object is held strongly).
void uq_setAssociatedValue(platform::Object& self, const platform::Value& value, const void* key);
// Holds an object weakly, so a read after it is gone finds nothing instead of a destroyed object.
void uq_setAssignValue(platform::Object& self, const platform::Value& value, const void* key);
// Keeps a copy of the value.
void uq_setCopyValue(platform::Object& self, const platform::Value& value, const void* key);
// Removes every value attached through this category.
void uq_removeAssociatedObjects(platform::Object& self);

} // namespace AssociatedObject
