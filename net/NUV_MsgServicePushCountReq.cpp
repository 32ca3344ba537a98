#include "net/NUV_MsgServicePushCountReq.h"

void NUV_MsgServicePushCountReq::init() {
    mainFun = 1000;
    slaveFun = 7004;
    funUrl = "msg-service/get_count_push_sms";
}
