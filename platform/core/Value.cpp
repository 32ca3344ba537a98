#include "platform/core/Value.h"

#include "platform/core/Object.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace platform {

const Value& Value::null() {
    static const Value n;
    return n;
}

const ValueArray* Value::arrayPtr() const {
    auto* b = std::get_if<detail::Box<ValueArray>>(&v_);
    return b ? &b->get() : nullptr;
}
ValueArray* Value::arrayPtr() {
    auto* b = std::get_if<detail::Box<ValueArray>>(&v_);
    return b ? &b->get() : nullptr;
}
const ValueDictionary* Value::dictionaryPtr() const {
    auto* b = std::get_if<detail::Box<ValueDictionary>>(&v_);
    return b ? &b->get() : nullptr;
}
ValueDictionary* Value::dictionaryPtr() {
    auto* b = std::get_if<detail::Box<ValueDictionary>>(&v_);
    return b ? &b->get() : nullptr;
}
std::shared_ptr<Object> Value::object() const {
    auto* o = std::get_if<std::shared_ptr<Object>>(&v_);
    return o ? *o : nullptr;
}

std::optional<double> Value::number() const {
    if (auto* b = boolPtr()) return *b ? 1.0 : 0.0;
    if (auto* i = integerPtr()) return double(*i);
    if (auto* d = realPtr()) return *d;
    return std::nullopt;
}

bool Value::asBool(bool fallback) const {
    if (auto* b = boolPtr()) return *b;
    if (auto* i = integerPtr()) return *i != 0;
    if (auto* d = realPtr()) return *d != 0;
    return fallback;
}

int64_t Value::asInteger(int64_t fallback) const {
    if (auto* b = boolPtr()) return *b ? 1 : 0;
    if (auto* i = integerPtr()) return *i;
    if (auto* d = realPtr()) {
        if (std::isnan(*d)) return 0;
        if (*d >= 9.2233720368547758e18) return INT64_MAX;
        if (*d <= -9.2233720368547758e18) return INT64_MIN;
        return int64_t(*d);
    }
    return fallback;
}

double Value::asReal(double fallback) const {
    auto n = number();
    return n ? *n : fallback;
}

std::string Value::asString(const std::string& fallback) const {
    if (auto* s = stringPtr()) return *s;
    return fallback;
}

size_t Value::size() const {
    if (auto* a = arrayPtr()) return a->size();
    if (auto* d = dictionaryPtr()) return d->size();
    return 0;
}

const Value& Value::operator[](size_t index) const {
    if (auto* a = arrayPtr(); a && index < a->size()) return (*a)[index];
    return null();
}

const Value& Value::operator[](const std::string& key) const {
    if (auto* v = find(key)) return *v;
    return null();
}

const Value* Value::find(const std::string& key) const {
    if (auto* d = dictionaryPtr()) {
        auto it = d->find(key);
        if (it != d->end()) return &it->second;
    }
    return nullptr;
}

Value& Value::at(const std::string& key) {
    if (isNull()) v_ = detail::Box<ValueDictionary>();
    auto* d = dictionaryPtr();
    if (!d) {
        static thread_local Value scratch;
        scratch = Value();
        return scratch;
    }
    return (*d)[key];
}

void Value::set(const std::string& key, Value value) {
    if (isNull()) v_ = detail::Box<ValueDictionary>();
    if (auto* d = dictionaryPtr()) (*d)[key] = std::move(value);
}

void Value::erase(const std::string& key) {
    if (auto* d = dictionaryPtr()) d->erase(key);
}

void Value::push(Value value) {
    if (isNull()) v_ = detail::Box<ValueArray>();
    if (auto* a = arrayPtr()) a->push_back(std::move(value));
}

std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    if (auto* d = dictionaryPtr())
        for (auto& [k, v] : *d) out.push_back(k);
    return out;
}

bool Value::operator==(const Value& other) const {
    if (isNumber() && other.isNumber()) {
        if (isReal() || other.isReal()) return asReal() == other.asReal();
        return asInteger() == other.asInteger();
    }
    if (type() != other.type()) return false;
    switch (type()) {
    case Type::Null: return true;
    case Type::String: return *stringPtr() == *other.stringPtr();
    case Type::Data: return *dataPtr() == *other.dataPtr();
    case Type::Date: return *datePtr() == *other.datePtr();
    case Type::Array: return *arrayPtr() == *other.arrayPtr();
    case Type::Dictionary: return *dictionaryPtr() == *other.dictionaryPtr();
    case Type::Object: return object() == other.object();
    default: return false;
    }
}

namespace {

std::string shortestDouble(double d) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    if (d == std::floor(d) && std::fabs(d) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", d);
        return buf;
    }
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

bool needsQuotes(const std::string& s) {
    if (s.empty()) return true;
    for (unsigned char c : s) {
        if (!(std::isalnum(c) || c == '_' || c == '.' || c == '/' || c == '$')) return true;
    }
    return false;
}

std::string quoted(const std::string& s) {
    if (!needsQuotes(s)) return s;
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out + "\"";
}

void describe(const Value& v, int depth, bool nested, std::string& out) {
    std::string indent(size_t(depth) * 4, ' ');
    switch (v.type()) {
    case Value::Type::Null: out += "<null>"; break;
    case Value::Type::Bool:
    case Value::Type::Integer:
    case Value::Type::Real: out += v.numberDescription(); break;
    case Value::Type::String: out += nested ? quoted(*v.stringPtr()) : *v.stringPtr(); break;
    case Value::Type::Data: {
        static const char* hex = "0123456789abcdef";
        out += "<";
        const Data& d = *v.dataPtr();
        for (size_t i = 0; i < d.size(); ++i) {
            if (i && i % 4 == 0) out += ' ';
            out += hex[d[i] >> 4];
            out += hex[d[i] & 15];
        }
        out += ">";
        break;
    }
    case Value::Type::Date: {
        char buf[64];
        time_t t = time_t(std::floor(v.datePtr()->secondsSince1970));
        struct tm tm {};
        gmtime_r(&t, &tm);
        std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S +0000", &tm);
        out += buf;
        break;
    }
    case Value::Type::Array: {
        out += "(\n";
        const auto& a = *v.arrayPtr();
        for (size_t i = 0; i < a.size(); ++i) {
            out += indent + "    ";
            describe(a[i], depth + 1, true, out);
            out += i + 1 < a.size() ? ",\n" : "\n";
        }
        out += indent + ")";
        break;
    }
    case Value::Type::Dictionary: {
        out += "{\n";
        for (auto& [k, item] : *v.dictionaryPtr()) {
            out += indent + "    " + quoted(k) + " = ";
            describe(item, depth + 1, true, out);
            out += ";\n";
        }
        out += indent + "}";
        break;
    }
    case Value::Type::Object: {
        auto o = v.object();
        char buf[64];
        std::snprintf(buf, sizeof buf, ": %p>", static_cast<void*>(o.get()));
        out += "<" + (o ? o->className() : std::string("nil")) + buf;
        break;
    }
    }
}

} // namespace

std::string Value::numberDescription() const {
    if (auto* b = boolPtr()) return *b ? "1" : "0";
    if (auto* i = integerPtr()) return std::to_string(*i);
    if (auto* d = realPtr()) return shortestDouble(*d);
    return "";
}

std::string Value::description() const {
    std::string out;
    describe(*this, 0, false, out);
    return out;
}

} // namespace platform
