/*
 * Keeps one settings object per launch and copies it field by field, images included.
 */
#include "widgets/NUV_iToastSettings.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"

std::shared_ptr<NUV_iToastSettings> NUV_iToastSettings::getSharedSettings() {
    return platform::LaunchScope::shared<NUV_iToastSettings>();
}

std::shared_ptr<NUV_iToastSettings> NUV_iToastSettings::copy() const {
    auto settings = create();
    settings->gravity = gravity;
    settings->duration = duration;
    settings->postition = postition;
    // setImage takes a number, so the text key is turned back into one; both settings then point
    // at the same image objects.
    for (const auto& [key, image] : images_) settings->setImage(image, platform::text::intValue(key));
    return settings;
}

void NUV_iToastSettings::setImage(const std::shared_ptr<platform::Image>& image, int32_t type) {
    if (!image) return;
    images_[std::to_string(type)] = image;
}
