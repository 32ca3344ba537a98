#include "platform/core/PropertyList.h"

#include "platform/core/Files.h"
#include "platform/core/Text.h"

#include <plist/plist.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace platform::plist {

namespace {

struct PlistHolder {
    plist_t p = nullptr;
    ~PlistHolder() {
        if (p) plist_free(p);
    }
};

// Values nest by recursion, so a list nested deeper than this is refused rather than cut short.
constexpr int kMaxDepth = 512;

// libplist's accessors carry less than its nodes hold (dates as 32-bit seconds, integers without their width), but
// its binary form carries a scalar node exactly: the marker byte and the big-endian payload of a one-object list.
Data binaryOfScalar(plist_t node) {
    PlistHolder copy;
    copy.p = plist_copy(node);
    char* bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(copy.p, &bin, &len);
    Data out;
    if (bin && len > 9) out.assign(reinterpret_cast<uint8_t*>(bin) + 8, reinterpret_cast<uint8_t*>(bin) + len);
    if (bin) plist_to_bin_free(bin);
    return out;
}

uint64_t readBigEndian(const uint8_t* p, size_t bytes) {
    uint64_t v = 0;
    for (size_t i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

// A date node's seconds since 2001, exactly.
std::optional<double> dateSeconds(plist_t node) {
    Data bin = binaryOfScalar(node);
    if (bin.size() < 9 || bin[0] != 0x33) return std::nullopt;
    uint64_t bits = readBigEndian(bin.data() + 1, 8);
    double seconds = 0;
    std::memcpy(&seconds, &bits, sizeof seconds);
    return seconds;
}

// A date node of any seconds since 2001, read from a one-object binary list (the node constructor takes whole
// 32-bit seconds only).
plist_t newDate(double seconds) {
    uint64_t bits = 0;
    std::memcpy(&bits, &seconds, sizeof bits);
    uint8_t bin[50] = {'b', 'p', 'l', 'i', 's', 't', '0', '0', 0x33};
    for (int i = 0; i < 8; ++i) bin[9 + i] = uint8_t(bits >> (56 - 8 * i));
    bin[17] = 8;       // offset table: the one object at 8
    bin[18 + 6] = 1;   // offset size
    bin[18 + 7] = 1;   // object reference size
    bin[18 + 15] = 1;  // one object
    bin[18 + 31] = 17; // the offset table's offset
    plist_t node = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(bin), sizeof bin, &node);
    return node;
}

// Integers wider than 64 bits, and unsigned ones past the signed range, which a value cannot hold.
bool isWideInteger(plist_t node) {
    Data bin = binaryOfScalar(node);
    return !bin.empty() && bin[0] == 0x14;
}

// The XML reader wraps integers past 64 bits (to -1, or anything for negative ones) without a trace, so the text's
// integers are checked before it reads them, the way it reads them (a sign, then decimal, octal or hex digits).
bool xmlIntegersFit(std::string_view xml) {
    static constexpr std::string_view open = "<integer>", close = "</integer>";
    for (size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
        size_t start = at + open.size(), end = xml.find(close, start);
        if (end == std::string_view::npos) return true; // malformed: the reader refuses it
        std::string digits = text::trimming(xml.substr(start, end - start));
        bool negative = !digits.empty() && digits[0] == '-';
        if (!digits.empty() && (digits[0] == '-' || digits[0] == '+')) digits.erase(0, 1);
        errno = 0;
        unsigned long long magnitude = std::strtoull(digits.c_str(), nullptr, 0);
        if (errno == ERANGE) return false;
        uint64_t limit = negative ? uint64_t(1) << 63 : uint64_t(std::numeric_limits<int64_t>::max());
        if (magnitude > limit) return false;
    }
    return true;
}

// Where a binary list's objects are, read from its trailer; none when the trailer points out of the list (the
// reader refuses such lists).
struct BinaryLayout {
    size_t offsetSize = 0, refSize = 0;
    uint64_t objects = 0, top = 0, table = 0;
};

std::optional<BinaryLayout> binaryLayout(const Data& bytes) {
    const size_t n = bytes.size();
    if (n < 8 + 32) return std::nullopt;
    const uint8_t* trailer = bytes.data() + n - 32;
    BinaryLayout layout{trailer[6], trailer[7], readBigEndian(trailer + 8, 8), readBigEndian(trailer + 16, 8),
                        readBigEndian(trailer + 24, 8)};
    if (layout.offsetSize == 0 || layout.offsetSize > 8 || layout.table >= n ||
        layout.objects > (n - layout.table) / layout.offsetSize)
        return std::nullopt;
    return layout;
}

uint64_t objectOffset(const Data& bytes, const BinaryLayout& layout, uint64_t object) {
    return readBigEndian(bytes.data() + layout.table + object * layout.offsetSize, layout.offsetSize);
}

// An object's count (of characters, bytes or members) and where its payload starts: a count past 14 follows the
// marker as an integer object. None when that is out of bounds.
std::optional<std::pair<uint64_t, uint64_t>> countAndPayload(const Data& bytes, uint64_t offset) {
    const size_t n = bytes.size();
    uint64_t count = bytes[offset] & 0x0F, start = offset + 1;
    if (count == 0x0F) {
        if (start >= n || (bytes[start] & 0xF0) != 0x10) return std::nullopt;
        size_t width = size_t(1) << (bytes[start] & 0x0F);
        if (width > 8 || start + 1 + width > n) return std::nullopt;
        count = readBigEndian(bytes.data() + start + 1, width);
        start += 1 + width;
    }
    if (start > n) return std::nullopt;
    return std::pair{count, start};
}

// The binary reader cuts ASCII strings (and keys) at an embedded NUL without a trace; such lists are refused.
// Anything out of bounds is left to the reader, which refuses it.
bool binaryHasCutStrings(const Data& bytes) {
    auto layout = binaryLayout(bytes);
    if (!layout) return false;
    const size_t n = bytes.size();
    for (uint64_t i = 0; i < layout->objects; ++i) {
        uint64_t offset = objectOffset(bytes, *layout, i);
        if (offset >= n || (bytes[offset] & 0xF0) != 0x50) continue; // ASCII strings only
        auto payload = countAndPayload(bytes, offset);
        if (!payload) continue;
        auto [length, start] = *payload;
        if (length > n - start) continue;
        if (std::memchr(bytes.data() + start, 0, size_t(length))) return true;
    }
    return false;
}

// What a binary list would become once its references are followed: nested deeper than values may, or more values
// than its size can honestly hold (references may share an object, so a few hundred bytes can name 2^64 values,
// which the reader would expand one by one).
enum class BinaryShape { Readable, TooDeep, TooLarge };

// The reader follows references by recursion and checks each step against every container above it, so a list
// nested many thousands deep would hold it for many seconds before its own refusal: the references are followed
// here first, without recursion and each container once (the height and the expanded count below a container are
// kept), so shared references cost no more than the list's size. A reference cycle is left to the reader, which
// refuses it.
BinaryShape binaryShape(const Data& bytes) {
    auto layout = binaryLayout(bytes);
    if (!layout || layout->refSize == 0 || layout->refSize > 8 || layout->top >= layout->objects)
        return BinaryShape::Readable;
    const size_t n = bytes.size();
    // A list written from values has about one value per byte; this leaves room for legitimate sharing.
    const uint64_t maxValues = std::max<uint64_t>(uint64_t(1) << 20, uint64_t(n) * 16);
    enum : uint8_t { kUnseen, kOnPath, kDone };
    std::vector<uint8_t> state(layout->objects, kUnseen);
    std::vector<int> height(layout->objects, 0);
    std::vector<uint64_t> values(layout->objects, 1);
    struct Frame {
        uint64_t object, refs, count, next;
        int height;
        uint64_t values; // this container and everything below it, once expanded
    };
    std::vector<Frame> path;
    // Steps into a container; false for anything else.
    auto enter = [&](uint64_t object) {
        uint64_t offset = objectOffset(bytes, *layout, object);
        if (offset >= n) return false;
        const uint8_t kind = bytes[offset] & 0xF0;
        if (kind != 0xA0 && kind != 0xC0 && kind != 0xD0) return false; // arrays, sets, dictionaries
        auto payload = countAndPayload(bytes, offset);
        if (!payload) return false;
        auto [count, start] = *payload;
        if (kind == 0xD0) count = count > n ? n : 2 * count; // keys, then values
        if (count > (n - start) / layout->refSize) return false;
        state[object] = kOnPath;
        path.push_back({object, start, count, 0, 0, 1});
        return true;
    };
    // Adds what one child expands to; false once the list holds more values than it may.
    auto addValues = [&](Frame& frame, uint64_t more) {
        frame.values = std::min(frame.values + more, maxValues + 1);
        return frame.values <= maxValues;
    };
    enter(layout->top);
    while (!path.empty()) {
        Frame& frame = path.back();
        if (frame.next == frame.count) {
            const int below = frame.height;
            const uint64_t expanded = frame.values;
            state[frame.object] = kDone;
            height[frame.object] = below;
            values[frame.object] = expanded;
            path.pop_back();
            if (!path.empty()) {
                path.back().height = std::max(path.back().height, below + 1);
                if (!addValues(path.back(), expanded)) return BinaryShape::TooLarge;
            }
            continue;
        }
        uint64_t child = readBigEndian(bytes.data() + frame.refs + frame.next * layout->refSize, layout->refSize);
        ++frame.next;
        const size_t depth = path.size(); // the child's: the top object is at depth 0
        if (depth > size_t(kMaxDepth)) return BinaryShape::TooDeep;
        if (child >= layout->objects || state[child] == kOnPath) continue;
        if (state[child] == kDone) {
            if (depth + size_t(height[child]) > size_t(kMaxDepth)) return BinaryShape::TooDeep;
            frame.height = std::max(frame.height, height[child] + 1);
            if (!addValues(frame, values[child])) return BinaryShape::TooLarge;
            continue;
        }
        if (!enter(child)) {
            frame.height = std::max(frame.height, 1);
            if (!addValues(frame, 1)) return BinaryShape::TooLarge;
        }
    }
    return BinaryShape::Readable;
}

// Why a list cannot be read into values: nested too deep, or holding what a value would hold altered.
struct ReadProblem {
    std::string message;
};

Value fromNode(plist_t node, int depth, std::optional<ReadProblem>& problem) {
    if (depth > kMaxDepth && !problem) problem = ReadProblem{"property list nested too deeply"};
    if (!node || problem) return Value();
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
        if (isWideInteger(node)) {
            problem = ReadProblem{"property list integer out of the 64-bit signed range"};
            return Value();
        }
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        // Negative integers are kept as their two's complement.
        return Value(static_cast<int64_t>(u));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
    }
    case PLIST_STRING: {
        uint64_t length = 0;
        const char* s = plist_get_string_ptr(node, &length);
        return Value(s ? std::string(s, size_t(length)) : std::string());
    }
    case PLIST_KEY: {
        char* s = nullptr;
        plist_get_key_val(node, &s);
        std::string out = s ? s : "";
        std::free(s);
        return Value(std::move(out));
    }
    case PLIST_DATA: {
        char* d = nullptr;
        uint64_t len = 0;
        plist_get_data_val(node, &d, &len);
        Data out(reinterpret_cast<uint8_t*>(d), reinterpret_cast<uint8_t*>(d) + len);
        std::free(d);
        return Value(std::move(out));
    }
    case PLIST_DATE: {
        auto seconds = dateSeconds(node);
        if (!seconds) {
            problem = ReadProblem{"unreadable property list date"};
            return Value();
        }
        return Value(Date{Date::kReferenceDateOffset + *seconds});
    }
    case PLIST_ARRAY: {
        ValueArray a;
        uint32_t n = plist_array_get_size(node);
        a.reserve(n);
        for (uint32_t i = 0; i < n; ++i) a.push_back(fromNode(plist_array_get_item(node, i), depth + 1, problem));
        return Value(std::move(a));
    }
    case PLIST_DICT: {
        ValueDictionary d;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        while (it) {
            char* key = nullptr;
            plist_t val = nullptr;
            plist_dict_next_item(node, it, &key, &val);
            if (!key) break;
            d[key] = fromNode(val, depth + 1, problem);
            std::free(key);
        }
        std::free(it);
        return Value(std::move(d));
    }
    default: return Value();
    }
}

