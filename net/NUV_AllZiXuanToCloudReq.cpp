#include "net/NUV_AllZiXuanToCloudReq.h"

#include "net/FavorCalls.h"

void NUV_AllZiXuanToCloudReq::init() {
    mainFun = 5;
    slaveFun = 21;
    funUrl = FavorCalls::path("upload/v1.0");
}
