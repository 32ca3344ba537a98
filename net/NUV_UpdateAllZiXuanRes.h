#pragma once

#include "net/NUV_BaseRes.h"

#include <optional>
#include <string>

// The cloud watch-list's answer to a replace of the whole list (5, 5): errCode "0" when it was accepted, else errMsg
// says why.
class NUV_UpdateAllZiXuanRes : public NUV_BaseRes {
    APP_OBJECT(NUV_UpdateAllZiXuanRes, NUV_BaseRes)
public:
    std::optional<std::string> errCode;
    std::optional<std::string> errMsg;

    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_UpdateAllZiXuanRes() = default;
};
