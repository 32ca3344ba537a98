/*
 * Fills in the code-list request's function numbers and URL, then writes its six-byte body: the
 * held list date at offset 0, the market at 4.
 */
#include "quote_protocol/binary/NUV_CodeListReq.h"

#include "quote_protocol/NUV_KUtils.h"

void NUV_CodeListReq::init() {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 16;
    cmdVersion = 1;
    funUrl = "quote/codelist";
}

int32_t NUV_CodeListReq::package(std::span<uint8_t> buffer, int32_t) {
    if (buffer.size() < 6) return 0;
    NUV_KUtils::integer2Bytes(buffer, 0, nCodeListDate);
    NUV_KUtils::short2Bytes(buffer, 4, marketID);
    return 6;
}
