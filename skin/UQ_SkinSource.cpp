/*
 * Keeps one profile's sections and turns their raw colours into colours on demand. The text-key
 * lookup caches its answers per source, and the numbered lookup puts a vector in front of that
 * cache. The numbers come from one table that all sources share, so a number must come from
 * colorKeyNumber before it is looked up.
 */
#include "skin/UQ_SkinSource.h"

#include "skin/UQ_SkinCollectorResolver.h"
#include "skin/UQ_SkinValue.h"

namespace {
// The colour keys numbered so far, in the order they were first bound. Main thread only.
struct ColorKeyNumbers {
    std::unordered_map<std::string, uint32_t> numbers;
    std::vector<const std::string*> keys;
};
ColorKeyNumbers& colorKeyNumbers() {
    static auto* numbers = new ColorKeyNumbers;
    return *numbers;
}
} // namespace

void UQ_SkinSource::initWithJsonData(const platform::Value& data) {
    if (!data.isDictionary()) return;
    if (auto v = data.find("name")) name = *v;
    if (auto v = data.find("verson")) verson = *v;
    if (auto v = data.find("statusBarStyle")) statusBarStyle = *v;
    if (auto v = data.find("imageBasePath"); v && v->isString()) imageBasePath = *v->stringPtr();
    // A section that is not a dictionary could not be looked up; it is left empty.
    if (auto v = data.find("image"); v && v->isDictionary()) image = *v->dictionaryPtr();
    if (auto v = data.find("color"); v && v->isDictionary()) color = *v->dictionaryPtr();
    if (auto v = data.find("other"); v && v->isDictionary()) other = *v->dictionaryPtr();
}

std::optional<platform::Color> UQ_SkinSource::resolvedColor(const std::string& key) const {
    if (auto known = resolvedColors_.find(key); known != resolvedColors_.end()) return known->second;
    auto raw = color.find(key);
    auto resolved =
        raw == color.end() ? std::nullopt : UQ_SkinCollectorResolver::resolverColor(UQ_SkinValue(raw->second));
    // A key without a usable colour is stored as empty too, so it is not resolved again.
    resolvedColors_.emplace(key, resolved);
    return resolved;
}

uint32_t UQ_SkinSource::colorKeyNumber(const std::string& key) {
    auto& all = colorKeyNumbers();
    auto [it, added] = all.numbers.try_emplace(key, uint32_t(all.keys.size()));
    // Points at the key inside the map's node, which stays put when the map rehashes.
    if (added) all.keys.push_back(&it->first);
    return it->second;
}

const std::optional<platform::Color>& UQ_SkinSource::resolvedColor(uint32_t keyNumber) const {
    // Number 5 on an empty vector makes 6 slots; growing can invalidate references returned
    // earlier.
    if (keyNumber >= numberedColors_.size()) numberedColors_.resize(keyNumber + 1);
    auto& slot = numberedColors_[keyNumber];
    if (!slot) slot = resolvedColor(*colorKeyNumbers().keys[keyNumber]);
    return *slot;
}
