#include "net/NUV_MessageContentQueryReq.h"

void NUV_MessageContentQueryReq::init() {
    mainFun = 3;
    slaveFun = 6104;
    funUrl = "alarm/smscontent/";
}
