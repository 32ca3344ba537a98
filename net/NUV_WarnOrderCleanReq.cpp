#include "net/NUV_WarnOrderCleanReq.h"

void NUV_WarnOrderCleanReq::init() {
    mainFun = 3;
    slaveFun = 6015;
    funUrl = "alarm/clear/";
}
