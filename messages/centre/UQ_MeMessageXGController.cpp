/*
 * Fills the new-share rows, opens the calendar on a tap, and passes the subscription steps on to
 * NewShareSubscription with itself as the screen to work from.
 */
#include "messages/centre/UQ_MeMessageXGController.h"

#include "messages/NUV_MsgServicePushListData.h"
#include "messages/centre/UQ_MeMessageCell.h"
#include "new_shares/NewShareSubscription.h"
#include "new_shares/UQ_NewStockNewsViewController.h"
#include "platform/ui/NavigationController.h"

APP_REGISTER_CLASS(UQ_MeMessageXGController);

void UQ_MeMessageXGController::fillCell(UQ_MeMessageCell& cell,
                                        const std::shared_ptr<NUV_MsgServicePushListData>& row) {
    cell.setUpWithModel(row);
}

// The row is not looked at, so even a null one opens the calendar.
void UQ_MeMessageXGController::openRow(const std::shared_ptr<NUV_MsgServicePushListData>&) { jumpToXGRL(); }

void UQ_MeMessageXGController::jumpToXGRL() {
    auto navigation = navigationController();
    if (!navigation) return;
    auto calendar = UQ_NewStockNewsViewController::create();
    calendar->setTitleName(kCalendarTitle);
    navigation->pushViewController(calendar, true);
}

void UQ_MeMessageXGController::jumpToSGAction() {
    // This screen is also the registration delegate: registerViewControllerComplete is where the
    // flow started here is taken up again once registration is done.
    NewShareSubscription::start(
        *this, std::static_pointer_cast<NUV_RegisterViewControllerDelegate>(sharedAs<UQ_MeMessageXGController>()));
}

void UQ_MeMessageXGController::registerViewControllerComplete() {
    // Passes a shared pointer, whereas the three web steps below take a plain reference.
    NewShareSubscription::registrationCompleted(sharedAs<UQ_MeMessageXGController>());
}

void UQ_MeMessageXGController::jumpToLoginWeb() { NewShareSubscription::jumpToLoginWeb(*this); }
void UQ_MeMessageXGController::loginJumpToWeb() { NewShareSubscription::loginJumpToWeb(*this); }
void UQ_MeMessageXGController::noLoginJumpToWeb() { NewShareSubscription::noLoginJumpToWeb(*this); }
