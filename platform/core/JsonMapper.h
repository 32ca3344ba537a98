#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The JSON-to-model mapper: each model class lists its properties once in a field table (the JSON key or key
// path such as "op_info.rows", and the kind), and the mapper reads a model from JSON and writes it back with it.
// Reading: absent keys leave a property unset, a number for a text property becomes its decimal text, and
// anything that is not a JSON object (text and bytes are parsed first) gives no model. Writing leaves unset
// texts, objects, empty arrays and null plain values out; flags and integers are always written.
//
// A model class provides `static const platform::json::Fields<Model>& fields();` and `Model::create()`.
namespace platform::json {

namespace mapping {
// The value at a dotted key path; null when any step is missing.
const Value* valueAtPath(const Value& dictionary, const std::string& path);
// Sets the value at a dotted key path, making the dictionaries on the way.
void setValueAtPath(Value& dictionary, const std::string& path, Value value);
// A dictionary from a dictionary, JSON text or JSON bytes; nothing for anything else.
std::optional<Value> objectOf(const Value& input);
std::optional<std::string> textOf(const Value& value);
bool flagOf(const Value& value);
std::optional<int64_t> integerOf(const Value& value);
} // namespace mapping

template <class Model>
class Fields {
public:
    struct Field {
        std::string path;
        std::function<void(Model&, const Value&)> read;
        std::function<std::optional<Value>(const Model&)> write;
    };

    Fields& text(std::string path, std::optional<std::string> Model::*member) {
        return add(
            std::move(path),
            [member](Model& m, const Value& v) {
                if (auto t = mapping::textOf(v)) m.*member = std::move(*t);
            },
            [member](const Model& m) -> std::optional<Value> {
                if (!(m.*member)) return std::nullopt;
                return Value(*(m.*member));
            });
    }
    // A text property whose setter has behaviour: the setter runs for a present key only.
    Fields& text(std::string path, void (Model::*setter)(const std::string&),
                 const std::optional<std::string>& (Model::*getter)() const) {
        return add(
            std::move(path),
            [setter](Model& m, const Value& v) {
                if (auto t = mapping::textOf(v)) (m.*setter)(*t);
            },
            [getter](const Model& m) -> std::optional<Value> {
                const auto& t = (m.*getter)();
                if (!t) return std::nullopt;
                return Value(*t);
            });
    }
    Fields& flag(std::string path, bool Model::*member) {
        return add(
            std::move(path), [member](Model& m, const Value& v) { m.*member = mapping::flagOf(v); },
            [member](const Model& m) -> std::optional<Value> { return Value(m.*member); });
    }
    template <class Integer>
    Fields& integer(std::string path, Integer Model::*member) {
        return add(
            std::move(path),
            [member](Model& m, const Value& v) {
                if (auto i = mapping::integerOf(v)) m.*member = static_cast<Integer>(*i);
            },
            [member](const Model& m) -> std::optional<Value> { return Value(m.*member); });
    }
    template <class Element>
    Fields& object(std::string path, std::shared_ptr<Element> Model::*member);
    template <class Element>
    Fields& array(std::string path, std::vector<std::shared_ptr<Element>> Model::*member);
    // Any JSON value, kept as it came.
    Fields& plain(std::string path, Value Model::*member) {
        return add(
            std::move(path), [member](Model& m, const Value& v) { m.*member = v; },
            [member](const Model& m) -> std::optional<Value> {
                if ((m.*member).isNull()) return std::nullopt;
                return m.*member;
            });
    }

    const std::vector<Field>& all() const { return fields_; }

private:
    Fields& add(std::string path, std::function<void(Model&, const Value&)> read,
                std::function<std::optional<Value>(const Model&)> write) {
        fields_.push_back({std::move(path), std::move(read), std::move(write)});
        return *this;
    }
    std::vector<Field> fields_;
};

// Fills an existing model from a dictionary (other values are ignored).
template <class Model>
void fill(Model& model, const Value& dictionary) {
    if (!dictionary.isDictionary()) return;
    for (const auto& field : Model::fields().all()) {
        if (const Value* v = mapping::valueAtPath(dictionary, field.path)) field.read(model, *v);
    }
}

// A new model from a dictionary, JSON text or JSON bytes; nothing for anything that is not a JSON object.
template <class Model>
std::shared_ptr<Model> toModel(const Value& input) {
    auto object = mapping::objectOf(input);
    if (!object) return nullptr;
    auto model = Model::create();
    fill(*model, *object);
    return model;
}

// The model as a dictionary, leaving unset properties out.
template <class Model>
Value toDictionary(const Model& model) {
    Value out = Value::dictionary();
    for (const auto& field : Model::fields().all()) {
        if (auto v = field.write(model)) mapping::setValueAtPath(out, field.path, std::move(*v));
    }
    return out;
}

template <class Model>
template <class Element>
Fields<Model>& Fields<Model>::object(std::string path, std::shared_ptr<Element> Model::*member) {
    return add(
        std::move(path),
        [member](Model& m, const Value& v) {
            if (v.isDictionary()) m.*member = toModel<Element>(v);
        },
        [member](const Model& m) -> std::optional<Value> {
            if (!(m.*member)) return std::nullopt;
            return toDictionary(*(m.*member));
        });
}

template <class Model>
template <class Element>
Fields<Model>& Fields<Model>::array(std::string path, std::vector<std::shared_ptr<Element>> Model::*member) {
    return add(
        std::move(path),
        [member](Model& m, const Value& v) {
            const ValueArray* items = v.arrayPtr();
            if (!items) return;
            std::vector<std::shared_ptr<Element>> out;
            out.reserve(items->size());
            for (const Value& item : *items) {
                if (item.isDictionary()) out.push_back(toModel<Element>(item));
            }
            m.*member = std::move(out);
        },
        [member](const Model& m) -> std::optional<Value> {
            if ((m.*member).empty()) return std::nullopt;
            ValueArray out;
            out.reserve((m.*member).size());
            for (const auto& element : m.*member) {
                if (element) out.push_back(toDictionary(*element));
            }
            return Value(std::move(out));
        });
}

} // namespace platform::json
