/*
 * Sets up the (1, 20) call and writes both page values, each encoded first, into the query of
 * funUrl.
 */
#include "quote_protocol/binary/NUV_CXGQuerryReq.h"

#include "foundation/NSString+NUV_Urlencode.h"

void NUV_CXGQuerryReq::init(const std::string& index, const std::string& pageCount) {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 20;
    cmdVersion = 1;
    funUrl = "quote/cxg/?from=" + NUV_Urlencode::nuv_encodeString(index) +
             "&count=" + NUV_Urlencode::nuv_encodeString(pageCount);
}
