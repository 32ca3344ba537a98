#pragma once

#include "platform/core/Object.h"

#include <string>

// The local watch-list. Its store is not part of the app yet, so the list is empty.
class NUV_ZiXuanDataStroe : public platform::Object {
    APP_OBJECT(NUV_ZiXuanDataStroe, platform::Object)
public:
    // The list as "market:code" items joined by ",", newest first when reversed; "" for an empty list.
    static std::string getZiXuanMarketIdCodeString(bool reversed);

protected:
    NUV_ZiXuanDataStroe() = default;
};
