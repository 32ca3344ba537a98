#include "net/NUV_MessageListQueryReq.h"

void NUV_MessageListQueryReq::init() {
    mainFun = 3;
    slaveFun = 6103;
    funUrl = "alarm/smslist/";
}
