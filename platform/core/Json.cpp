/*
 * Converts JSON text to a Value and back. Parsing feeds the library's events to ValueBuilder,
 * which places each value directly in the tree under root. Writing takes two steps: toJson copies
 * the Value into a library document, refusing what JSON cannot hold, and dump turns that into
 * text. Library exceptions are caught on both ways and returned as errors in kErrorDomain.
 */
#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace platform::json {

namespace {

// Builds the Value directly from parser events, without an intermediate document.
class ValueBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    // Counts open objects and arrays: the 512th still opens, the 513th is refused.
    static constexpr size_t kMaxDepth = 512;
    Value root;
    std::string errorText;

    bool null() override { return add(Value()); }
    bool boolean(bool b) override { return add(Value(b)); }
    bool number_integer(number_integer_t i) override { return add(Value(int64_t(i))); }
    bool number_unsigned(number_unsigned_t u) override {
        // 9223372036854775807 still fits and stays an integer; 9223372036854775808 becomes a real,
        // which may round.
        if (u <= uint64_t(INT64_MAX)) return add(Value(int64_t(u)));
        return add(Value(double(u)));
    }
    bool number_float(number_float_t f, const string_t&) override { return add(Value(double(f))); }
    bool string(string_t& s) override { return add(Value(std::move(s))); }
    bool binary(binary_t&) override { return false; }
    bool start_object(std::size_t) override {
        // Checked before anything is added; returning false makes the parser stop.
        if (!enter()) return false;
        Value* v = add2(Value(ValueDictionary{}));
        stack_.push_back(v);
        return v != nullptr;
    }
    bool key(string_t& k) override {
        // Held until the value arrives. A nested object may overwrite it, because add2 has by then
        // made the outer slot: in {"a":{"b":1}}, "a" is in place before "b" is read.
        key_ = std::move(k);
        return true;
    }
    bool end_object() override {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (!enter()) return false;
        Value* v = add2(Value(ValueArray{}));
        stack_.push_back(v);
        return v != nullptr;
    }
    bool end_array() override {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        errorText = ex.what();
        return false;
    }

private:
    // Values nest by recursion (copying and destroying them), so outside text may not nest without end.
    bool enter() {
        if (stack_.size() < kMaxDepth) return true;
        errorText = "JSON nested too deeply";
        return false;
    }
    bool add(Value v) { return add2(std::move(v)) != nullptr; }
    // Puts v into the innermost open container and returns its address there. The pointers in
    // stack_ stay valid because only the innermost container grows: in [[1],[2]] the outer array
    // gets its second element, which may move the first, only after the first was popped.
    Value* add2(Value v) {
        // No open container means this is the top-level value, which may be a bare number or
        // string.
        if (stack_.empty()) {
            root = std::move(v);
            return &root;
        }
        Value* top = stack_.back();
        if (auto* a = top->arrayPtr()) {
            a->push_back(std::move(v));
            return &a->back();
        }
        if (auto* d = top->dictionaryPtr()) {
            // Later duplicates replace earlier ones, as the phone system's parser does.
            auto& slot = (*d)[key_];
            slot = std::move(v);
            return &slot;
        }
        return nullptr;
    }
    std::vector<Value*> stack_;
    std::string key_;
};

// On false, err holds the reason and out may be partly filled, so callers must discard it.
bool toJson(const Value& v, nlohmann::json& out, std::string& err) {
    switch (v.type()) {
    case Value::Type::Null: out = nullptr; return true;
    case Value::Type::Bool: out = *v.boolPtr(); return true;
    case Value::Type::Integer: out = *v.integerPtr(); return true;
    case Value::Type::Real:
        // JSON has no notation for NaN or infinity, and the library would quietly write null for
        // them.
        if (!std::isfinite(*v.realPtr())) {
            err = "invalid number in JSON write";
            return false;
        }
        out = *v.realPtr();
        return true;
    case Value::Type::String: out = *v.stringPtr(); return true;
    case Value::Type::Array: {
        out = nlohmann::json::array();
        for (auto& item : *v.arrayPtr()) {
            nlohmann::json j;
            if (!toJson(item, j, err)) return false;
            out.push_back(std::move(j));
        }
        return true;
    }
    case Value::Type::Dictionary: {
        out = nlohmann::json::object();
        for (auto& [k, item] : *v.dictionaryPtr()) {
            nlohmann::json j;
            if (!toJson(item, j, err)) return false;
            out[k] = std::move(j);
        }
        return true;
    }
    default: err = "value of this type cannot be written as JSON"; return false;
    }
}

} // namespace

Result<Value> parse(std::string_view text) {
    ValueBuilder builder;
    bool ok = false;
    try {
        // The last argument demands that the whole input is used, so "1 2" is an error and not 1.
        ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true);
    } catch (const std::exception& e) {
        builder.errorText = e.what();
        ok = false;
    }
    if (!ok) return Error(kErrorDomain, 3840, builder.errorText.empty() ? "invalid JSON" : builder.errorText);
    return std::move(builder.root);
}

Result<Value> parseData(const Data& bytes) {
    return parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Result<std::string> write(const Value& value, bool pretty) {
    nlohmann::json j;
    std::string err;
    if (!toJson(value, j, err)) return Error(kErrorDomain, 3851, err);
    try {
        // An indent of -1 gives one compact line. The false leaves non-ASCII characters as UTF-8
        // instead of escaping them, and strict makes dump throw on invalid UTF-8, which is caught
        // below.
        return j.dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::strict);
    } catch (const std::exception& e) {
        return Error(kErrorDomain, 3851, e.what());
    }
}

} // namespace platform::json
