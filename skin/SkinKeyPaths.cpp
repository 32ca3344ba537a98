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

const std::map<std::string, std::vector<Setter>>& table() {
    static const std::map<std::string, std::vector<Setter>> kTable = {
        {"backgroundColor",
         {forClass<View>([](View& v, const UQ_SkinValue& x) { v.setBackgroundColor(colorOf(x)); },
                         [](const View& v, const UQ_SkinValue& x) { return holdsColor(v.backgroundColor(), x); }),
          forClass<Layer>([](Layer& l, const UQ_SkinValue& x) { l.setBackgroundColor(colorOf(x)); },
                          [](const Layer& l, const UQ_SkinValue& x) { return holdsColor(l.backgroundColor(), x); })}},
        {"tintColor", {forClass<View>([](View& v, const UQ_SkinValue& x) { v.setTintColor(colorOf(x)); })}},
        {"textColor",
         {forClass<Label>(
              [](Label& l, const UQ_SkinValue& x) { l.setTextColor(colorOf(x).value_or(Color::blackColor())); }),
          forClass<TextField>(
              [](TextField& f, const UQ_SkinValue& x) { f.setTextColor(colorOf(x).value_or(Color::blackColor())); }),
          forClass<TextView>(
              [](TextView& t, const UQ_SkinValue& x) { t.setTextColor(colorOf(x).value_or(Color::blackColor())); })}},
        {"shadowColor",
         {forClass<Label>([](Label& l, const UQ_SkinValue& x) { l.setShadowColor(colorOf(x)); }),
          forClass<Layer>([](Layer& l, const UQ_SkinValue& x) { l.setShadowColor(colorOf(x)); })}},
        {"highlightedTextColor",
         {forClass<Label>([](Label& l, const UQ_SkinValue& x) { l.setHighlightedTextColor(colorOf(x)); })}},
        {"borderColor",
         {forClass<Layer>(
             [](Layer& l, const UQ_SkinValue& x) { l.setBorderColor(colorOf(x).value_or(Color::blackColor())); },
             [](const Layer& l, const UQ_SkinValue& x) { return holdsColor(l.borderColor(), x); })}},
        {"image",
         {forClass<ImageView>([](ImageView& v, const UQ_SkinValue& x) { v.setImage(x.image()); }),
          forClass<BarItem>([](BarItem& i, const UQ_SkinValue& x) { i.setImage(x.image()); })}},
        {"highlightedImage",
         {forClass<ImageView>([](ImageView& v, const UQ_SkinValue& x) { v.setHighlightedImage(x.image()); })}},
        {"selectedImage",
         {forClass<TabBarItem>([](TabBarItem& i, const UQ_SkinValue& x) { i.setSelectedImage(x.image()); })}},
        {"barTintColor",
         {forClass<NavigationBar>([](NavigationBar& b, const UQ_SkinValue& x) { b.setBarTintColor(colorOf(x)); }),
          forClass<SearchBar>([](SearchBar& b, const UQ_SkinValue& x) { b.setBarTintColor(colorOf(x)); }),
          forClass<TabBar>([](TabBar& b, const UQ_SkinValue& x) { b.setBarTintColor(colorOf(x)); }),
          forClass<Toolbar>([](Toolbar& b, const UQ_SkinValue& x) { b.setBarTintColor(colorOf(x)); })}},
        {"shadowImage",
         {forClass<NavigationBar>([](NavigationBar& b, const UQ_SkinValue& x) { b.setShadowImage(x.image()); })}},
        {"backgroundImage",
         {forClass<TabBar>([](TabBar& b, const UQ_SkinValue& x) { b.setBackgroundImage(x.image()); })}},
        {"onTintColor", {forClass<Switch>([](Switch& s, const UQ_SkinValue& x) { s.setOnTintColor(colorOf(x)); })}},
        {"thumbTintColor",
         {forClass<Switch>([](Switch& s, const UQ_SkinValue& x) { s.setThumbTintColor(colorOf(x)); })}},
        {"separatorColor",
         {forClass<TableView>([](TableView& t, const UQ_SkinValue& x) { t.setSeparatorColor(colorOf(x)); })}},
        // The placeholder label is the text field's own property here, reached under the key path screens use.
        {"_placeholderLabel.textColor",
         {forClass<TextField>([](TextField& f, const UQ_SkinValue& x) { f.setPlaceholderColor(colorOf(x)); })}},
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

bool SkinKeyPaths::set(platform::Object& object, const std::string& keyPath, const UQ_SkinValue& value) {
    const Setter* setter = findSetter(object, keyPath);
    if (!setter) return false;
    set(object, *setter, value);
    return true;
}
