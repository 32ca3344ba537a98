#include "news/data/NUV_NewsBaseRrequest.h"

#include "net/NUV_ServerManager.h"

std::string NUV_NewsBaseRrequest::requestBaseURL() const {
    return NUV_ServerManager::serverManager()->getUrlPathWithMainFun(mainFun()).value_or("");
}
