/*
 * Identifies the sector call as (1, 12) and writes its payload, a fixed part followed by the
 * sector code.
 */
#include "quote_protocol/binary/NUV_BanKuaiReq.h"

#include "quote_protocol/NUV_KUtils.h"

using namespace NUV_KUtils;

void NUV_BanKuaiReq::init() {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 12;
    cmdVersion = 1;
    funUrl = "quote/bankuai";
}

int64_t NUV_BanKuaiReq::getPackageLength() { return 10 + lengthStrWithEnd(sPszBKCode); }

int32_t NUV_BanKuaiReq::package(std::span<uint8_t> buffer, int32_t) {
    // A buffer that is too small is left untouched and reported as 0 bytes.
    if (int64_t(buffer.size()) < getPackageLength()) return 0;
    short2Bytes(buffer, 0, marketID);
    short2Bytes(buffer, 2, nType);
    buffer[4] = bySort;
    buffer[5] = byDirect;
    short2Bytes(buffer, 6, nFrom);
    short2Bytes(buffer, 8, nCount);
    // The fixed part is 2 + 2 + 1 + 1 + 2 + 2 = 10 bytes.
    return 10 + addStrWithEnd(sPszBKCode, buffer.subspan(10));
}
