#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "messages/centre/MessageListScreen.h"

// The new-share messages of the message centre (type "3"): each row shows its content, a tap on any row opens the
// new-share calendar, and a refused page shows the service's message. It also leads to the one-key subscription
// (jumpToSGAction): through registration while no account is signed in, then the trade pages.
class UQ_MeMessageXGController : public MessageListScreen, public NUV_RegisterViewControllerDelegate {
    APP_OBJECT(UQ_MeMessageXGController, MessageListScreen)

public:
    static constexpr const char* kCalendarTitle = "新股日历";

    std::string messageType() const override { return "3"; }
    std::string emptyText() const override { return "暂时没有新股哦~"; }

    void jumpToXGRL();
    void jumpToSGAction();
    void jumpToLoginWeb();
    void loginJumpToWeb();
    void noLoginJumpToWeb();
    void registerViewControllerComplete() override;

protected:
    UQ_MeMessageXGController() = default;
    void fillCell(UQ_MeMessageCell& cell, const std::shared_ptr<NUV_MsgServicePushListData>& row) override;
    void openRow(const std::shared_ptr<NUV_MsgServicePushListData>& row) override;
    bool showsRefusal() const override { return true; }
};
