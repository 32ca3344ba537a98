#include "net/NUV_WarnOrderReq.h"

void NUV_WarnOrderReq::init() {
    mainFun = 3;
    slaveFun = 6100;
    funUrl = "alarm/order/";
}
