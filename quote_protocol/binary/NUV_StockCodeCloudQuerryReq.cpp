/*
 * Runs the base initialiser first, so that the function numbers, version and path set afterwards
 * stand.
 */
#include "quote_protocol/binary/NUV_StockCodeCloudQuerryReq.h"

#include "foundation/NSString+NUV_Urlencode.h"

void NUV_StockCodeCloudQuerryReq::init(const std::string& text) {
    NUV_BaseReq::init();
    mainFun = 1;
    slaveFun = 19;
    cmdVersion = 1;
    funUrl = "quote/cloud_dm/?" + NUV_Urlencode::nuv_encodeString(text);
}
