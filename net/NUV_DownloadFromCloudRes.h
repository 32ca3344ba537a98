#pragma once

#include "net/ZiXuanCloudRes.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// The cloud watch-list's answer to a portfolio download (5, 22); a refusal's errMsg says
// why; portfolio is the kept portfolio dictionary, nothing when the answer has none.
class NUV_DownloadFromCloudRes : public ZiXuanCloudRes {
    APP_OBJECT(NUV_DownloadFromCloudRes, ZiXuanCloudRes)
public:
    std::optional<platform::Value> portfolio;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_DownloadFromCloudRes() = default;
};
