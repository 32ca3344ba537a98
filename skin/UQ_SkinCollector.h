#pragma once

#include "platform/core/Object.h"
#include "skin/UQ_SkinValue.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

// How a collector's raw value becomes a skin value.
enum UQ_SkinResolverType : uint64_t {
    UQ_SkinResolverTypeAny = 0, // key searched in "other", "color", "image"; a colour if it makes one, else an image
    UQ_SkinResolverTypeImage = 1,
    UQ_SkinResolverTypeColor = 2,
    UQ_SkinResolverTypeCustom = 3, // the resolver block turns the value
};

// Names a skin value without holding it: a profile key, or values by style name, and how to resolve it.
// Screens resolve collectors once (uq_color, uq_image) or bind them to view properties, which the engine
// applies again after every style switch.
class UQ_SkinCollector : public platform::Object {
    APP_OBJECT(UQ_SkinCollector, platform::Object)
public:
    using ResolverBlock = std::function<UQ_SkinValue(const UQ_SkinCollector& collector, const UQ_SkinValue& raw)>;
    using RenderBlock = std::function<UQ_SkinValue(const UQ_SkinCollector& collector, const UQ_SkinValue& raw,
                                                   const UQ_SkinValue& resolved)>;

    static std::shared_ptr<UQ_SkinCollector> skinCollectorWithCollectorKey(const std::string& key,
                                                                           uint64_t resolverType);
    static std::shared_ptr<UQ_SkinCollector> skinCollectorWithCollectorKey(const std::string& key);
    static std::shared_ptr<UQ_SkinCollector> skinCollectorWithImageDict(const UQ_SkinStyleDictionary& dictionary);
    static std::shared_ptr<UQ_SkinCollector> skinCollectorWithColorDict(const UQ_SkinStyleDictionary& dictionary);
    // The collector screens bind every colour key with: the profile key, resolved as a colour.
    static std::shared_ptr<UQ_SkinCollector> colorCollector(const std::string& key);
    // A profile key's colour in the current style, resolved once (what a colour read at drawing time needs).
    static std::optional<platform::Color> currentColor(const std::string& key);

    const std::optional<std::string>& collectorKey() const { return collectorKey_; }
    const std::optional<UQ_SkinStyleDictionary>& collectorDictionary() const { return collectorDictionary_; }
    int64_t imageRenderingMode() const { return imageRenderingMode_; }
    double isAnimated() const { return isAnimated_; }
    // Chained set-up: collector->setRenderingMode()(mode)->animated()(false).
    std::function<std::shared_ptr<UQ_SkinCollector>(int64_t)> setRenderingMode();
    std::function<std::shared_ptr<UQ_SkinCollector>(bool)> animated();
    // The engine's current style.
    std::optional<std::string> skinStyle() const;

private:
    // What a style switch reads of every bound collector (isAnimated_, resolverType, whether there is a render
    // block) comes first, side by side, so a switch over many views reads one or two cache lines of each.
    double isAnimated_ = 1.0;

public:
    // Resolving as a colour or an image marks the collector as one (a later re-application resolves it the
    // same way).
    uint64_t resolverType = UQ_SkinResolverTypeAny;
    RenderBlock renderBlock;
    ResolverBlock resolverBlock;
    std::optional<std::string> propertyName;

    // Resolved for the current style (or the given one, which selects among dictionary values only).
    UQ_SkinValue uq_skin();
    std::optional<platform::Color> uq_color();
    std::shared_ptr<platform::Image> uq_image();
    UQ_SkinValue uq_originalValue();
    std::optional<platform::Color> uq_colorForSkinStyle(const std::optional<std::string>& style);
    std::shared_ptr<platform::Image> uq_imageForSkinStyle(const std::optional<std::string>& style);

protected:
    UQ_SkinCollector() = default;
    void initWithCollectorKey(const std::optional<std::string>& key, uint64_t resolverType,
                              const std::optional<UQ_SkinStyleDictionary>& dictionary);

private:
    std::optional<std::string> collectorKey_;
    std::optional<UQ_SkinStyleDictionary> collectorDictionary_;
    int64_t imageRenderingMode_ = -1;
};
