#include "net/NUV_WarnQueryReq.h"

void NUV_WarnQueryReq::init() {
    mainFun = 3;
    slaveFun = 6101;
    funUrl = "alarm/query/";
}
