#pragma once

#include "platform/core/Object.h"
#include "platform/graphics/Geometry.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform {
class Image;
}

// How a toast shows: its time on screen, where it sits, and images by type (kept and copied, not drawn).
class NUV_iToastSettings : public platform::Object {
    APP_OBJECT(NUV_iToastSettings, platform::Object)

public:
    static constexpr int32_t kGravityTop = 1000001;
    static constexpr int32_t kGravityBottom = 1000002;
    static constexpr int32_t kGravityCenter = 1000003;

    // Milliseconds on screen.
    int64_t duration = 1000;
    // One of the three gravities; any other value centres the toast at postition.
    int32_t gravity = kGravityCenter;
    platform::Point postition;

    // The defaults of the launch (centre, 1000), which every toast copies before it changes anything.
    static std::shared_ptr<NUV_iToastSettings> getSharedSettings();
    // New settings with the same gravity, duration, position and images.
    std::shared_ptr<NUV_iToastSettings> copy() const;

    // Keyed by the type as decimal text.
    const std::map<std::string, std::shared_ptr<platform::Image>>& images() const { return images_; }
    // No image, nothing stored.
    void setImage(const std::shared_ptr<platform::Image>& image, int32_t type);

protected:
    NUV_iToastSettings() = default;

private:
    std::map<std::string, std::shared_ptr<platform::Image>> images_;
};
