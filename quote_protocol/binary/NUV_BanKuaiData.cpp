/*
 * Fills one sector row in wire order. The fields carry no tags, so swapping two reads would
 * misread what follows.
 */
#include "quote_protocol/binary/NUV_BanKuaiData.h"

#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/BinaryReader.h"

void NUV_BanKuaiData::read(BinaryReader& r) {
    nMarketID = r.int16();
    nType = r.int16();
    nZDF = r.word();
    sPszBKCode = r.zText();
    sPszName = r.name26();
    sLzStockCode = r.zText();
    sLzStockName = r.name26();
    nLzStockZDF = r.word();
    nLzStockZXJ = r.word();
}
