#pragma once

#include "platform/core/Date.h"

#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

class Object;
class Value;

using Data = std::vector<uint8_t>;
using ValueArray = std::vector<Value>;
using ValueDictionary = std::map<std::string, Value>;

namespace detail {
// Owns a heap value and copies it deeply, so Value can hold its own containers.
template <class T>
class Box {
public:
    Box() : p_(std::make_unique<T>()) {}
    Box(T v) : p_(std::make_unique<T>(std::move(v))) {}
    Box(const Box& o) : p_(std::make_unique<T>(*o.p_)) {}
    Box(Box&&) noexcept = default;
    Box& operator=(const Box& o) {
        if (this != &o) p_ = std::make_unique<T>(*o.p_);
        return *this;
    }
    Box& operator=(Box&&) noexcept = default;
    T& get() { return *p_; }
    const T& get() const { return *p_; }

private:
    std::unique_ptr<T> p_;
};
} // namespace detail

// The one loosely typed value: JSON replies, property lists, router payloads and "any object" arguments.
// Numbers keep their kind (bool, integer, real). Null is the null marker (a present "no value").
class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Data, Date, Array, Dictionary, Object };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(int64_t(i)) {}
    Value(unsigned int i) : v_(int64_t(i)) {}
    Value(long i) : v_(int64_t(i)) {}
    Value(long long i) : v_(int64_t(i)) {}
    Value(unsigned long i) : v_(int64_t(i)) {}
    Value(unsigned long long i) : v_(int64_t(i)) {}
    Value(double d) : v_(d) {}
    Value(float f) : v_(double(f)) {}
    Value(const char* s) : v_(std::string(s ? s : "")) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}
    Value(Data d) : v_(std::move(d)) {}
    Value(Date d) : v_(d) {}
    Value(ValueArray a) : v_(detail::Box<ValueArray>(std::move(a))) {}
    Value(ValueDictionary d) : v_(detail::Box<ValueDictionary>(std::move(d))) {}
    Value(std::shared_ptr<Object> o) : v_(std::move(o)) {}

    static Value array(std::initializer_list<Value> items = {}) { return Value(ValueArray(items)); }
    static Value dictionary(std::initializer_list<std::pair<const std::string, Value>> items = {}) {
        return Value(ValueDictionary(items));
    }

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isData() const { return type() == Type::Data; }
    bool isDate() const { return type() == Type::Date; }
    bool isArray() const { return type() == Type::Array; }
    bool isDictionary() const { return type() == Type::Dictionary; }
    bool isObject() const { return type() == Type::Object; }

    // Typed views: null when the value is of another type.
    const bool* boolPtr() const { return std::get_if<bool>(&v_); }
    const int64_t* integerPtr() const { return std::get_if<int64_t>(&v_); }
    const double* realPtr() const { return std::get_if<double>(&v_); }
    const std::string* stringPtr() const { return std::get_if<std::string>(&v_); }
    const Data* dataPtr() const { return std::get_if<Data>(&v_); }
    const Date* datePtr() const { return std::get_if<Date>(&v_); }
    const ValueArray* arrayPtr() const;
    ValueArray* arrayPtr();
    const ValueDictionary* dictionaryPtr() const;
    ValueDictionary* dictionaryPtr();
    std::shared_ptr<Object> object() const;

    // Plain readers with a fallback for other types; numbers convert among themselves (bool as 1/0).
    bool asBool(bool fallback = false) const;
    int64_t asInteger(int64_t fallback = 0) const;
    double asReal(double fallback = 0) const;
    std::string asString(const std::string& fallback = "") const; // the string itself only
    std::optional<double> number() const;                         // any numeric kind

    // Arrays and dictionaries. Lookups on other types or missing entries give the shared null value.
    size_t size() const; // element count of an array or dictionary, 0 otherwise
    bool empty() const { return size() == 0; }
    const Value& operator[](size_t index) const;
    const Value& operator[](const std::string& key) const;
    const Value& operator[](const char* key) const { return (*this)[std::string(key)]; }
    const Value* find(const std::string& key) const; // null when missing
    bool contains(const std::string& key) const { return find(key) != nullptr; }
    Value& at(const std::string& key);             // makes a null value into a dictionary; inserts null
    void set(const std::string& key, Value value); // makes a null value into a dictionary
    void erase(const std::string& key);            // a missing key is ignored
    void push(Value value);                        // makes a null value into an array
    std::vector<std::string> keys() const;

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

    // The phone system's description text (what "%@" prints).
    std::string description() const;
    // Text form of a number as the phone system prints it: whole numbers without a fraction, bools as 1/0.
    std::string numberDescription() const;

    static const Value& null();

private:
    std::variant<std::monostate, bool, int64_t, double, std::string, Data, Date, detail::Box<ValueArray>,
                 detail::Box<ValueDictionary>, std::shared_ptr<Object>>
        v_;
};

} // namespace platform
