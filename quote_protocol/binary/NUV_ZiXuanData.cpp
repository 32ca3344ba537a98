/*
 * Handles a watch-list row in two forms. read() takes the full snapshot from the wire, in wire
 * order; the two dictionary functions store and restore a reduced row of market, texts and the
 * values listed in kStoredValues. Fields outside that set, such as nType and the five-level book,
 * are back at their defaults after a round trip.
 */
#include "quote_protocol/binary/NUV_ZiXuanData.h"

#include "quote_protocol/NFloat.h"
#include "quote_protocol/binary/BinaryReader.h"

#include <utility>

namespace {

// The value fields the stored form keeps, by key.
using Field = std::shared_ptr<NFloat> NUV_ZiXuanData::*;
// Both directions walk this table, so one new line extends writing and reading together. The keys
// are part of the stored form: after a rename, values saved under the old key would no longer be
// found.
const std::pair<const char*, Field> kStoredValues[] = {
    {"nZrsp", &NUV_ZiXuanData::nZrsp}, {"nJrkp", &NUV_ZiXuanData::nJrkp}, {"nZgcj", &NUV_ZiXuanData::nZgcj},
    {"nZdcj", &NUV_ZiXuanData::nZdcj}, {"nZjcj", &NUV_ZiXuanData::nZjcj}, {"nCjss", &NUV_ZiXuanData::nCjss},
    {"nCjje", &NUV_ZiXuanData::nCjje}, {"nZd", &NUV_ZiXuanData::nZd},     {"nZdf", &NUV_ZiXuanData::nZdf},
    {"nHsl", &NUV_ZiXuanData::nHsl},   {"hSyl", &NUV_ZiXuanData::hSyl},
};

// Writes no key for a missing text, which textOf() later turns back into nullopt.
void setText(platform::Value& dictionary, const char* key, const std::optional<std::string>& text) {
    if (text) dictionary.set(key, *text);
}

std::optional<std::string> textOf(const platform::Value& dictionary, const char* key) {
    if (const auto* s = dictionary[key].stringPtr()) return *s;
    return std::nullopt;
}

} // namespace

// Unlike the ranking row, this layout has no version switch. The caller has to check the reader's
// state, since nothing here reports a short payload.
void NUV_ZiXuanData::read(BinaryReader& r) {
    nMarketID = r.int16();
    nType = r.int16();
    sPszCode = r.code9();
    sPszName = r.name26();
    sPszMark = r.zText();
    for (auto* f : {&nZrsp, &nZhsj, &nJrkp, &nZgcj, &nZdcj, &nZjcj, &nCjss, &nCjje, &nCcl, &nHsj, &nLimUp, &nLimDown})
        *f = r.word();
    // On the wire the nBjg and nBsl members alternate level by level, while the header declares
    // them in separate groups. Sorting this list to match the header would mix up the levels.
    for (auto* f : {&nBjg1, &nBsl1, &nBjg2, &nBsl2, &nBjg3, &nBsl3, &nBjg4, &nBsl4, &nBjg5, &nBsl5}) *f = r.word();
    for (auto* f : {&nSjg1, &nSsl1, &nSjg2, &nSsl2, &nSjg3, &nSsl3, &nSjg4, &nSsl4, &nSjg5, &nSsl5}) *f = r.word();
    for (auto* f : {&nZd, &nZdf, &nZl, &nWb, &nLb, &n5Min, &nCjjj}) *f = r.word();
    bSuspended = r.u8();
    for (auto* f : {&nHsl, &hSyl, &fBuy, &fSell}) *f = r.word();
    strLinkFlag = r.zText();
    nZZZQValPrice = r.word();
    sZZZQValPrice = r.zText();
    pszBKCode = r.zText();
    // Read with wText(), where the ranking row uses name26() for its member of the same name, so
    // the two readers cannot share this part.
    pszBKName = r.wText();
    nBKzdf = r.word();
}

platform::ValueArray NUV_ZiXuanData::ziXuanDataToDictionary(const std::vector<std::shared_ptr<NUV_ZiXuanData>>& rows,
                                                            int16_t) {
    platform::ValueArray out;
    for (const auto& row : rows) {
        if (!row) continue;
        platform::Value d = platform::Value::dictionary({{"nMarketID", int(row->nMarketID)}});
        setText(d, "sPszCode", row->sPszCode);
        setText(d, "sPszName", row->sPszName);
        setText(d, "sPszMark", row->sPszMark);
        // A bare row's missing values are kept as zeros, so that every stored row has all eleven.
        for (const auto& [key, field] : kStoredValues) d.set(key, NFloat::nFloatDictionary((*row).*field));
        out.push_back(std::move(d));
    }
    return out;
}

std::vector<std::shared_ptr<NUV_ZiXuanData>> NUV_ZiXuanData::dictionaryToZiXuanData(const platform::Value& rows,
                                                                                    int16_t) {
    std::vector<std::shared_ptr<NUV_ZiXuanData>> out;
    const auto* array = rows.arrayPtr();
    if (!array) return out;
    for (const auto& d : *array) {
        if (!d.isDictionary()) continue;
        auto row = NUV_ZiXuanData::create();
        // The stored number was widened from an int16_t, so narrowing it gives back the same
        // market.
        row->nMarketID = int16_t(d["nMarketID"].asInteger());
        row->sPszCode = textOf(d, "sPszCode");
        row->sPszName = textOf(d, "sPszName");
        row->sPszMark = textOf(d, "sPszMark");
        for (const auto& [key, field] : kStoredValues) (*row).*field = NFloat::nfloatDictionary(d[key]);
        out.push_back(std::move(row));
    }
    return out;
}
