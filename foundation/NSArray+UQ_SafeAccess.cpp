/*
 * Reads typed values out of loosely typed arrays and dictionaries, writes them back, and cuts
 * texts by index. The array readers start from objAtIndex, and those returning plain numbers or
 * bools pass its result to convertElement. Their dictionary counterparts start from objForKey and
 * go through numberForKey instead. The two routes treat text differently: "42abc" gives 42 by
 * index but 0 by key. Geometry is written with platform::toString and parsed back by the matching
 * FromString function.
 */
#include "foundation/NSArray+UQ_SafeAccess.h"

namespace UQ_SafeAccess {

using platform::Value;

namespace {

// Folds the null marker into nullptr, so one pointer test in the key readers covers both a missing
// key and a stored null.
const Value* present(const Value* v) { return v && !v->isNull() ? v : nullptr; }

// A text element's conversions are the text's own leading-number readers; a number converts as a number.
template <class FromText, class FromNumber, class R>
R convertElement(const Value* element, FromText fromText, FromNumber fromNumber, R fallback) {
    // R is deduced from the fallback, which is why callers write int64_t(0) or int32_t(0): a plain
    // 0 would make R an int and narrow 64-bit results. The null marker and containers are neither
    // text nor number and end at the last return.
    if (!element) return fallback;
    if (const std::string* s = element->stringPtr()) return fromText(*s);
    if (element->isNumber()) return fromNumber(*element);
    return fallback;
}

} // namespace

// --- Array readers ---

const Value* objAtIndex(const Value& self, uint64_t index) {
    const platform::ValueArray* array = self.arrayPtr();
    if (!array || index >= array->size()) return nullptr;
    // The null marker is handed out like any other element, so callers have to allow for it. The
    // pointer refers to the receiver's own storage.
    return &(*array)[size_t(index)];
}

std::optional<std::string> stringAtIndex(const Value& self, int64_t index) {
    // A negative index becomes a huge unsigned one, -1 turning into 2^64 - 1, and fails the bounds
    // check in objAtIndex.
    const Value* element = objAtIndex(self, uint64_t(index));
    if (!element || element->isNull()) return std::nullopt;
    if (const std::string* s = element->stringPtr()) {
        // Foundation prints its null object as "<null>", so such text counts as missing here.
        // stringForKey makes no such exception.
        if (*s == "<null>") return std::nullopt;
        return *s;
    }
    if (element->isNumber()) return element->numberDescription();
    return std::nullopt;
}

std::optional<Value> numberAtIndex(const Value& self, uint64_t index) {
    const Value* element = objAtIndex(self, index);
    if (!element) return std::nullopt;
    if (element->isNumber()) return *element;
    // The text reader may itself give nothing, so a text element does not guarantee a result.
    if (const std::string* s = element->stringPtr()) return platform::text::decimalNumber(*s);
    return std::nullopt;
}

const Value* arrayAtIndex(const Value& self, uint64_t index) {
    const Value* element = objAtIndex(self, index);
    return element && element->isArray() ? element : nullptr;
}

const Value* dictionaryAtIndex(const Value& self, uint64_t index) {
    const Value* element = objAtIndex(self, index);
    return element && element->isDictionary() ? element : nullptr;
}

int64_t integerAtIndex(const Value& self, uint64_t index) {
    return convertElement(
        objAtIndex(self, index), [](const std::string& s) { return platform::text::integerValue(s); },
        [](const Value& v) { return v.asInteger(); }, int64_t(0));
}

int32_t intAtIndex(const Value& self, uint64_t index) {
    // A number is read as 64 bits and cut to the low 32, so a stored 4294967297 gives 1.
    // longLongAtIndex keeps the full value.
    return convertElement(
        objAtIndex(self, index), [](const std::string& s) { return platform::text::intValue(s); },
        [](const Value& v) { return int32_t(v.asInteger()); }, int32_t(0));
}

int64_t longLongAtIndex(const Value& self, uint64_t index) {
    // For a number element the result equals integerAtIndex; only the text parser differs.
    return convertElement(
        objAtIndex(self, index), [](const std::string& s) { return platform::text::longLongValue(s); },
        [](const Value& v) { return v.asInteger(); }, int64_t(0));
}

double doubleAtIndex(const Value& self, uint64_t index) {
    return convertElement(
        objAtIndex(self, index), [](const std::string& s) { return platform::text::doubleValue(s); },
        [](const Value& v) { return v.asReal(); }, 0.0);
}

double CGFloatAtIndex(const Value& self, uint64_t index) { return doubleAtIndex(self, index); }

bool boolAtIndex(const Value& self, uint64_t index) {
    return convertElement(
        objAtIndex(self, index), [](const std::string& s) { return platform::text::boolValue(s); },
        [](const Value& v) { return v.asBool(); }, false);
}

platform::Point CGPointAtIndex(const Value& self, uint64_t index) {
    const Value* element = objAtIndex(self, index);
    // Only text reaches the parser; a number, a container or a missing element gives the zero
    // point at once. The size and rectangle readers below follow the same rule.
    return element && element->isString() ? platform::pointFromString(*element->stringPtr()) : platform::Point{};
}

platform::Size CGSizeAtIndex(const Value& self, uint64_t index) {
    const Value* element = objAtIndex(self, index);
    return element && element->isString() ? platform::sizeFromString(*element->stringPtr()) : platform::Size{};
}

platform::Rect CGRectAtIndex(const Value& self, uint64_t index) {
    const Value* element = objAtIndex(self, index);
    return element && element->isString() ? platform::rectFromString(*element->stringPtr()) : platform::Rect{};
}

// --- Dictionary readers ---

bool hasKey(const Value& self, const std::string& key) { return self.find(key) != nullptr; }

// A stored null marker reads as absent here while hasKey still reports the key, so the two can
// disagree about the same key.
const Value* objForKey(const Value& self, const std::string& key) { return present(self.find(key)); }

const Value* arrayForKey(const Value& self, const std::string& key) {
    const Value* v = objForKey(self, key);
    return v && v->isArray() ? v : nullptr;
}

const Value* dictionaryForKey(const Value& self, const std::string& key) {
    const Value* v = objForKey(self, key);
    return v && v->isDictionary() ? v : nullptr;
}

std::optional<std::string> stringForKey(const Value& self, const std::string& key) {
    const Value* v = objForKey(self, key);
    if (!v) return std::nullopt;
    // An empty text is a value like any other and comes back as "", distinct from nullopt.
    if (const std::string* s = v->stringPtr()) return *s;
    if (v->isNumber()) return v->numberDescription();
    return std::nullopt;
}

std::optional<Value> numberForKey(const Value& self, const std::string& key) {
    const Value* v = objForKey(self, key);
    if (!v) return std::nullopt;
    if (v->isNumber()) return *v;
    if (const std::string* s = v->stringPtr()) return platform::text::decimalNumber(*s);
    return std::nullopt;
}

int32_t intValueForKey(const Value& self, const std::string& key) {
    auto n = numberForKey(self, key);
    // Narrows as intAtIndex does, keeping the low 32 bits: 4294967297 gives 1.
    return n ? int32_t(n->asInteger()) : 0;
}

int64_t integerValueForKey(const Value& self, const std::string& key) {
    auto n = numberForKey(self, key);
    return n ? n->asInteger() : 0;
}

int64_t longLongValueForKey(const Value& self, const std::string& key) { return integerValueForKey(self, key); }

double doubleValueForKey(const Value& self, const std::string& key) {
    auto n = numberForKey(self, key);
    return n ? n->asReal() : 0.0;
}

double CGFloatValueForKey(const Value& self, const std::string& key) { return doubleValueForKey(self, key); }

bool boolValueForKey(const Value& self, const std::string& key) {
    // Text counts only if it reads as a decimal number, so "1" gives true while "YES" gives false.
    // boolAtIndex uses the text's own bool reader instead.
    auto n = numberForKey(self, key);
    return n ? n->asBool() : false;
}

platform::Point CGPointForKey(const Value& self, const std::string& key) {
    // stringForKey also turns a number into text, so a stored number does reach the parser here,
    // unlike in CGPointAtIndex. The size and rectangle readers below work the same way.
    auto s = stringForKey(self, key);
    return s ? platform::pointFromString(*s) : platform::Point{};
}

platform::Size CGSizeForKey(const Value& self, const std::string& key) {
    auto s = stringForKey(self, key);
    return s ? platform::sizeFromString(*s) : platform::Size{};
}

platform::Rect CGRectForKey(const Value& self, const std::string& key) {
    auto s = stringForKey(self, key);
    return s ? platform::rectFromString(*s) : platform::Rect{};
}

// --- Array writers ---

void addObj(Value& self, const std::optional<Value>& object) {
    // Only an empty optional is skipped; one that holds the null marker is pushed like any other
    // object.
    if (object) self.push(*object);
}

void addString(Value& self, const std::optional<std::string>& text) {
    if (text) self.push(Value(*text));
}

void addBool(Value& self, bool value) { self.push(Value(value)); }

void addInt(Value& self, int32_t value) { self.push(Value(value)); }

void addInteger(Value& self, int64_t value) { self.push(Value(value)); }

void addDouble(Value& self, double value) { self.push(Value(value)); }

void addCGFloat(Value& self, double value) { self.push(Value(value)); }

// The text form is what CGPointAtIndex parses, so an element written here must stay text to be
// readable as a point.
void addCGPoint(Value& self, platform::Point value) { self.push(Value(platform::toString(value))); }

void addCGSize(Value& self, platform::Size value) { self.push(Value(platform::toString(value))); }

void addRect(Value& self, const platform::Rect& value) { self.push(Value(platform::toString(value))); }

// --- Dictionary writers ---

void setObj(Value& self, const std::optional<Value>& value, const std::string& key) {
    // An optional holding the null marker is not empty and is passed to set, after which objForKey
    // reads the key as absent.
    if (value) self.set(key, *value);
}

void setString(Value& self, const std::optional<std::string>& text, const std::string& key) {
    if (text) self.set(key, Value(*text));
}

void setBool(Value& self, bool value, const std::string& key) { self.set(key, Value(value)); }

void setInt(Value& self, int32_t value, const std::string& key) { self.set(key, Value(value)); }

void setInteger(Value& self, int64_t value, const std::string& key) { self.set(key, Value(value)); }

void setLongLong(Value& self, int64_t value, const std::string& key) { self.set(key, Value(value)); }

void setCGFloat(Value& self, double value, const std::string& key) { self.set(key, Value(value)); }

void setCGPoint(Value& self, platform::Point value, const std::string& key) {
    self.set(key, Value(platform::toString(value)));
}

void setCGSize(Value& self, platform::Size value, const std::string& key) {
    self.set(key, Value(platform::toString(value)));
}

void setCGRect(Value& self, const platform::Rect& value, const std::string& key) {
    self.set(key, Value(platform::toString(value)));
}

// --- Texts ---

std::string substringToIndexSafe(const std::string& self, uint64_t index) {
    // The length itself is a valid end position, hence > and not >=: for "abc", 3 gives "abc" and
    // 4 gives "".
    if (self.empty() || index > platform::text::length(self)) return "";
    return platform::text::substringTo(self, size_t(index));
}

std::string substringFromIndexSafe(const std::string& self, int64_t index) {
    // Nothing follows the last unit, hence >= here: for "abc", 2 gives "c" and 3 gives "". The
    // cast turns a negative index into a huge one, which fails the same test.
    if (self.empty() || uint64_t(index) >= platform::text::length(self)) return "";
    return platform::text::substringFrom(self, size_t(index));
}

// A text of one unit gives "", as index 1 is then not below the length.
std::string deleteFirstCharacter(const std::string& self) { return substringFromIndexSafe(self, 1); }

std::string deleteLastCharacter(const std::string& self) {
    // "abc" asks for the first 2 units and gives "ab". For an empty text 0 - 1 wraps to the
    // largest unsigned value, but substringToIndexSafe tests for emptiness first and returns "".
    return substringToIndexSafe(self, uint64_t(platform::text::length(self)) - 1);
}

void replaceCharactersInRangeSafe(std::string& self, platform::text::Range range, const std::string& text) {
    // The result of a failed search can therefore be passed straight in and leaves the text
    // untouched.
    if (!range.found()) return;
    self = platform::text::replacingRange(self, range, text);
}

} // namespace UQ_SafeAccess
