/*
 * Builds the whole push address in init; with no base address for main function 1000, funUrl is
 * not assigned here.
 */
#include "net/NUV_ProtobufPushReq.h"

#include "net/NUV_ConnectionManager.h"
#include "net/NUV_ServerManager.h"

void NUV_ProtobufPushReq::init() {
    mainFun = 1000;
    slaveFun = 7770;
    auto base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(mainFun);
    if (base) funUrl = *base + NUV_ConnectionManager::kPushLoginPath;
}
