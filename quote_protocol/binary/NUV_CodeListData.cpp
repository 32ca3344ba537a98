/*
 * Converts a code-list entry between three forms: the binary wire record, the stored dictionary
 * and the protobuf row. The two dictionary methods must use the same keys, or a stored entry loses
 * that field when it is read back.
 */
#include "quote_protocol/binary/NUV_CodeListData.h"

#include "quote.pb.h"
#include "quote_protocol/binary/BinaryReader.h"

namespace {

void setText(platform::Value& dictionary, const char* key, const std::optional<std::string>& text) {
    if (text) dictionary.set(key, *text);
}

} // namespace

void NUV_CodeListData::read(BinaryReader& r, int16_t cmdVersion) {
    nMarketID = r.int16();
    nCodeType = r.int16();
    sPszCode = r.zText();
    sPYCode = r.zText();
    // The mark lies between the pinyin and the name; reading it from a version 1 record would eat
    // into the name's bytes.
    if (cmdVersion >= 2) sPszMark = r.zText();
    sPszName = r.name26();
}

platform::Value NUV_CodeListData::codeListDataToDictionary() const {
    platform::Value d = platform::Value::dictionary({{"nMarketID", int(nMarketID)}, {"nCodeType", int(nCodeType)}});
    setText(d, "sPszCode", sPszCode);
    setText(d, "sPYCode", sPYCode);
    setText(d, "sPszMark", sPszMark);
    setText(d, "sPszName", sPszName);
    return d;
}

protobuf::codeList_add_repeated NUV_CodeListData::dictionaryToCodeListData(const platform::Value& d) {
    protobuf::codeList_add_repeated row;
    row.set_market_id(int16_t(d["nMarketID"].asInteger()));
    row.set_code_type(int16_t(d["nCodeType"].asInteger()));
    // A missing text leaves the row's field unset.
    if (const auto* s = d["sPszCode"].stringPtr()) row.set_code(*s);
    if (const auto* s = d["sPYCode"].stringPtr()) row.set_pinyin(*s);
    if (const auto* s = d["sPszMark"].stringPtr()) row.set_pszmark(*s);
    if (const auto* s = d["sPszName"].stringPtr()) row.set_name(*s);
    return row;
}
