#pragma once

#include "messages/centre/MessageListScreen.h"

// The activity messages of the message centre (type "8"): each row shows its title, and a tap opens the message's
// page in the web screen.
class UQ_MeMessageHDController : public MessageListScreen {
    APP_OBJECT(UQ_MeMessageHDController, MessageListScreen)

public:
    std::string messageType() const override { return "8"; }
    std::string emptyText() const override { return "暂时没有消息哦~"; }

protected:
    UQ_MeMessageHDController() = default;
    void fillCell(UQ_MeMessageCell& cell, const std::shared_ptr<NUV_MsgServicePushListData>& row) override;
    void openRow(const std::shared_ptr<NUV_MsgServicePushListData>& row) override;
};
