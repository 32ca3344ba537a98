#include "messages/NUV_MessagePushRes.h"

#include "foundation/NSArray+UQ_SafeAccess.h"

void NUV_MessagePushRes::unpackInforPushDataWithDictionary(const platform::Value& payload) {
    if (!payload.isDictionary()) return;
    _j_msgid = UQ_SafeAccess::integerValueForKey(payload, "_j_msgid");
    if (auto apsDictionary = UQ_SafeAccess::dictionaryForKey(payload, "aps"))
        aps = NUV_MessagePushApsData{(*apsDictionary)["alert"]};
    marketId = UQ_SafeAccess::stringForKey(payload, "marketId");
    newsTime = UQ_SafeAccess::stringForKey(payload, "newsTime");
    newsType = UQ_SafeAccess::stringForKey(payload, "newsType");
    stockCode = UQ_SafeAccess::stringForKey(payload, "stockCode");
    stockName = UQ_SafeAccess::stringForKey(payload, "stockName");
    newsId = UQ_SafeAccess::stringForKey(payload, "newsId");
}
