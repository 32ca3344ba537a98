/*
 * Unpacks a submission answer into its status and the reply text, which it also wraps in a chat
 * record.
 */
#include "me/feedback/NUV_FeedbackAddRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "me/feedback/NUV_FeedbackInfoData.h"

APP_REGISTER_CLASS(NUV_FeedbackAddRes);

void NUV_FeedbackAddRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    // Created before the body is checked, so the early return below still leaves a record.
    feedbackData = NUV_FeedbackInfoData::create();
    auto reply = NUV_PublicMethod::JsonRes(body);
    if (!reply || !reply->isDictionary()) return;
    errCode = NUV_FeedbackInfoData::textForKey(*reply, "errCode");
    errMsg = NUV_FeedbackInfoData::textForKey(*reply, "errMsg");
    reply_content = NUV_FeedbackInfoData::textForKey(*reply, "reply_content");
    feedbackData->REPLY_CONTENT = reply_content;
}
