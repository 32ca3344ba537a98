#include "news/data/TavGAONewsDetailRequest.h"

#include "news/data/TavGAOTimeRequest.h"

std::string TavGAONewsDetailRequest::requestURL() const { return TavGAOTimeRequest::gaoServiceURL("getDataAction"); }
