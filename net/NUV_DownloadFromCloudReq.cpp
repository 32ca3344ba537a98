#include "net/NUV_DownloadFromCloudReq.h"

#include "net/FavorCalls.h"

void NUV_DownloadFromCloudReq::init() {
    mainFun = 5;
    slaveFun = 22;
    funUrl = FavorCalls::path("download/v1.0");
}
