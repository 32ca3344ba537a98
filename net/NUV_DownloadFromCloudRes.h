#pragma once

#include "net/NUV_BaseRes.h"
#include "platform/core/Value.h"

#include <optional>
#include <string>

// The cloud watch-list's answer to a portfolio download (5, 22): errCode "0" when it was accepted, else errMsg says
// why; portfolio is the kept portfolio dictionary, nothing when the answer has none.
class NUV_DownloadFromCloudRes : public NUV_BaseRes {
    APP_OBJECT(NUV_DownloadFromCloudRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;
    std::optional<platform::Value> portfolio;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_DownloadFromCloudRes() = default;
};
