/*
 * Decodes the binary time-sharing reply with a single reader that moves on with each read, so the
 * order of the statements is the wire format. The quote head comes first, then four counted
 * blocks, the financial figures and, for newer versions, the contract figures. A counted block
 * that is cut off ends the decoding, because the start of what follows can no longer be found.
 */
#include "quote_protocol/binary/NUV_FenShiZHRes.h"

#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/BinaryReader.h"
#include "quote_protocol/binary/NUV_FBData.h"
#include "quote_protocol/binary/NUV_FSData.h"
#include "quote_protocol/binary/NUV_MMFAData.h"
#include "quote_protocol/binary/NUV_ZSData.h"

APP_REGISTER_CLASS(NUV_FenShiZHRes);

namespace {

// Reads `count` records with `read` into `out`, stopping at the first that does not fit whole.
template <class Record, class Read>
bool readRecords(BinaryReader& r, int16_t count, std::vector<std::shared_ptr<Record>>& out, Read read) {
    // A zero or negative count reads nothing and still succeeds.
    for (int i = 0; i < count; ++i) {
        auto record = Record::create();
        read(*record);
        // Tested once the whole record was read, so a partly filled record is dropped.
        if (!r.ok()) return false;
        out.push_back(std::move(record));
    }
    return true;
}

} // namespace

void NUV_FenShiZHRes::unpack(std::span<const uint8_t> payload, int32_t length, int16_t cmdVersion) {
    BinaryReader r(payload, length);
    nMarketID = r.int16();
    nType = r.int16();
    sPszCode = r.code9();
    sPszName = r.name26();
    nStockStatus = r.int16();
    nFSDate = r.int32();
    nCYDZS = r.int16();
    // The pointers let one loop fill several fields; their order in the braces is the wire order
    // and must not be rearranged.
    for (auto* f : {&nZrsp, &nJrkp, &nZgcj, &nZdcj, &nZjcj}) *f = r.word();
    nLastTime = r.int32();
    for (auto* f : {&nMaxVol, &nHsj, &nZd, &nZdf, &nZf, &nCjss, &nCjje}) *f = r.word();
    nZjs = r.int16();
    nDjs = r.int16();
    sBKCode = r.zText();
    sBKName = r.wText();
    for (auto* f : {&nBKZf, &nWb, &nWc, &nLb, &nBuyp, &nSelp, &nLimUp, &nLimDown}) *f = r.word();
    // This flag travels as text, and anything but "1" means false; the next one is a single byte.
    bLinkFlag = r.zText() == "1";
    bSuspended = r.u8() == 1;

    // Holds the announced count, not the number read: 5 announced with the payload ending inside
    // the third record leaves 5 here and two entries in arrMMFAData.
    nMMFADataCount = r.int16();
    if (!readRecords(r, nMMFADataCount, arrMMFAData, [&](NUV_MMFAData& m) {
            for (auto* f : {&m.nBjg, &m.nBsl, &m.nSjg, &m.nSsl}) *f = r.word();
        }))
        return;
    nZSDataCount = r.int16();
    if (!readRecords(r, nZSDataCount, arrZSData, [&](NUV_ZSData& z) {
            z.sPszCode = r.zText();
            z.sPszName = r.wText();
            for (auto* f : {&z.nXj, &z.nZdf, &z.nZs}) *f = r.word();
        }))
        return;
    nFBDataCount = r.int16();
    if (!readRecords(r, nFBDataCount, arrFBData, [&](NUV_FBData& t) {
            t.nTime = r.int32();
            t.byCjlb = r.u8();
            t.nZjcj = r.word();
            t.nCjss = r.word();
        }))
        return;
    nFSDataCount = r.int16();
    // Written out instead of using readRecords, since arrFSData holds variants and not plain
    // NUV_FSData pointers.
    for (int i = 0; i < nFSDataCount; ++i) {
        auto p = NUV_FSData::create();
        p->nTime = r.int32();
        for (auto* f : {&p->nZjcj, &p->nZdf, &p->nCjss, &p->nCjje, &p->nCjjj}) *f = r.word();
        p->sXxgg = r.wText();
        p->nCcl = r.word();
        p->nLb = r.word();
        p->nzNum = r.int32();
        p->ndNum = r.int32();
        if (!r.ok()) return;
        arrFSData.emplace_back(std::move(p));
    }
    for (auto* f : {&nSY, &nSYKC, &nJZC, &nJZCSYL, &nZBGJJ, &nWFPLR, &nXJLL, &nJLR, &nGDQY, &nXL, &nZSZ, &nJJ, &nJQJJ,
                    &nPP, &nHSL, &nSYL, &nLTP})
        *f = r.word();
    sZZZQValPrice = r.zText();
    r.flag(bRZBD);
    r.flag(bRQBD);
    // Versions below 2 stop here, which leaves the contract fields at their initial values.
    if (cmdVersion < 2) return;
    for (auto* f : {&nBuy_1_Price, &nSell_2_Price, &nExercisePrice, &nBuy_1_Volume, &nSell_1_Volume,
                    &nTotalLongPosition, &nHigh_Price, &nLow_Price, &nCangCha})
        *f = r.word();
    nFContractMultiplierUnit = r.int32();
    nFSurplusDays = r.int32();
    sOptionFlag = r.zText();
}
