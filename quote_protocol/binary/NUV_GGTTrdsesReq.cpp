/*
 * Gives the quota request its function numbers, 1 and 15, and its URL.
 */
#include "quote_protocol/binary/NUV_GGTTrdsesReq.h"

void NUV_GGTTrdsesReq::init() {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 15;
    funUrl = "quote/trdses";
}
