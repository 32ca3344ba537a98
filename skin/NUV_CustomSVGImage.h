#pragma once

#include "platform/graphics/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {
class Image;
}

// SVG icons rendered to bitmaps, optionally recoloured first so one icon serves the day and the night skin.
// A recolourable icon's style sheet has a rule for the class "strokeColor" and/or "fillColor" that sets
// fill to a six-digit hex colour ("fillColor{fill:#999999;}"); the first such rule of a class given a colour
// takes that colour. Colours are hex texts "RRGGBB" or "#RRGGBB"; any other text leaves the icon's own colour.
// Images fit inside the requested size with the icon's aspect ratio; nothing for a missing or broken icon.
class NUV_CustomSVGImage {
public:
    // The main bundle's "<name>.svg" (an extension on name is dropped).
    static std::shared_ptr<platform::Image> nuv_imageNamed(const std::string& name, platform::Size size);
    static std::shared_ptr<platform::Image> imageName(const std::string& name,
                                                      const std::optional<std::string>& strokeColor,
                                                      const std::optional<std::string>& fillColor, platform::Size size);
    // The document at a file URL or an http(s) URL (loaded through the platform's URL loading, blocking until
    // it arrives); nothing for other schemes, a failed load or an answer other than 2xx.
    static std::shared_ptr<platform::Image> imageWithContentsOfURL(const std::string& url,
                                                                   const std::optional<std::string>& strokeColor,
                                                                   const std::optional<std::string>& fillColor,
                                                                   platform::Size size);
    static std::shared_ptr<platform::Image> imageWithContentsOfFile(const std::string& path,
                                                                    const std::optional<std::string>& strokeColor,
                                                                    const std::optional<std::string>& fillColor,
                                                                    platform::Size size);

    // The document with its recolourable rules set to the colours given.
    static std::string recoloredDocument(std::string document, const std::optional<std::string>& strokeColor,
                                         const std::optional<std::string>& fillColor);
    // The document rendered at the screen's scale.
    static std::shared_ptr<platform::Image> imageWithDocument(const std::string& document, platform::Size size);
};
