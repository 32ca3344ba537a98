/*
 * Decodes one K-line reply from a byte payload: the quote head, then the bars, then two flags, and
 * from cmdVersion 3 on the contract block. BinaryReader moves forward with each read, so the order
 * of the statements is the wire layout and a swapped pair would misread what follows.
 */
#include "quote_protocol/binary/NUV_KLineRes.h"

#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/BinaryReader.h"
#include "quote_protocol/binary/NUV_KLineData.h"

APP_REGISTER_CLASS(NUV_KLineRes);

void NUV_KLineRes::unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) {
    BinaryReader r(payload, length);
    nMarketID = r.int16();
    nType = r.int16();
    nKXType = r.int16();
    sPszCode = r.code9();
    sPszName = r.name26();
    nStockStatus = r.int16();
    for (auto* f : {&nZrsp, &nJrkp, &nZgcj, &nZdcj, &nZjcj, &nZd, &nZdf, &nZf, &nCjss, &nCjje}) *f = r.word();
    nZjs = r.int16();
    nDjs = r.int16();
    nPjs = r.int16();
    for (auto* f : {&nBuyPan, &nSellPan, &nHSL, &nSYL, &nLTP, &nZSZ}) *f = r.word();
    nDateTime = r.int32();
    bSuspended = r.u8() == 1;
    nKLineDataCount = r.int16();
    for (int i = 0; i < nKLineDataCount; ++i) {
        auto bar = NUV_KLineData::create();
        bar->nDate = r.int32();
        bar->nTime = r.int32();
        for (auto* f :
             {&bar->nYClose, &bar->nOpen, &bar->nZgcj, &bar->nZdcj, &bar->nClose, &bar->nZdf, &bar->nCjje, &bar->nCjss,
              &bar->nCcl, &bar->nMA1, &bar->nMA2, &bar->nMA3, &bar->nTech1, &bar->nTech2, &bar->nTech3, &bar->nZd})
            *f = r.word();
        // A bar cut short by the payload's end is dropped, and the flags and contract block keep
        // their defaults. nKLineDataCount still holds the announced number: with 100 announced and
        // 60 whole bars, arrKLineData has 60.
        if (!r.ok()) return;
        arrKLineData.emplace_back(std::move(bar));
    }
    r.flag(bRZBD);
    r.flag(bRQBD);
    if (cmdVersion < 3) return;
    for (auto* f : {&nBuy_1_Price, &nSell_2_Price, &nExercisePrice, &nBuy_1_Volume, &nSell_1_Volume,
                    &nTotalLongPosition, &nHigh_Price, &nLow_Price, &nCangCha})
        *f = r.word();
    nFContractMultiplierUnit = r.int32();
    nFSurplusDays = r.int32();
}
