#include "net/NUV_ClearMsgListReq.h"

void NUV_ClearMsgListReq::init() {
    mainFun = 1000;
    slaveFun = 7007;
    funUrl = "msg-service/clear";
}
