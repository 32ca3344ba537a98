#pragma once

#include <cstdint>

namespace platform {
class Value;
}

namespace NUV_NSArray {

// The element, or nothing when the index is not below the count, the element is the null marker or the
// receiver is not an array.
const platform::Value* nuv_objectAtIndex(const platform::Value& self, uint64_t index);

} // namespace NUV_NSArray
