#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>
#include <string>

class BinaryReader;
namespace protobuf {
class codeList_add_repeated;
}

// One entry of the code list: what the stock keyboard searches (code, pinyin initials, name).
class NUV_CodeListData : public platform::Object {
    APP_OBJECT(NUV_CodeListData, platform::Object)
public:
    int16_t nMarketID = 0;
    int16_t nCodeType = 0;
    std::optional<std::string> sPszCode;
    std::optional<std::string> sPYCode;
    std::optional<std::string> sPszMark;
    std::optional<std::string> sPszName;

    // An added entry of the binary reply; the mark is on the wire from cmdVersion 2 on.
    void read(BinaryReader& reader, int16_t cmdVersion);

    // The form the search history stores; a text key is absent when its text is none.
    platform::Value codeListDataToDictionary() const;
    // A protobuf code-list row from that form (the search shows both kinds of result alike).
    static protobuf::codeList_add_repeated dictionaryToCodeListData(const platform::Value& dictionary);

protected:
    NUV_CodeListData() = default;
};
