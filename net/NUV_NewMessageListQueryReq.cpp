/*
 * Sets only the function numbers; init assigns no path.
 */
#include "net/NUV_NewMessageListQueryReq.h"

void NUV_NewMessageListQueryReq::init() {
    mainFun = 3;
    slaveFun = 6203;
}
