/*
 * Sets up the time-sharing request and writes its 21-byte body at fixed offsets, the numbers
 * around a nine-byte code field.
 */
#include "quote_protocol/binary/NUV_FenShiZHReq.h"

#include "quote_protocol/NUV_KUtils.h"

#include <algorithm>

using namespace NUV_KUtils;

void NUV_FenShiZHReq::init() {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 14;
    cmdVersion = 6;
    funUrl = "quote/fszh";
}

int32_t NUV_FenShiZHReq::package(std::span<uint8_t> buffer, int32_t) {
    if (buffer.size() < 21) return 0;
    // Clears the body first, so an absent or short code leaves zeros: a six-byte code at offset 2
    // leaves bytes 8 to 10 zero.
    std::fill_n(buffer.begin(), 21, 0);
    short2Bytes(buffer, 0, marketID);
    // The code field is 9 bytes; a longer code is cut.
    if (sPszCode) string2Bytes(buffer, 2, sPszCode->substr(0, 9));
    integer2Bytes(buffer, 11, nFSDate);
    short2Bytes(buffer, 15, nFSFreq);
    integer2Bytes(buffer, 17, nFSTime);
    return 21;
}
