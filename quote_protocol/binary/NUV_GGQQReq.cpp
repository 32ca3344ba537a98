/*
 * Gives the option-underlyings request its function numbers, 1 and 17, and its URL.
 */
#include "quote_protocol/binary/NUV_GGQQReq.h"

void NUV_GGQQReq::init() {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 17;
    funUrl = "quote/t_list";
}
