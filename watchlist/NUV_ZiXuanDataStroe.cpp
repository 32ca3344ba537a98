#include "watchlist/NUV_ZiXuanDataStroe.h"

std::string NUV_ZiXuanDataStroe::getZiXuanMarketIdCodeString(bool) { return ""; }
