/*
 * Reads one array element as a pointer into the receiver's own storage, to be used only while that
 * array stays unchanged.
 */
#include "foundation/NSArray+NUV_NSArray.h"

#include "platform/core/Value.h"

namespace NUV_NSArray {

const platform::Value* nuv_objectAtIndex(const platform::Value& self, uint64_t index) {
    const platform::ValueArray* array = self.arrayPtr();
    if (!array || index >= array->size()) return nullptr;
    const platform::Value& element = (*array)[size_t(index)];
    return element.isNull() ? nullptr : &element;
}

} // namespace NUV_NSArray
