/*
 * Creates collectors from a profile key or from a dictionary of values by style, and resolves them
 * on request. The factories allocate and then call initWithCollectorKey, which fills in the state;
 * the uq_ methods pass the collector itself, usually with the engine's current style, to
 * UQ_SkinCollectorResolver and unpack the colour or image from the answer. Nothing resolved is
 * kept in the collector, so a later call can give another value.
 */
#include "skin/UQ_SkinCollector.h"

#include "skin/UQ_SkinCollectorResolver.h"
#include "skin/UQ_SkinSupport.h"

std::shared_ptr<UQ_SkinCollector> UQ_SkinCollector::skinCollectorWithCollectorKey(const std::string& key,
                                                                                  uint64_t resolverType) {
    auto collector = alloc();
    collector->initWithCollectorKey(key, resolverType, std::nullopt);
    return collector;
}

std::shared_ptr<UQ_SkinCollector> UQ_SkinCollector::skinCollectorWithCollectorKey(const std::string& key) {
    return skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeAny);
}

std::shared_ptr<UQ_SkinCollector>
UQ_SkinCollector::skinCollectorWithImageDict(const UQ_SkinStyleDictionary& dictionary) {
    auto collector = alloc();
    // There is no key here, so the value can come only from the dictionary.
    collector->initWithCollectorKey(std::nullopt, UQ_SkinResolverTypeImage, dictionary);
    return collector;
}

std::shared_ptr<UQ_SkinCollector>
UQ_SkinCollector::skinCollectorWithColorDict(const UQ_SkinStyleDictionary& dictionary) {
    auto collector = alloc();
    collector->initWithCollectorKey(std::nullopt, UQ_SkinResolverTypeColor, dictionary);
    return collector;
}

// Expects a key or a dictionary. With neither, the resolver finds a nil raw value.
void UQ_SkinCollector::initWithCollectorKey(const std::optional<std::string>& key, uint64_t type,
                                            const std::optional<UQ_SkinStyleDictionary>& dictionary) {
    collectorKey_ = key;
    resolverType = type;
    collectorDictionary_ = dictionary;
    imageRenderingMode_ = -1;
    isAnimated_ = 1.0;
}

// The returned function holds a shared pointer, so the collector lives as long as the function
// does. It changes that same collector and returns it, not a copy, so everyone who shares the
// collector sees the new mode.
std::function<std::shared_ptr<UQ_SkinCollector>(int64_t)> UQ_SkinCollector::setRenderingMode() {
    auto self = sharedAs<UQ_SkinCollector>();
    return [self](int64_t mode) {
        self->imageRenderingMode_ = mode;
        return self;
    };
}

std::function<std::shared_ptr<UQ_SkinCollector>(bool)> UQ_SkinCollector::animated() {
    auto self = sharedAs<UQ_SkinCollector>();
    return [self](bool animated) {
        self->isAnimated_ = animated ? 1.0 : 0.0;
        return self;
    };
}

std::optional<std::string> UQ_SkinCollector::skinStyle() const { return UQ_SkinSupport::sharedSupport()->skinStyle(); }

UQ_SkinValue UQ_SkinCollector::uq_skin() {
    return UQ_SkinCollectorResolver::uq_skinFromCollector(sharedAs<UQ_SkinCollector>());
}

std::optional<platform::Color> UQ_SkinCollector::uq_color() { return uq_colorForSkinStyle(skinStyle()); }

std::shared_ptr<platform::Image> UQ_SkinCollector::uq_image() { return uq_imageForSkinStyle(skinStyle()); }

// Gives the raw value, before hex text or image names are converted. For a key the lookup follows
// resolverType: a new Any collector uses objectForKey, but after uq_color the same collector uses
// colorObjectForKey.
UQ_SkinValue UQ_SkinCollector::uq_originalValue() {
    return UQ_SkinCollectorResolver::uq_skinValueFromCollector(sharedAs<UQ_SkinCollector>(), skinStyle());
}

// Resolving changes the collector's type: after this call on an image collector, uq_skin also
// resolves it as a colour.
std::optional<platform::Color> UQ_SkinCollector::uq_colorForSkinStyle(const std::optional<std::string>& style) {
    auto value = UQ_SkinCollectorResolver::uq_skinColorFromCollector(sharedAs<UQ_SkinCollector>(), style);
    if (auto color = value.color()) return *color;
    return std::nullopt;
}

std::shared_ptr<platform::Image> UQ_SkinCollector::uq_imageForSkinStyle(const std::optional<std::string>& style) {
    return UQ_SkinCollectorResolver::uq_skinImageFromCollector(sharedAs<UQ_SkinCollector>(), style).image();
}

std::shared_ptr<UQ_SkinCollector> UQ_SkinCollector::colorCollector(const std::string& key) {
    return skinCollectorWithCollectorKey(key, UQ_SkinResolverTypeColor);
}

// Uses a collector of its own, so no bound collector has its type changed by the read.
std::optional<platform::Color> UQ_SkinCollector::currentColor(const std::string& key) {
    return colorCollector(key)->uq_color();
}
