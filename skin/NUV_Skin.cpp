/*
 * Looks up values by key in the table of the skin type now set. A lookup builds the table name
 * from the type, takes the table from the launch's cache or reads its property list, then converts
 * the stored value to a text, a colour or a size. The type and the cache share one launch-scoped
 * state, so setting the type is enough to turn later lookups to another table, while tables
 * already read stay cached.
 */
#include "skin/NUV_Skin.h"

#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/PropertyList.h"
#include "platform/core/Text.h"
#include "widgets/DesignScale.h"

#include <cmath>
#include <map>

namespace text = platform::text;
using platform::Value;
using platform::ValueDictionary;

namespace {

// The launch's skin type and the tables read so far, by table name.
struct SkinState {
    int64_t type = 0;
    std::map<std::string, ValueDictionary> tables;
};

SkinState& state() { return *platform::LaunchScope::shared<SkinState>(); }

std::string tableName() { return text::format("Skin_%ld", state().type); }

// A number is written out as text, so an entry typed as a number in the list still serves; a null
// pointer or another kind of value gives nothing.
std::optional<std::string> textOf(const Value* value) {
    if (!value) return std::nullopt;
    if (auto s = value->stringPtr()) return *s;
    if (value->isNumber()) return value->numberDescription();
    return std::nullopt;
}

} // namespace

void NUV_Skin::setSkinType(int64_t type) { state().type = type; }

int64_t NUV_Skin::skinType() { return state().type; }

std::optional<ValueDictionary> NUV_Skin::getSkinDic() {
    auto path = platform::Bundle::main()->pathForResource(tableName(), "plist");
    if (!path) return std::nullopt;
    auto table = platform::plist::readFile(*path);
    if (!table.ok() || !table->isDictionary()) return std::nullopt;
    return std::move(*table->dictionaryPtr());
}

const ValueDictionary* NUV_Skin::skinDic() {
    auto& cache = state().tables;
    const std::string name = tableName();
    if (auto it = cache.find(name); it != cache.end()) return &it->second;
    // A missing table is not remembered: the next lookup looks for the file again.
    auto table = getSkinDic();
    if (!table) return nullptr;
    // Map nodes do not move when others are added, so pointers to a table or its values stay valid
    // after a switch of type.
    return &cache.emplace(name, std::move(*table)).first->second;
}

const Value* NUV_Skin::valueForKey(const std::string& key) {
    auto table = skinDic();
    if (!table) return nullptr;
    auto it = table->find(key);
    return it == table->end() ? nullptr : &it->second;
}

std::optional<platform::Color> NUV_Skin::color(const std::string& key) {
    auto value = textOf(valueForKey(key));
    if (!value) return std::nullopt;
    return NUV_HexToUIColor::nuv_colorWithHexString(*value);
}

std::optional<std::string> NUV_Skin::FontName(const std::string& key) { return textOf(valueForKey(key)); }

double NUV_Skin::FontSize(const std::string& key) {
    auto stored = valueForKey(key);
    if (!stored) return 0;
    const float value = stored->isString() ? text::floatValue(*stored->stringPtr()) : float(stored->asReal());
    // Whole points in portrait only.
    const double size = value * design_scale::widthFactor();
    // With a factor of 1.104, a stored 15 becomes 16.56: 16 when the width is below the height,
    // 16.56 otherwise.
    return design_scale::screenWidth() < design_scale::screenHeight() ? std::trunc(size) : size;
}

std::optional<std::string> NUV_Skin::getColorString(const std::string& key) { return textOf(valueForKey(key)); }

std::optional<std::string> NUV_Skin::ImageName(const std::string& key) { return textOf(valueForKey(key)); }
