#pragma once

#include "skin/UQ_SkinValue.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class UQ_SkinCollector;

// Turns a collector's raw value (a hex text, a colour, an image name, an image, image data) into a colour
// or an image for a style. A style only chooses among a collector's dictionary values; a key is always
// looked up in the profile that is loaded.
class UQ_SkinCollectorResolver {
public:
    using Style = std::optional<std::string>;

    // With the engine's current style.
    static UQ_SkinValue uq_skinFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector);
    static UQ_SkinValue uq_skinColorFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector);
    static UQ_SkinValue uq_skinImageFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector);

    // Mark the collector as a colour (image) one, then resolve it.
    static UQ_SkinValue uq_skinColorFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector,
                                                  const Style& style);
    static UQ_SkinValue uq_skinImageFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector,
                                                  const Style& style);
    // The raw value resolved by the collector's type, through its resolver and render blocks.
    static UQ_SkinValue uq_skinFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector, const Style& style);
    static UQ_SkinValue uq_skinValueFromCollector(const std::shared_ptr<UQ_SkinCollector>& collector,
                                                  const Style& style);

    // The value of the first entry whose name equals the style without regard to case.
    static UQ_SkinValue uq_skinValueFromDictionary(const UQ_SkinStyleDictionary& dictionary, const Style& style);
    static std::optional<platform::Color> uq_skinColorFromDictionary(const UQ_SkinStyleDictionary& dictionary,
                                                                     const Style& style);
    static std::optional<platform::Color> uq_skinColorFromDictionary(const UQ_SkinStyleDictionary& dictionary);
    static std::shared_ptr<platform::Image> uq_skinImageFromDictionary(const UQ_SkinStyleDictionary& dictionary,
                                                                       const Style& style);
    static std::shared_ptr<platform::Image> uq_skinImageFromDictionary(const UQ_SkinStyleDictionary& dictionary);

    // Type 0: a colour, else an image; 1: an image; 2: a colour; any other: nil.
    static UQ_SkinValue resolverValue(const UQ_SkinValue& value, uint64_t resolverType);
    // A hex text read as a profile colour; a colour unchanged; anything else nothing.
    static std::optional<platform::Color> resolverColor(const UQ_SkinValue& value);
    static std::shared_ptr<platform::Image> resolverImage(const UQ_SkinValue& value);
};
