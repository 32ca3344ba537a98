/*
 * Packs the watch-list request as count, codes, type byte, direction byte, nFrom and markets;
 * getPackageLength's 6 is the fixed part, 2 + 1 + 1 + 2 bytes.
 */
#include "quote_protocol/binary/NUV_ZiXuanReq.h"

#include "quote_protocol/NUV_KUtils.h"

using namespace NUV_KUtils;

void NUV_ZiXuanReq::init() {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 3;
    cmdVersion = 1;
    funUrl = "quote/zixuan";
}

int64_t NUV_ZiXuanReq::getPackageLength() {
    return 6 + lengthStrWithEnd(ziXuanCodes) + lengthStrWithEnd(ziXuanMarkets);
}

int32_t NUV_ZiXuanReq::package(std::span<uint8_t> buffer, int32_t) {
    // Checked before the first write, so a short buffer stays untouched and gives 0.
    if (int64_t(buffer.size()) < getPackageLength()) return 0;
    short2Bytes(buffer, 0, nRequestCount);
    int32_t p = 2 + addStrWithEnd(ziXuanCodes, buffer.subspan(2));
    buffer[size_t(p)] = tyZiXuanType;
    buffer[size_t(p) + 1] = tyDirection;
    short2Bytes(buffer, p + 2, nFrom);
    p += 4;
    return p + addStrWithEnd(ziXuanMarkets, buffer.subspan(size_t(p)));
}
