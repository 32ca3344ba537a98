/*
 * Takes slices, random picks and end elements from array Values and edits such arrays in place.
 * The slicing and random readers go through elements, which lends an empty array for any other
 * receiver, so their bounds checks need no type test. Slices and popped elements are returned by
 * value, while randomObject points into the receiver.
 */
#include "foundation/NSArray+UQ_Extend.h"

#include <cstdio>
#include <random>

namespace UQ_Extend {

using platform::Value;
using platform::ValueArray;

namespace {
const ValueArray& elements(const Value& self) {
    // Static, because the returned reference has to outlive this call.
    static const ValueArray kEmpty;
    const ValueArray* array = self.arrayPtr();
    return array ? *array : kEmpty;
}

void logOutOfBounds(const char* text) { std::fprintf(stderr, "%s\n", text); }
} // namespace

std::optional<ValueArray> subarrayWithFront(const Value& self, int64_t n) {
    const ValueArray& array = elements(self);
    // A negative n turns into a huge unsigned number, -1 into 2^64 - 1, so this one comparison
    // rejects it as well.
    if (uint64_t(n) > array.size()) {
        logOutOfBounds("error : extends beyond bounds. (-subarrayWithFront:)");
        return std::nullopt;
    }
    return ValueArray(array.begin(), array.begin() + std::ptrdiff_t(n));
}

std::optional<ValueArray> subarrayWithBehind(const Value& self, int64_t n) {
    const ValueArray& array = elements(self);
    if (n < 0 || uint64_t(n) > array.size()) {
        logOutOfBounds("error : extends beyond bounds. (subarrayWithBehind:)");
        return std::nullopt;
    }
    // With 5 elements and n = 2 the slice starts at index 3; n = 0 gives an empty list, not
    // nullopt.
    return ValueArray(array.end() - std::ptrdiff_t(n), array.end());
}

const Value* randomObject(const Value& self) {
    const ValueArray& array = elements(self);
    if (array.empty()) return nullptr;
    // One generator per thread, seeded at that thread's first draw, so threads share no generator
    // state.
    thread_local std::mt19937 generator{std::random_device{}()};
    // Both bounds are inclusive, hence size - 1, which would wrap around for an empty array
    // without the check above.
    std::uniform_int_distribution<size_t> pick(0, array.size() - 1);
    return &array[pick(generator)];
}

void addObject(Value& self, const std::optional<Value>& object, const std::optional<Value>& defaults) {
    if (object)
        self.push(*object);
    else if (defaults)
        self.push(*defaults);
}

void appendObjectsFromArray(Value& self, const Value* array) {
    if (!array || !array->isArray()) return;
    // Copy first: the source may be the receiver itself.
    const ValueArray items = *array->arrayPtr();
    for (const Value& item : items) self.push(item);
}

void removeFirstObject(Value& self) {
    ValueArray* array = self.arrayPtr();
    if (array && !array->empty()) array->erase(array->begin());
}

void removeLastObject(Value& self) {
    ValueArray* array = self.arrayPtr();
    if (array && !array->empty()) array->pop_back();
}

std::optional<Value> popFirstObject(Value& self) {
    ValueArray* array = self.arrayPtr();
    if (!array || array->empty()) return std::nullopt;
    // Moved out before the erase, which destroys the element's slot.
    Value first = std::move(array->front());
    array->erase(array->begin());
    return first;
}

std::optional<Value> popLastObject(Value& self) {
    ValueArray* array = self.arrayPtr();
    if (!array || array->empty()) return std::nullopt;
    Value last = std::move(array->back());
    array->pop_back();
    return last;
}

void insertObjects(Value& self, const ValueArray& objects, uint64_t index) {
    // Only the null value is turned into an array; a text or dictionary receiver stops at the
    // check below.
    if (self.isNull()) self = Value(ValueArray());
    ValueArray* array = self.arrayPtr();
    if (!array) return;
    // An index of 9 on 3 elements becomes 3, the end position, because inserting beyond the end is
    // undefined.
    const size_t at = index > array->size() ? array->size() : size_t(index);
    // Copy first: the objects may live in the receiver.
    const ValueArray items = objects;
    array->insert(array->begin() + std::ptrdiff_t(at), items.begin(), items.end());
}

} // namespace UQ_Extend
