#include "platform/core/PropertyList.h"

#include <plist/plist.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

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

Value fromNode(plist_t node, int depth, bool& tooDeep) {
    if (depth > kMaxDepth) tooDeep = true;
    if (!node || tooDeep) return Value();
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
    }
    case PLIST_UINT: {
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
    case PLIST_STRING:
    case PLIST_KEY: {
        char* s = nullptr;
        if (plist_get_node_type(node) == PLIST_KEY)
            plist_get_key_val(node, &s);
        else
            plist_get_string_val(node, &s);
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
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        return Value(Date{Date::kReferenceDateOffset + sec + usec / 1e6});
    }
    case PLIST_ARRAY: {
        ValueArray a;
        uint32_t n = plist_array_get_size(node);
        a.reserve(n);
        for (uint32_t i = 0; i < n; ++i) a.push_back(fromNode(plist_array_get_item(node, i), depth + 1, tooDeep));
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
            d[key] = fromNode(val, depth + 1, tooDeep);
            std::free(key);
        }
        std::free(it);
        return Value(std::move(d));
    }
    default: return Value();
    }
}

plist_t toNode(const Value& v, std::string& err) {
    switch (v.type()) {
    case Value::Type::Bool: return plist_new_bool(*v.boolPtr() ? 1 : 0);
    case Value::Type::Integer: return plist_new_uint(static_cast<uint64_t>(*v.integerPtr()));
    case Value::Type::Real: return plist_new_real(*v.realPtr());
    case Value::Type::String: return plist_new_string(v.stringPtr()->c_str());
    case Value::Type::Data:
        return plist_new_data(reinterpret_cast<const char*>(v.dataPtr()->data()), v.dataPtr()->size());
    case Value::Type::Date: {
        double rel = v.datePtr()->secondsSinceReferenceDate();
        double sec = std::floor(rel);
        return plist_new_date(int32_t(sec), int32_t(std::lround((rel - sec) * 1e6)));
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
            plist_t n = toNode(item, err);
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
    plist_from_memory(reinterpret_cast<const char*>(bytes.data()), uint32_t(bytes.size()), &h.p);
    if (!h.p) return Error(kErrorDomain, 3840, "malformed property list");
    bool tooDeep = false;
    Value v = fromNode(h.p, 0, tooDeep);
    if (tooDeep) return Error(kErrorDomain, 3840, "property list nested too deeply");
    return v;
}

Result<Value> parse(const std::string& text) { return parse(Data(text.begin(), text.end())); }

Result<Value> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Error(kErrorDomain, 260, "cannot open " + path);
    Data bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parse(bytes);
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

bool isStorable(const Value& v) {
    switch (v.type()) {
    case Value::Type::Null:
    case Value::Type::Object: return false;
    case Value::Type::Array:
        for (const auto& item : *v.arrayPtr())
            if (!isStorable(item)) return false;
        return true;
    case Value::Type::Dictionary:
        for (const auto& [k, item] : *v.dictionaryPtr())
            if (!isStorable(item)) return false;
        return true;
    default: return true;
    }
}

} // namespace platform::plist
