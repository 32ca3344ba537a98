#pragma once

#include "platform/core/Value.h"

namespace protobuf {
class codeList_add_repeated;
}

// What the search history adds to the generated code-list row: its entry form and back, and whether the
// security is in the watch-list.
namespace History {

// A row from a history entry: market id and code type from the entry's integer values, texts when present.
protobuf::codeList_add_repeated initWithHistoryDict(const platform::Value& entry);
// The history entry of a row: "nMarketID" and "nCodeType" as 16-bit numbers, a text the row lacks left out.
platform::Value NUV_codeListDataToDictionary(const protobuf::codeList_add_repeated& row);
// Whether the row's code and market id are in the default watch-list group.
bool bZiXuan(const protobuf::codeList_add_repeated& row);

} // namespace History
