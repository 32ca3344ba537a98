#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/network/HTTPURLResponse.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

class URLDataReceiverDelegate;
namespace platform {
class URLConnection;
}

// The connection manager's copy of one outgoing request, kept until the request ends. Everything is packed
// once; a retry on another station sends the same record again.
class ConnectData : public platform::Object {
    APP_OBJECT(ConnectData, platform::Object)
public:
    int16_t mainFun = 0;
    int16_t slaveFun = 0;
    int16_t cmdVersion = 0;
    std::optional<std::string> url; // the path below "api/" (group 6: with its parameters; (1000, 7770): whole)
    int64_t timeout = 0;            // seconds; 0 means 15 s
    int64_t reqTag = 0;
    // The stations this request went to. Any new request restarts the shared walk over the stations, so without
    // this a request failing everywhere could be sent round them again and again while others go out.
    std::set<std::string> triedBases;
    std::weak_ptr<URLDataReceiverDelegate> delegate;
    int64_t reqSize = 0;
    std::optional<platform::Data> reqData;    // binary packet, serialised protobuf message or raw upload body
    std::optional<std::string> reqBodyString; // the JSON body
    platform::ValueDictionary reqHeaderDic;
    std::optional<platform::HTTPURLResponse> receiveResponse;
    platform::Data receiveData;

protected:
    ConnectData() = default;
};

// One entry of the pending list: the connection in flight and its record.
struct RequestPackage {
    std::shared_ptr<platform::URLConnection> request;
    std::shared_ptr<ConnectData> data;
};
