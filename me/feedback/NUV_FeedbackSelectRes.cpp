/*
 * Unpacks the feedback history into its status and a list of records built by
 * NUV_FeedbackInfoData::fromItem.
 */
#include "me/feedback/NUV_FeedbackSelectRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "me/feedback/NUV_FeedbackInfoData.h"

APP_REGISTER_CLASS(NUV_FeedbackSelectRes);

void NUV_FeedbackSelectRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = NUV_PublicMethod::JsonRes(body);
    if (!reply || !reply->isDictionary()) return;
    errCode = NUV_FeedbackInfoData::textForKey(*reply, "errCode");
    errMsg = NUV_FeedbackInfoData::textForKey(*reply, "errMsg");
    const platform::Value* items = reply->find("feedback");
    // The status is already stored at this point, so an answer without a list keeps its error
    // text.
    if (!items || !items->isArray()) return;
    std::vector<std::shared_ptr<NUV_FeedbackInfoData>> list;
    for (size_t i = 0; i < items->size(); ++i) {
        const platform::Value& item = (*items)[i];
        // Entries that are not objects are dropped: two objects and a null give two records.
        if (item.isDictionary()) list.push_back(NUV_FeedbackInfoData::fromItem(item));
    }
    if (!list.empty()) feedbackArray = std::move(list);
}
