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
#include <vector>

using namespace platform::ui;
using platform::Color;

namespace {

// Applies a value to objects of one class (and its subclasses).
struct Setter {
    std::function<bool(const platform::Object&)> accepts;
    std::function<void(platform::Object&, const UQ_SkinValue&)> apply;
};

std::optional<Color> colorOf(const UQ_SkinValue& value) {
    if (auto color = value.color()) return *color;
    return std::nullopt;
}

// A setter that accepts objects of class T (and its subclasses) only.
template <class T>
Setter forClass(std::function<void(T&, const UQ_SkinValue&)> apply) {
    return {[](const platform::Object& object) { return dynamic_cast<const T*>(&object) != nullptr; },
            // Only called on an object the setter accepted: the class is known.
            [apply = std::move(apply)](platform::Object& object, const UQ_SkinValue& value) {
                apply(static_cast<T&>(object), value);
            }};
}

const std::map<std::string, std::vector<Setter>>& table() {
    static const std::map<std::string, std::vector<Setter>> kTable = {
        {"backgroundColor",
         {forClass<View>([](View& v, const UQ_SkinValue& x) { v.setBackgroundColor(colorOf(x)); }),
          forClass<Layer>([](Layer& l, const UQ_SkinValue& x) { l.setBackgroundColor(colorOf(x)); })}},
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
        {"borderColor", {forClass<Layer>([](Layer& l, const UQ_SkinValue& x) {
             l.setBorderColor(colorOf(x).value_or(Color::blackColor()));
         })}},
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

const Setter* setterFor(const platform::Object& object, const std::string& keyPath) {
    auto it = table().find(keyPath);
    if (it == table().end()) return nullptr;
    for (const auto& setter : it->second)
        if (setter.accepts(object)) return &setter;
    return nullptr;
}

} // namespace

bool SkinKeyPaths::knows(const platform::Object& object, const std::string& keyPath) {
    return setterFor(object, keyPath) != nullptr;
}

bool SkinKeyPaths::set(platform::Object& object, const std::string& keyPath, const UQ_SkinValue& value) {
    const Setter* setter = setterFor(object, keyPath);
    if (!setter) return false;
    setter->apply(object, value);
    return true;
}
