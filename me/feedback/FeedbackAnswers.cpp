/*
 * Reads the outcome of a feedback submission; a missing errCode compares unequal to "0", so an
 * answer without a status takes the error path.
 */
#include "me/feedback/FeedbackAnswers.h"

#include "foundation/NUV_LocalizedKeys.h"
#include "foundation/NUV_LocalizedText.h"
#include "me/feedback/NUV_FeedbackAddRes.h"

namespace FeedbackAnswers {

bool succeeded(const NUV_FeedbackAddRes& answer) { return answer.errCode == "0"; }

std::string errorMessage(const NUV_FeedbackAddRes& answer) {
    if (answer.errMsg && !answer.errMsg->empty()) return *answer.errMsg;
    return NUV_LocalizedText(NUV_LocalizedKeys::kNetWorkBusy);
}

} // namespace FeedbackAnswers
