#include "messages/NUV_UnreadCountQueryRes.h"

#include "foundation/NSArray+UQ_SafeAccess.h"
#include "foundation/NUV_PublicMethod.h"

APP_REGISTER_CLASS(NUV_UnreadCountQueryRes);

void NUV_UnreadCountQueryRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    auto reply = NUV_PublicMethod::JsonRes(body);
    if (!reply) return;
    const platform::Value* news = UQ_SafeAccess::dictionaryForKey(*reply, "news");
    if (!news || news->empty()) return;
    unReadCount_news_DB = UQ_SafeAccess::stringForKey(*news, "zxdb");
    unReadCount_news_GB = UQ_SafeAccess::stringForKey(*news, "zxgb");
    unReadCount_notice_DB = UQ_SafeAccess::stringForKey(*news, "tzdb");
    unReadCount_notice_GB = UQ_SafeAccess::stringForKey(*news, "tzgb");
}
