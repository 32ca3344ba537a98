#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <optional>
#include <string>

// One entry of the new-message list; isRead is ours and starts unread.
class NUV_NewMessageListData : public platform::Object {
    APP_OBJECT(NUV_NewMessageListData, platform::Object)
public:
    std::optional<std::string> ack;
    std::optional<std::string> content;
    std::optional<std::string> createTime;
    std::optional<std::string> descrip;
    std::optional<std::string> detailImageUrl;
    std::optional<std::string> msgId;
    std::optional<std::string> tittle;
    std::optional<std::string> destType;
    std::optional<std::string> topicId;
    std::optional<std::string> destId;
    bool isRead = false;

    static const platform::json::Fields<NUV_NewMessageListData>& fields();

protected:
    NUV_NewMessageListData() = default;
    void init() {}
};
