#include "quote_protocol/binary/NUV_PaiXuRes.h"

#include "quote_protocol/binary/BinaryReader.h"
#include "quote_protocol/binary/NUV_PaiXuData.h"

APP_REGISTER_CLASS(NUV_PaiXuRes);

void NUV_PaiXuRes::unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) {
    BinaryReader r(payload, length);
    nFrom = r.int16();
    bysort = r.u8();
    byDirect = r.u8();
    nPXCount = r.int16();
    if (nPXCount > kMaxRows) nPXCount = -1;
    // A row cut off by the payload's end is dropped, and so is the total behind it.
    for (int i = 0; i < nPXCount; ++i) {
        auto row = NUV_PaiXuData::create();
        row->read(r, cmdVersion);
        if (!r.ok()) return;
        arrPaiXuan.push_back(std::move(row));
    }
    nTotalCount = r.int16();
}
