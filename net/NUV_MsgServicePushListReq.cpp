#include "net/NUV_MsgServicePushListReq.h"

void NUV_MsgServicePushListReq::init() {
    mainFun = 1000;
    slaveFun = 7003;
    funUrl = "msg-service/get_num_push_sms";
}
