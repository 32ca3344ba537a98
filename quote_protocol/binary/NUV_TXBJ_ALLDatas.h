#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <vector>

class NUV_TXBJ_CPData;

// One expiry of a T-quote with its strike rows.
class NUV_TXBJ_ALLDatas : public platform::Object {
    APP_OBJECT(NUV_TXBJ_ALLDatas, platform::Object)
public:
    std::optional<platform::Value> nExpireDate;
    std::vector<std::shared_ptr<NUV_TXBJ_CPData>> nOptionDataArr;

    // Fills the strike rows from a JSON array (null elements are skipped).
    void unpackBodyWithNSData(const platform::Value& array);

protected:
    NUV_TXBJ_ALLDatas() = default;
};
