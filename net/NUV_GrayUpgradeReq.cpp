/*
 * Sets only the function numbers; funUrl is left to the sender.
 */
#include "net/NUV_GrayUpgradeReq.h"

void NUV_GrayUpgradeReq::init() {
    mainFun = 5;
    slaveFun = 19;
}
