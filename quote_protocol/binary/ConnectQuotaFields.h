#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>

class NFloat;

// What the two connect quota replies share: the day's quota figures read from their JSON body. The texts keep
// the JSON value as it came.
class ConnectQuotaFields {
public:
    virtual ~ConnectQuotaFields() = default;

    std::optional<platform::Value> amountFlag;
    std::shared_ptr<NFloat> beginAmount;     // "initAmount": the quota at the start of the day
    std::shared_ptr<NFloat> lastAmount;      // the quota left
    std::optional<platform::Value> mkStatus; // ends in "1" on a trading day
    std::optional<platform::Value> updateDate;
    std::optional<platform::Value> updateTime;

protected:
    // A body that is not a JSON object leaves the texts none and the two amounts zero.
    void readQuota(const platform::Data& body);
};
