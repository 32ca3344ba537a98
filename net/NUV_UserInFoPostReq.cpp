#include "net/NUV_UserInFoPostReq.h"

void NUV_UserInFoPostReq::init() {
    mainFun = 5;
    slaveFun = 16;
    funUrl = "system/user/info/update/";
}
