/*
 * Unpacks a page of sectors: two leading numbers, the rows, then the total.
 */
#include "quote_protocol/binary/NUV_BanKuaiRes.h"

#include "quote_protocol/binary/BinaryReader.h"
#include "quote_protocol/binary/NUV_BanKuaiData.h"

APP_REGISTER_CLASS(NUV_BanKuaiRes);

void NUV_BanKuaiRes::unpack(std::span<const uint8_t> payload, int32_t length, int16_t) {
    BinaryReader r(payload, length);
    nFrom = r.int16();
    nBKCount = r.int16();
    if (nBKCount > kMaxRows) nBKCount = -1;
    for (int i = 0; i < nBKCount; ++i) {
        auto row = NUV_BanKuaiData::create();
        row->read(r);
        // A row cut short is dropped; the rows before it stay and nTotalCount keeps its 0.
        if (!r.ok()) return;
        arrBanKuai.push_back(std::move(row));
    }
    nTotalCount = r.int16();
}
