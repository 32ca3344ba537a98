/*
 * Reads one ranking row field by field from a reader shared with the caller, which calls it row
 * after row and checks the reader's state afterwards.
 */
#include "quote_protocol/binary/NUV_PaiXuData.h"

#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/BinaryReader.h"

void NUV_PaiXuData::read(BinaryReader& r, int16_t cmdVersion) {
    nMarketID = r.int16();
    nType = r.int16();
    sPszCode = r.code9();
    sPszName = r.name26();
    sPszMark = r.zText();
    for (auto* field : {&nZrsp, &nZhsj, &nJrkp, &nZgcj, &nZdcj, &nZjcj, &nCjss, &nCjje, &nCcl, &nHsj, &nBjg1, &nsjg1})
        *field = r.word();
    // These two values sit in the middle of the row, so a wrong cmdVersion would shift all the
    // fields after them, and the following rows too.
    if (cmdVersion >= 2) {
        nBsll = r.word();
        nSsll = r.word();
    }
    for (auto* field : {&nZd, &nZdf, &nZf, &nZl, &nWb, &nLb, &n5Min}) *field = r.word();
    bySuspended = r.u8();
    for (auto* field : {&nHsl, &hSyl, &nReseryed, &fBuy, &fSell}) *field = r.word();
    strLinkFlag = r.zText();
    nSampleNum = r.int32();
    for (auto* field : {&nSampleAvgPrice, &nAvgStock, &nMarketValue, &nZb}) *field = r.word();
    sLevelFlag = r.zText();
    pszBKCode = r.zText();
    pszBKName = r.name26();
    nBKzdf = r.word();
}
