#pragma once

#include "platform/core/Object.h"

#include <string>

// One share of the day's new-share pop-up as a model object: its name, code and issue price text. The pop-up's
// list reads its rows as NewShareItem; this record stays for callers that hold a share as an object.
class Tav_UpxgAlertModel : public platform::Object {
    APP_OBJECT(Tav_UpxgAlertModel, platform::Object)

public:
    std::string stockName;
    std::string stockCode;
    std::string priceStr;

protected:
    Tav_UpxgAlertModel() = default;
    void init() {}
};
