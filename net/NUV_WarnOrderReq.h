/*
 * Carries a batch of alert conditions with the identifier, push id and app type they share.
 */
#pragma once

#include "net/NUV_BaseReq.h"
#include "net/NUV_WarnOrderData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Places price alert orders (3, 6100).
class NUV_WarnOrderReq : public NUV_BaseReq {
    APP_OBJECT(NUV_WarnOrderReq, NUV_BaseReq)
public:
    // Holds pointers, so a change made to a condition before packing is sent too; null entries are
    // skipped.
    std::vector<std::shared_ptr<NUV_WarnOrderData>> order;
    std::string identifierType;
    std::string identifier;
    std::string pushId;
    std::string appType;
    std::optional<std::string> packageBodyToJsonStringWithVersion(int64_t) override;

protected:
    NUV_WarnOrderReq() = default;
    void init();
};
