#include "f10/NUV_FSListRequest.h"

#include "net/NUV_ServerManager.h"
#include "news/data/NUV_NewsBaseRrequest.h"

std::string NUV_FSListRequest::requestBaseURL() const {
    return NUV_ServerManager::serverManager()->getUrlPathWithMainFun(mainFun()).value_or("");
}

int16_t NUV_FSListRequest::mainFun() const { return NUV_NewsBaseRrequest::kNewsMainFun; }

platform::Value NUV_FSListRequest::requestParameters() const {
    return param ? platform::json::toDictionary(*param) : platform::Value::dictionary();
}
