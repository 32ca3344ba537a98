/*
 * Shows the rating prompt and turns the pressed button into a call on the delegate. The stored
 * comment date is cleared and written out before the alert appears, so it is gone whichever button
 * is pressed, and even when there is no window to show the alert on.
 */
#include "shell/UQ_ClickLikeAlert.h"

#include "foundation/NUV_LocalizedText.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/DesignScale.h"
#include "widgets/HOLV_AlertView.h"

void UQ_ClickLikeAlert::uq_showCommentAlert(const std::shared_ptr<platform::ui::View>& view) { showAlertView(view); }

void UQ_ClickLikeAlert::showAlertView(const std::shared_ptr<platform::ui::View>&) {
    auto settings = NUV_SettingManager::shareInstance();
    settings->commentDate.clear();
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kCommentDate);
    auto alert = HOLV_AlertView::createAlertViewWithImageName(
        "GongGaoImage1", design_scale::scaled(-57), NUV_LocalizedText("nuv_CommentTitle"),
        NUV_LocalizedText("nuv_CommentSubTitle"), NUV_LocalizedText("nuv_CommentCancle"),
        NUV_LocalizedText("nuv_CommentDianZan"), NUV_LocalizedText("nuv_CommentTucao"), kCommentAlertTag,
        sharedAs<UQ_ClickLikeAlert>());
    if (auto window = platform::ui::Application::shared()->appWindow()) window->addSubview(alert);
}

void UQ_ClickLikeAlert::NUV_AlertViewClickedButtonAtIndex(NUV_AlertView& alertView, int64_t index) {
    // The tag ties the answer to this prompt; an alert with another tag is ignored.
    if (alertView.tag() != kCommentAlertTag) return;
    auto delegate = uq_delegate.lock();
    if (!delegate) return;
    // Index 0 is the like button and 1 the complain button, so the cancel button is not counted
    // here. With the delegate gone, neither answer has an effect.
    if (index == 0) delegate->uq_clickEvaluate();
    if (index == 1) delegate->uq_clickFeedBack();
}

void UQ_ClickLikeAlert::alertViewCancelWithAlertView(NUV_AlertView&) {}