// Texts the nodes carry unaltered: valid UTF-8 (the binary form re-encodes them) without NUL (the nodes end
// texts there).
bool isWritableText(const std::string& text, std::string& err) {
    if (text.find('\0') != std::string::npos) {
        err = "a property list text cannot hold a NUL character";
        return false;
    }
    if (!text::isValidUtf8(text)) {
        err = "a property list text must be valid UTF-8";
        return false;
    }
    return true;
}

plist_t toNode(const Value& v, std::string& err) {
    switch (v.type()) {
    case Value::Type::Bool: return plist_new_bool(*v.boolPtr() ? 1 : 0);
    case Value::Type::Integer: return plist_new_uint(static_cast<uint64_t>(*v.integerPtr()));
    case Value::Type::Real: return plist_new_real(*v.realPtr());
    case Value::Type::String:
        if (!isWritableText(*v.stringPtr(), err)) return nullptr;
        return plist_new_string(v.stringPtr()->c_str());
    case Value::Type::Data:
        return plist_new_data(reinterpret_cast<const char*>(v.dataPtr()->data()), v.dataPtr()->size());
    case Value::Type::Date: {
        double seconds = v.datePtr()->secondsSinceReferenceDate();
        plist_t node = std::isfinite(seconds) ? newDate(seconds) : nullptr;
        if (!node) err = "this date cannot be written to a property list";
        return node;
    }
    case Value::Type::Array: {
        plist_t a = plist_new_array();
        for (auto& item : *v.arrayPtr()) {
            plist_t n = toNode(item, err);
            if (!n) {
                plist_free(a);
                return nullptr;
            }
            plist_array_append_item(a, n);
        }
        return a;
    }
    case Value::Type::Dictionary: {
        plist_t d = plist_new_dict();
        for (auto& [k, item] : *v.dictionaryPtr()) {
            plist_t n = isWritableText(k, err) ? toNode(item, err) : nullptr;
            if (!n) {
                plist_free(d);
                return nullptr;
            }
            plist_dict_set_item(d, k.c_str(), n);
        }
        return d;
    }
    default: err = "value of this type cannot be written to a property list"; return nullptr;
    }
}

} // namespace

