#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace platform {

class Value;

// An error as the platform reports it: a domain, a numeric code, a readable message and extra details.
struct Error {
    std::string domain;
    int64_t code = 0;
    std::string message;
    std::shared_ptr<Value> userInfo; // optional details (e.g. the failing URL); may be null

    Error() = default;
    Error(std::string d, int64_t c, std::string m) : domain(std::move(d)), code(c), message(std::move(m)) {}
};

// A value or an error; errors are values, never exceptions across module boundaries.
template <class T>
class Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() { return *value_; }
    const T& value() const { return *value_; }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    const Error& error() const { return *error_; }
    T valueOr(T fallback) const { return value_ ? *value_ : std::move(fallback); }

private:
    std::optional<T> value_;
    std::optional<Error> error_;
};

// Success or an error, for operations without a result value.
class Status {
public:
    Status() = default;
    Status(Error error) : error_(std::move(error)) {}
    static Status success() { return {}; }
    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const Error& error() const { return *error_; }

private:
    std::optional<Error> error_;
};

} // namespace platform
