/*
 * Fills the announcement rows and copies a tapped row's texts into a new detail screen.
 */
#include "messages/centre/UQ_MeMessageGGController.h"

#include "messages/NUV_MsgServicePushListData.h"
#include "messages/centre/UQ_MeMessageCell.h"
#include "messages/centre/UQ_MeMessageDetailViewController.h"
#include "platform/ui/NavigationController.h"

APP_REGISTER_CLASS(UQ_MeMessageGGController);

void UQ_MeMessageGGController::fillCell(UQ_MeMessageCell& cell,
                                        const std::shared_ptr<NUV_MsgServicePushListData>& row) {
    cell.setGGWithModel(row);
}

void UQ_MeMessageGGController::openRow(const std::shared_ptr<NUV_MsgServicePushListData>& row) {
    auto navigation = navigationController();
    // Without a navigation controller or a row the tap does nothing.
    if (!navigation || !row) return;
    auto detail = UQ_MeMessageDetailViewController::create();
    // A missing title or body becomes an empty text, while a missing time is passed on as missing.
    detail->setTitleStr(row->title.value_or(""));
    detail->setTimeStr(row->time);
    detail->setContentStr(row->content.value_or(""));
    navigation->pushViewController(detail, false);
    // Must follow the three setters, since it reads the texts they stored.
    detail->setSourceContent();
}
