#pragma once

#include "messages/centre/MessageListScreen.h"

// The announcements of the message centre (type "2"): each row shows its title, and a tap opens the announcement
// in the message detail screen.
class UQ_MeMessageGGController : public MessageListScreen {
    APP_OBJECT(UQ_MeMessageGGController, MessageListScreen)

public:
    std::string messageType() const override { return "2"; }
    std::string emptyText() const override { return "暂时没有公告哦~"; }

protected:
    UQ_MeMessageGGController() = default;
    void fillCell(UQ_MeMessageCell& cell, const std::shared_ptr<NUV_MsgServicePushListData>& row) override;
    void openRow(const std::shared_ptr<NUV_MsgServicePushListData>& row) override;
};
