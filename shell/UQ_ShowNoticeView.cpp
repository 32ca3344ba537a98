/*
 * Joins the valid notices into one text and shows it in an alert, reporting completion to a weakly
 * held delegate. The delegate hears at once if there is no text, otherwise when the tagged alert
 * is cancelled. Notices and the last shown date come from the shared settings, which this code
 * only reads.
 */
#include "shell/UQ_ShowNoticeView.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NUV_LocalizedText.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "platform/ui/View.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/NUV_AlertView.h"

namespace {

constexpr const char* kIdeographicSpace = "\u3000";

} // namespace

std::string UQ_ShowNoticeView::getTextContent() const {
    auto settings = NUV_SettingManager::shareInstance();
    if (settings->noticeArray.empty()) return {};
    const std::string today = NUV_Manage::nuv_dateStrWithToday();
    // The dates are compared as text, so both must use one format that sorts by time. A stored
    // date equal to today, or later, yields no text.
    if (!settings->noticeDate.empty() && !(settings->noticeDate < today)) return {};
    // Converted to milliseconds to match validTime; a notice whose time equals this moment is
    // already left out.
    const double nowMs = platform::Clock::now().secondsSince1970 * 1000;
    std::string text;
    for (const auto& notice : settings->noticeArray) {
        if (!notice.isDictionary() || notice.empty()) continue;
        if (!(UQ_SafeAccess::doubleValueForKey(notice, "validTime") > nowMs)) continue;
        // A notice without a title or a content shows an empty line there rather than a placeholder word.
        const std::string one = UQ_SafeAccess::stringForKey(notice, "title").value_or("") + "\n" +
                                UQ_SafeAccess::stringForKey(notice, "content").value_or("");
        // Each full-width space becomes two ordinary spaces.
        text += platform::text::replacingOccurrences(one, kIdeographicSpace, "  ");
    }
    return text;
}

void UQ_ShowNoticeView::showNoticeInfor(const std::shared_ptr<platform::ui::View>& view) {
    const std::string text = getTextContent();
    if (text.empty()) {
        if (auto delegate = uq_delegate.lock()) delegate->uq_completeNoticeShow();
        return;
    }
    auto alert = NUV_AlertView::createAlertViewWithTextViewWithTextViewBottomLine(
        0, text, true, std::string("公告信息"), std::nullopt, NUV_LocalizedText("nuv_known"), kNoticeAlertTag,
        sharedAs<UQ_ShowNoticeView>());
    if (view) view->addSubview(alert);
}

void UQ_ShowNoticeView::alertViewCancelWithAlertView(NUV_AlertView& alertView) {
    // The tag picks out the notice alert, so cancelling another alert that reports here does not
    // signal completion.
    if (alertView.tag() != kNoticeAlertTag) return;
    if (auto delegate = uq_delegate.lock()) delegate->uq_completeNoticeShow();
}
