#pragma once

#include "net/NUV_BaseRes.h"

#include <memory>
#include <vector>

class NUV_CodeListData;
class NUV_DelCodeListData;

// The binary code-list reply: the entries added and deleted since the version asked about.
class NUV_CodeListRes : public NUV_BaseRes {
    APP_OBJECT(NUV_CodeListRes, NUV_BaseRes)
public:
    int32_t nCodeListDate = 0;
    int16_t nAddCount = 0;
    std::vector<std::shared_ptr<NUV_CodeListData>> arrAddCode;
    int16_t nDelCount = 0;
    std::vector<std::shared_ptr<NUV_DelCodeListData>> arrDelCode;

    void unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) override;
    // The connection manager reads every reply of (1, 16) as a JSON body, the connect quota's form; the code
    // list's body is a reply packet, unpacked here.
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;

protected:
    NUV_CodeListRes() = default;
};
