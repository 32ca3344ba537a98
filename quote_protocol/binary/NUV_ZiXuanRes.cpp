/*
 * Reads a watch-list reply into row objects and turns a reply into a dictionary and back. The rows
 * do their own reading and conversion; nFrom is not carried through the dictionary.
 */
#include "quote_protocol/binary/NUV_ZiXuanRes.h"

#include "quote_protocol/binary/BinaryReader.h"
#include "quote_protocol/binary/NUV_ZiXuanData.h"
#include "startup/settings/store/NUV_SettingManager.h"

APP_REGISTER_CLASS(NUV_ZiXuanRes);

void NUV_ZiXuanRes::unpack(std::span<const uint8_t> payload, int32_t length, int16_t) {
    BinaryReader r(payload, length);
    nFrom = r.int16();
    nZXCount = r.int16();
    // With 20 asked for, a claimed 21 becomes -1, so the loop below does not run and arrZiXuan
    // gets no rows.
    if (nZXCount > NUV_SettingManager::shareInstance()->nRequestZiXuanCount) nZXCount = -1;
    for (int i = 0; i < nZXCount; ++i) {
        auto row = NUV_ZiXuanData::create();
        row->read(r);
        // A payload that ends early keeps the rows already complete and drops the partial one;
        // nZXCount stays at the announced number.
        if (!r.ok()) return;
        arrZiXuan.push_back(std::move(row));
    }
}

platform::Value NUV_ZiXuanRes::ziXuanResToDictionary(const std::shared_ptr<NUV_ZiXuanRes>& reply, int16_t cmdVersion) {
    platform::Value d = platform::Value::dictionary();
    if (!reply) return d;
    d.set("nZXCount", int(reply->nZXCount));
    d.set("arrZiXuan", NUV_ZiXuanData::ziXuanDataToDictionary(reply->arrZiXuan, cmdVersion));
    if (reply->zxLastCasheTime) d.set("zxLastCasheTime", *reply->zxLastCasheTime);
    return d;
}

std::shared_ptr<NUV_ZiXuanRes> NUV_ZiXuanRes::dictionaryToZiXuanRes(const platform::Value& dictionary,
                                                                    int16_t cmdVersion) {
    auto reply = NUV_ZiXuanRes::create();
    reply->nZXCount = int16_t(dictionary["nZXCount"].asInteger());
    reply->arrZiXuan = NUV_ZiXuanData::dictionaryToZiXuanData(dictionary["arrZiXuan"], cmdVersion);
    if (const auto* s = dictionary["zxLastCasheTime"].stringPtr()) reply->zxLastCasheTime = *s;
    return reply;
}
