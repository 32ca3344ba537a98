#include "net/NUV_LastMsgQueryReq.h"

void NUV_LastMsgQueryReq::init() {
    mainFun = 1000;
    slaveFun = 7002;
    funUrl = "msg-service/get_last_msg";
}
