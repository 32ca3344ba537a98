/*
 * Sets up the K-line request and writes its 25-byte body at fixed offsets: the stock, then the
 * date, period, count, time and price adjustment.
 */
#include "quote_protocol/binary/NUV_KLineReq.h"

#include "quote_protocol/NUV_KUtils.h"

#include <algorithm>

using namespace NUV_KUtils;

void NUV_KLineReq::init() {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 4;
    cmdVersion = 3;
    funUrl = "quote/kx";
}

int32_t NUV_KLineReq::package(std::span<uint8_t> buffer, int32_t) {
    if (buffer.size() < 25) return 0;
    // Cleared first, so the unused end of the code field stays zero.
    std::fill_n(buffer.begin(), 25, 0);
    short2Bytes(buffer, 0, marketID);
    // Cut to nine bytes, as a longer code would run into the date at offset 11.
    if (sPszCode) string2Bytes(buffer, 2, sPszCode->substr(0, 9));
    integer2Bytes(buffer, 11, nKXDate);
    short2Bytes(buffer, 15, nKXType);
    short2Bytes(buffer, 17, nKXCount);
    integer2Bytes(buffer, 19, nKXTime);
    short2Bytes(buffer, 23, nFQType);
    return 25;
}
