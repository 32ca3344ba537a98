#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace google::protobuf {
class Message;
}

// The reply record handed to a requester: a new one for every callback.
class ReceiverData : public platform::Object {
    APP_OBJECT(ReceiverData, platform::Object)
public:
    int16_t mainFun = 0;
    int16_t slaveFun = 0;
    int16_t cmdVersion = 0;
    int64_t responseTag = 0;
    // The parsed reply: a reply object, or a protobuf reply message (messageData), or nothing.
    std::shared_ptr<platform::Object> data;
    std::shared_ptr<google::protobuf::Message> messageData;
    int16_t errorNo = 0;
    std::optional<std::string> errorMeg;
    std::optional<std::string> url;

    bool hasData() const { return data != nullptr || messageData != nullptr; }
    // Finished: something was parsed, no error number and no error message.
    bool isFinished() const { return hasData() && errorNo == 0 && !errorMeg.has_value(); }

    template <class T>
    std::shared_ptr<T> dataAs() const {
        return std::dynamic_pointer_cast<T>(data);
    }
    template <class T>
    std::shared_ptr<T> messageAs() const {
        return std::dynamic_pointer_cast<T>(messageData);
    }

protected:
    ReceiverData() = default;
};