Result<Value> parse(const Data& bytes) {
    if (bytes.empty()) return Error(kErrorDomain, 3840, "empty property list");
    PlistHolder h;
    if (bytes.size() > std::numeric_limits<uint32_t>::max())
        return Error(kErrorDomain, 3840, "property list too large");
    const char* raw = reinterpret_cast<const char*>(bytes.data());
    const bool binary = plist_is_binary(raw, uint32_t(bytes.size()));
    if (!binary && !xmlIntegersFit(std::string_view(raw, bytes.size())))
        return Error(kErrorDomain, 3840, "property list integer out of the 64-bit signed range");
    if (binary) {
        switch (binaryShape(bytes)) {
        case BinaryShape::TooDeep: return Error(kErrorDomain, 3840, "property list nested too deeply");
        case BinaryShape::TooLarge: return Error(kErrorDomain, 3840, "property list too large once expanded");
        case BinaryShape::Readable: break;
        }
    }
    plist_from_memory(raw, uint32_t(bytes.size()), &h.p);
    if (!h.p) return Error(kErrorDomain, 3840, "malformed property list");
    if (binary && binaryHasCutStrings(bytes))
        return Error(kErrorDomain, 3840, "property list text with a NUL character");
    std::optional<ReadProblem> problem;
    Value v = fromNode(h.p, 0, problem);
    if (problem) return Error(kErrorDomain, 3840, problem->message);
    return v;
}

