#pragma once

#include "platform/core/Value.h"
#include "platform/graphics/Color.h"

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace platform {
class Image;
}

// A skin value: what a profile or a style dictionary holds (a property-list value such as a hex text or an
// image name, a colour, an image) and what resolving it gives back. The default value is nil.
class UQ_SkinValue {
public:
    UQ_SkinValue() = default;
    UQ_SkinValue(platform::Value value) {
        if (!value.isNull()) v_ = std::move(value);
    }
    UQ_SkinValue(const char* text) : v_(platform::Value(text)) {}
    UQ_SkinValue(std::string text) : v_(platform::Value(std::move(text))) {}
    UQ_SkinValue(platform::Color color) : v_(color) {}
    UQ_SkinValue(std::shared_ptr<platform::Image> image) {
        if (image) v_ = std::move(image);
    }

    bool isNil() const { return std::holds_alternative<std::monostate>(v_); }
    explicit operator bool() const { return !isNil(); }

    // Each null when the value is of another kind.
    const platform::Value* value() const { return std::get_if<platform::Value>(&v_); }
    const platform::Color* color() const { return std::get_if<platform::Color>(&v_); }
    // An image, also one held in a property-list value as an object.
    std::shared_ptr<platform::Image> image() const;
    const std::string* string() const { return value() ? value()->stringPtr() : nullptr; }

    bool operator==(const UQ_SkinValue& other) const { return v_ == other.v_; }

private:
    std::variant<std::monostate, platform::Value, platform::Color, std::shared_ptr<platform::Image>> v_;
};

// Values by style name ("DAY", "NIGHT"); names are matched without regard to case.
using UQ_SkinStyleDictionary = std::map<std::string, UQ_SkinValue>;
