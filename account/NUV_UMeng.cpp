#include "account/NUV_UMeng.h"

#include "platform/services/Analytics.h"

void NUV_UMeng::event(const std::string& eventId) { platform::Analytics::shared()->event(kService, eventId); }
