/*
 * Parses a quota reply's JSON body and copies its six figures into the fields, the amounts by way
 * of NFloat.
 */
#include "quote_protocol/binary/ConnectQuotaFields.h"

#include "foundation/NUV_PublicMethod.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/JsonFields.h"

using namespace JsonFields;

void ConnectQuotaFields::readQuota(const platform::Data& body) {
    auto json = NUV_PublicMethod::JsonRes(body);
    // An empty dictionary stands in for an unusable body, so the lines below need no second path:
    // each text becomes none and each amount is made from 0.
    const platform::Value object = json && json->isDictionary() ? *json : platform::Value::dictionary();
    amountFlag = value(object, "amountFlag");
    mkStatus = value(object, "mkStatus");
    updateDate = value(object, "updateDate");
    updateTime = value(object, "updateTime");
    // The amounts are packed quote words, sent as numbers or as texts of digits.
    beginAmount = NFloat::initWithValue(int32_t(integer(object, "initAmount")));
    lastAmount = NFloat::initWithValue(int32_t(integer(object, "lastAmount")));
}
