/*
 * Names one fixed file, so the parameter is an empty text rather than nullopt.
 */
#include "net/NUV_XinGuZiXunReq.h"

void NUV_XinGuZiXunReq::init() {
    mainFun = 6;
    slaveFun = 6002;
    funUrl = "news/ipo/ipo.json";
}

std::optional<std::string> NUV_XinGuZiXunReq::packageParameterWithVersion(int64_t) { return std::string(); }
