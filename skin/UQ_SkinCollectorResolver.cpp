/*
 * Resolves a collector in two stages: it fetches a raw value from the style dictionary or the
 * loaded profile, then converts it to a colour or an image by the collector's type. The overloads
 * without a style fill in the engine's current one and forward. The colour and image entry points
 * first write the type into the collector, and that type steers both the profile lookup and the
 * conversion. Plain colour keys take a shorter path through the current skin source, and a missing
 * collector gives nil.
 */
#include "skin/UQ_SkinCollectorResolver.h"

#include "platform/core/Text.h"
#include "skin/UQ_SkinCollector.h"
#include "skin/UQ_SkinSource.h"
#include "skin/UQ_SkinSourceHandle.h"
#include "skin/UQ_SkinSupport.h"
#include "skin/UQ_SkinUtilities.h"

namespace {
UQ_SkinCollectorResolver::Style currentStyle() { return UQ_SkinSupport::sharedSupport()->skinStyle(); }
} // namespace

UQ_SkinValue UQ_SkinCollectorResolver::uq_skinFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector) {
    return uq_skinFromCollector(collector, currentStyle());
}

UQ_SkinValue UQ_SkinCollectorResolver::uq_skinColorFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector) {
    return uq_skinColorFromCollector(collector, currentStyle());
}

UQ_SkinValue UQ_SkinCollectorResolver::uq_skinImageFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector) {
    return uq_skinImageFromCollector(collector, currentStyle());
}

UQ_SkinValue UQ_SkinCollectorResolver::uq_skinColorFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector,
                                                                 const Style& style) {
    if (!collector) return {};
    // The type must be set before resolving, because the shorter colour path, the profile lookup
    // and the conversion all read it.
    collector->resolverType = UQ_SkinResolverTypeColor;
    return uq_skinFromCollector(collector, style);
}

UQ_SkinValue UQ_SkinCollectorResolver::uq_skinImageFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector,
                                                                 const Style& style) {
    if (!collector) return {};
    collector->resolverType = UQ_SkinResolverTypeImage;
    return uq_skinFromCollector(collector, style);
}

UQ_SkinValue UQ_SkinCollectorResolver::uq_skinFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector,
                                                            const Style& style) {
    if (!collector) return {};
    // A plain colour key: the profile's colour, resolved once per profile.
    if (collector->resolverType == UQ_SkinResolverTypeColor && !collector->renderBlock &&
        !collector->collectorDictionary() && collector->collectorKey())
        if (const auto& source = UQ_SkinSourceHandle::defaultSourceHandle()->currentSkinSource) {
            // This return bypasses the raw lookup and the render block, which is why the condition
            // admits only collectors with a key, no dictionary and no render block. Without a
            // current source, control goes on to the general path below.
            auto color = source->resolvedColor(*collector->collectorKey());
            return color ? UQ_SkinValue(*color) : UQ_SkinValue();
        }
    const UQ_SkinValue raw = uq_skinValueFromCollector(collector, style);
    UQ_SkinValue value;
    // A custom collector without a resolver block goes to resolverValue, where type 3 meets the
    // default case and gives nil.
    if (collector->resolverType == UQ_SkinResolverTypeCustom && collector->resolverBlock)
        value = collector->resolverBlock(*collector, raw);
    else
        value = resolverValue(raw, collector->resolverType);
    // The render block can adjust a resolved value but cannot stand in for a missing one, since it
    // is not called for nil.
    if (!value.isNil() && collector->renderBlock) value = collector->renderBlock(*collector, raw, value);
    return value;
}

UQ_SkinValue UQ_SkinCollectorResolver::uq_skinValueFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector,
                                                                 const Style& style) {
    if (!collector) return {};
    // A dictionary takes precedence over a key. If it has no entry for the style the result is
    // nil, with no second try through the key.
    if (const auto& dictionary = collector->collectorDictionary())
        return uq_skinValueFromDictionary(*dictionary, style);
    if (!collector->collectorKey()) return {};
    auto handle = UQ_SkinSourceHandle::defaultSourceHandle();
    const std::string& key = *collector->collectorKey();
    switch (collector->resolverType) {
    case UQ_SkinResolverTypeColor: return handle->colorObjectForKey(key);
    case UQ_SkinResolverTypeImage: return handle->imageObjectForKey(key);
    // Any and Custom collectors both take the general lookup.
    default: return handle->objectForKey(key);
    }
}

UQ_SkinValue UQ_SkinCollectorResolver::uq_skinValueFromDictionary(const UQ_SkinStyleDictionary& dictionary,
                                                                  const Style& style) {
    // Without a style there is nothing to match, so no entry is picked as a default.
    if (!style) return {};
    // For the style "dark" an entry named "Dark" matches. If two names differ only in case, the
    // one met first in iteration is returned.
    for (const auto& [name, value] : dictionary)
        if (platform::text::equalsIgnoringCase(name, *style)) return value;
    return {};
}

std::optional<platform::Color>
UQ_SkinCollectorResolver::uq_skinColorFromDictionary(const UQ_SkinStyleDictionary& dictionary, const Style& style) {
    return resolverColor(uq_skinValueFromDictionary(dictionary, style));
}

std::optional<platform::Color>
UQ_SkinCollectorResolver::uq_skinColorFromDictionary(const UQ_SkinStyleDictionary& dictionary) {
    return uq_skinColorFromDictionary(dictionary, currentStyle());
}

std::shared_ptr<platform::Image>
UQ_SkinCollectorResolver::uq_skinImageFromDictionary(const UQ_SkinStyleDictionary& dictionary, const Style& style) {
    return resolverImage(uq_skinValueFromDictionary(dictionary, style));
}

std::shared_ptr<platform::Image>
UQ_SkinCollectorResolver::uq_skinImageFromDictionary(const UQ_SkinStyleDictionary& dictionary) {
    return uq_skinImageFromDictionary(dictionary, currentStyle());
}

UQ_SkinValue UQ_SkinCollectorResolver::resolverValue(const UQ_SkinValue& value, uint64_t resolverType) {
    switch (resolverType) {
    case UQ_SkinResolverTypeAny:
        // Colour is tried first, so a text that reads as a hex colour is never tried as an image
        // name. An image name reaches resolverImage only because resolverColor gave nothing for
        // it.
        if (auto color = resolverColor(value)) return *color;
        return resolverImage(value);
    case UQ_SkinResolverTypeImage: return resolverImage(value);
    case UQ_SkinResolverTypeColor:
        if (auto color = resolverColor(value)) return *color;
        return {};
    default: return {};
    }
}

std::optional<platform::Color> UQ_SkinCollectorResolver::resolverColor(const UQ_SkinValue& value) {
    if (auto color = value.color()) return *color;
    // Only text is parsed; an image or a nil value drops through to nullopt.
    if (auto text = value.string()) return UQ_SkinUtilities::uq_skinColorFromHexString(*text);
    return std::nullopt;
}

std::shared_ptr<platform::Image> UQ_SkinCollectorResolver::resolverImage(const UQ_SkinValue& value) {
    return UQ_SkinUtilities::uq_skinImageFromObj(value);
}
