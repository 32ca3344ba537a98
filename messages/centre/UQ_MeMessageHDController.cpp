/*
 * Fills the activity rows in the same form as the announcements and hands a tapped row's address
 * to a new web screen.
 */
#include "messages/centre/UQ_MeMessageHDController.h"

#include "messages/NUV_MsgServicePushListData.h"
#include "messages/centre/UQ_MeMessageCell.h"
#include "platform/ui/NavigationController.h"
#include "web/UQ_NetWebViewController.h"

APP_REGISTER_CLASS(UQ_MeMessageHDController);

void UQ_MeMessageHDController::fillCell(UQ_MeMessageCell& cell,
                                        const std::shared_ptr<NUV_MsgServicePushListData>& row) {
    cell.setGGWithModel(row);
}

void UQ_MeMessageHDController::openRow(const std::shared_ptr<NUV_MsgServicePushListData>& row) {
    auto navigation = navigationController();
    if (!navigation || !row) return;
    auto web = UQ_NetWebViewController::create();
    // Set before the push, so the screen has its address when it is shown. A row without one still
    // opens the screen, with an empty path.
    web->urlPath = row->url.value_or("");
    navigation->pushViewController(web, false);
}
