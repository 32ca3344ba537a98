/*
 * Sets the function numbers and a fixed path; no input is needed.
 */
#include "net/NUV_newStockTitReq.h"

void NUV_newStockTitReq::init() {
    mainFun = 6;
    slaveFun = 6014;
    funUrl = "news/ipo/ipo.json";
}