Result<Value> parse(const std::string& text) { return parse(Data(text.begin(), text.end())); }

Result<Value> readFile(const std::string& path) {
    // Through the file helpers, which answer a folder or a failed read with an error rather than an exception.
    auto bytes = files::readFile(path);
    if (!bytes) return Error(kErrorDomain, 260, "cannot open " + path);
    return parse(*bytes);
}

Result<std::string> writeXML(const Value& value) {
    std::string err;
    PlistHolder h;
    h.p = toNode(value, err);
    if (!h.p) return Error(kErrorDomain, 3851, err);
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(h.p, &xml, &len);
    if (!xml) return Error(kErrorDomain, 3851, "cannot write property list");
    std::string out(xml, len);
    plist_to_xml_free(xml);
    return out;
}

Result<Data> writeBinary(const Value& value) {
    std::string err;
    PlistHolder h;
    h.p = toNode(value, err);
    if (!h.p) return Error(kErrorDomain, 3851, err);
    char* bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(h.p, &bin, &len);
    if (!bin) return Error(kErrorDomain, 3851, "cannot write property list");
    Data out(reinterpret_cast<uint8_t*>(bin), reinterpret_cast<uint8_t*>(bin) + len);
    plist_to_bin_free(bin);
    return out;
}

bool isStorable(const Value& value) {
    std::string err;
    auto storable = [&err](const auto& self, const Value& v, int depth) -> bool {
        if (depth > kMaxDepth) return false; // what is stored must read back
        switch (v.type()) {
        case Value::Type::Null:
        case Value::Type::Object: return false;
        case Value::Type::String: return isWritableText(*v.stringPtr(), err);
        case Value::Type::Date: return std::isfinite(v.datePtr()->secondsSinceReferenceDate());
        case Value::Type::Array:
            for (const auto& item : *v.arrayPtr())
                if (!self(self, item, depth + 1)) return false;
            return true;
        case Value::Type::Dictionary:
            for (const auto& [k, item] : *v.dictionaryPtr())
                if (!isWritableText(k, err) || !self(self, item, depth + 1)) return false;
            return true;
        default: return true;
        }
    };
    return storable(storable, value, 0);
}

bool isStorableText(const std::string& text) {
    std::string err;
    return isWritableText(text, err);
}

std::optional<Value> storablePart(const Value& value) {
    auto part = [](const auto& self, const Value& v, int depth) -> std::optional<Value> {
        if (depth > kMaxDepth) return std::nullopt;
        if (const auto* array = v.arrayPtr()) {
            ValueArray kept;
            for (const auto& item : *array)
                if (auto storable = self(self, item, depth + 1)) kept.push_back(std::move(*storable));
            return Value(std::move(kept));
        }
        if (const auto* dictionary = v.dictionaryPtr()) {
            ValueDictionary kept;
            for (const auto& [key, item] : *dictionary)
                if (isStorableText(key))
                    if (auto storable = self(self, item, depth + 1)) kept.emplace(key, std::move(*storable));
            return Value(std::move(kept));
        }
        if (!isStorable(v)) return std::nullopt;
        return v;
    };
    return part(part, value, 0);
}

} // namespace platform::plist
