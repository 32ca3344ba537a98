#include "account/NUV_BaseActivity.h"

#include "platform/graphics/Image.h"

#include <cstdio>

std::shared_ptr<NUV_BaseActivity> NUV_BaseActivity::FactorybuttonName(const std::string& buttonName,
                                                                      const platform::Data& buttonImageData) {
    auto activity = create();
    activity->buttonName = buttonName;
    activity->buttonImageData = buttonImageData;
    return activity;
}

std::optional<std::string> NUV_BaseActivity::activityType() const {
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(this));
    return "<" + className() + ": " + address + ">";
}

std::shared_ptr<platform::Image> NUV_BaseActivity::activityImage() const {
    return platform::Image::fromData(buttonImageData);
}

void NUV_BaseActivity::performActivity() {
    auto target = delegate.lock();
    if (target && target->respondsToNUV_BaseActivity()) target->NUV_BaseActivity(*this);
}
