#include "skin/SkinKeyPaths.h"

#include "platform/graphics/Image.h"
#include "platform/ui/BarItem.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Toolbar.h"

#include <functional>
#include <map>
#include <optional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

using namespace platform::ui;
using platform::Color;

// Applies a value to objects of one class (and its subclasses).
struct SkinKeyPaths::Setter {
    std::function<bool(const platform::Object&)> accepts;
    std::function<void(platform::Object&, const UQ_SkinValue&)> apply;
    // Whether the object already holds what the value would set, where the getter gives exactly what was set;
    // such a value is not set again (no animation, no redraw). Null: always set.
    std::function<bool(const platform::Object&, const UQ_SkinValue&)> holds;
    // For a colour: the same two steps taking the colour itself (null for other kinds, and holdsColor for none).
    void (*applyColor)(platform::Object&, const std::optional<Color>&) = nullptr;
    bool (*holdsColor)(const platform::Object&, const Color&) = nullptr;
};

namespace {

using Setter = SkinKeyPaths::Setter;

std::optional<Color> colorOf(const UQ_SkinValue& value) {
    if (auto color = value.color()) return *color;
    return std::nullopt;
}

// Whether a colour in force is the value's colour. No colour is never taken as held: a view that passes its
// colour on (a cell to its content view) may answer none for its own.
bool holdsColor(const std::optional<Color>& held, const UQ_SkinValue& value) {
    const Color* color = value.color();
    return color && held == *color;
}

// A setter that accepts objects of class T (and its subclasses) only.
template <class T>
Setter forClass(std::function<void(T&, const UQ_SkinValue&)> apply) {
    return {[](const platform::Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
            // Only called on an object the setter accepted: the class is known.
            [apply = std::move(apply)](platform::Object& object, const UQ_SkinValue& value) {
                apply(static_cast<T&>(object), value);
            },
            nullptr};
}

// The same, skipping a value the object already holds by the getter `held`.
template <class T>
Setter forClass(std::function<void(T&, const UQ_SkinValue&)> apply,
                std::function<bool(const T&, const UQ_SkinValue&)> held) {
    Setter setter = forClass<T>(std::move(apply));
    setter.holds = [held = std::move(held)](const platform::Object& object, const UQ_SkinValue& value) {
        return held(static_cast<const T&>(object), value);
    };
    return setter;
}

// A colour setter of class T: Set(object, colour or none), and Held(object), when given, the colour in force that
// a value equal to it is not set again.
template <class T, auto Set, auto Held = nullptr>
Setter colorSetter() {
    Setter setter = forClass<T>([](T& object, const UQ_SkinValue& value) { Set(object, colorOf(value)); });
    setter.applyColor = [](platform::Object& object, const std::optional<Color>& color) {
        Set(static_cast<T&>(object), color);
    };
    if constexpr (!std::is_same_v<decltype(Held), std::nullptr_t>) {
        setter.holds = [](const platform::Object& object, const UQ_SkinValue& value) {
            return holdsColor(Held(static_cast<const T&>(object)), value);
        };
        setter.holdsColor = [](const platform::Object& object, const Color& color) {
            return Held(static_cast<const T&>(object)) == color;
        };
    }
    return setter;
}

using OptionalColor = std::optional<Color>;

const std::map<std::string, std::vector<Setter>>& table() {
    static const std::map<std::string, std::vector<Setter>> kTable = {
        {"backgroundColor",
         {colorSetter<View, [](View& v, const OptionalColor& c) { v.setBackgroundColor(c); },
                      [](const View& v) { return v.backgroundColor(); }>(),
          colorSetter<Layer, [](Layer& l, const OptionalColor& c) { l.setBackgroundColor(c); },
                      [](const Layer& l) { return l.backgroundColor(); }>()}},
        {"tintColor", {colorSetter<View, [](View& v, const OptionalColor& c) { v.setTintColor(c); }>()}},
        {"textColor",
         {colorSetter<Label,
                      [](Label& l, const OptionalColor& c) { l.setTextColor(c.value_or(Color::blackColor())); }>(),
          colorSetter<TextField,
                      [](TextField& f, const OptionalColor& c) { f.setTextColor(c.value_or(Color::blackColor())); }>(),
          colorSetter<TextView,
                      [](TextView& t, const OptionalColor& c) { t.setTextColor(c.value_or(Color::blackColor())); }>()}},
        {"shadowColor",
         {colorSetter<Label, [](Label& l, const OptionalColor& c) { l.setShadowColor(c); }>(),
          colorSetter<Layer, [](Layer& l, const OptionalColor& c) { l.setShadowColor(c); }>()}},
        {"highlightedTextColor",
         {colorSetter<Label, [](Label& l, const OptionalColor& c) { l.setHighlightedTextColor(c); }>()}},
        {"borderColor",
         {colorSetter<Layer,
                      [](Layer& l, const OptionalColor& c) { l.setBorderColor(c.value_or(Color::blackColor())); },
                      [](const Layer& l) { return l.borderColor(); }>()}},
        {"image",
         {forClass<ImageView>([](ImageView& v, const UQ_SkinValue& x) { v.setImage(x.image()); }),
          forClass<BarItem>([](BarItem& i, const UQ_SkinValue& x) { i.setImage(x.image()); })}},
        {"highlightedImage",
         {forClass<ImageView>([](ImageView& v, const UQ_SkinValue& x) { v.setHighlightedImage(x.image()); })}},
        {"selectedImage",
         {forClass<TabBarItem>([](TabBarItem& i, const UQ_SkinValue& x) { i.setSelectedImage(x.image()); })}},
        {"barTintColor",
         {colorSetter<NavigationBar, [](NavigationBar& b, const OptionalColor& c) { b.setBarTintColor(c); }>(),
          colorSetter<SearchBar, [](SearchBar& b, const OptionalColor& c) { b.setBarTintColor(c); }>(),
          colorSetter<TabBar, [](TabBar& b, const OptionalColor& c) { b.setBarTintColor(c); }>(),
          colorSetter<Toolbar, [](Toolbar& b, const OptionalColor& c) { b.setBarTintColor(c); }>()}},
        {"shadowImage",
         {forClass<NavigationBar>([](NavigationBar& b, const UQ_SkinValue& x) { b.setShadowImage(x.image()); })}},
        {"backgroundImage",
         {forClass<TabBar>([](TabBar& b, const UQ_SkinValue& x) { b.setBackgroundImage(x.image()); })}},
        {"onTintColor", {colorSetter<Switch, [](Switch& s, const OptionalColor& c) { s.setOnTintColor(c); }>()}},
        {"thumbTintColor", {colorSetter<Switch, [](Switch& s, const OptionalColor& c) { s.setThumbTintColor(c); }>()}},
        {"separatorColor",
         {colorSetter<TableView, [](TableView& t, const OptionalColor& c) { t.setSeparatorColor(c); }>()}},
        // The placeholder label is the text field's own property here, reached under the key path screens use.
        {"_placeholderLabel.textColor",
         {colorSetter<TextField, [](TextField& f, const OptionalColor& c) { f.setPlaceholderColor(c); }>()}},
    };
    return kTable;
}

const Setter* searchSetter(const platform::Object& object, const std::string& keyPath) {
    auto it = table().find(keyPath);
    if (it == table().end()) return nullptr;
    for (const auto& setter : it->second)
        if (setter.accepts(object)) return &setter;
    return nullptr;
}

// A class's setter for a key path is searched for once, when it is first bound, and found again by the class and
// the key path at every switch, without the table look-up and casts. Main thread only.
const Setter* findSetter(const platform::Object& object, const std::string& keyPath) {
    thread_local std::unordered_map<const std::type_info*, std::vector<std::pair<std::string, const Setter*>>> known;
    auto& ofClass = known[&typeid(object)];
    for (const auto& [path, setter] : ofClass)
        if (path == keyPath) return setter;
    const Setter* setter = searchSetter(object, keyPath);
    ofClass.emplace_back(keyPath, setter);
    return setter;
}

} // namespace

bool SkinKeyPaths::knows(const platform::Object& object, const std::string& keyPath) {
    return findSetter(object, keyPath) != nullptr;
}

const Setter* SkinKeyPaths::setterFor(const platform::Object& object, const std::string& keyPath) {
    return findSetter(object, keyPath);
}

void SkinKeyPaths::set(platform::Object& object, const Setter& setter, const UQ_SkinValue& value) {
    if (!setter.holds || !setter.holds(object, value)) setter.apply(object, value);
}

bool SkinKeyPaths::setsColor(const Setter& setter) { return setter.applyColor != nullptr; }

void SkinKeyPaths::setColor(platform::Object& object, const Setter& setter, const std::optional<Color>& color) {
    if (!color || !setter.holdsColor || !setter.holdsColor(object, *color)) setter.applyColor(object, color);
}

bool SkinKeyPaths::set(platform::Object& object, const std::string& keyPath, const UQ_SkinValue& value) {
    const Setter* setter = findSetter(object, keyPath);
    if (!setter) return false;
    set(object, *setter, value);
    return true;
}
