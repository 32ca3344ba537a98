/*
 * Points the base request at the quota path for market sgt.
 */
#include "quote_protocol/binary/NUV_SGTTrdsesReq.h"

void NUV_SGTTrdsesReq::init() {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 16;
    funUrl = "quote/trdses/?market=sgt";
}
