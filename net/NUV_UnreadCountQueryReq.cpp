/*
 * Assigns the function numbers only; init sets no funUrl here.
 */
#include "net/NUV_UnreadCountQueryReq.h"

void NUV_UnreadCountQueryReq::init() {
    mainFun = 3;
    slaveFun = 6204;
}
