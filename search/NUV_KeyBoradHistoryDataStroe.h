#pragma once

#include "platform/core/Value.h"

#include <memory>
#include <vector>

class NUV_CodeListData;
namespace protobuf {
class codeList_add_repeated;
}

// The securities last opened from the stock search, newest first and at most 10, kept in memory for the launch
// and in "KeyBoradHistory.plist" in Documents (entries as codeList_add_repeated+History makes them). Main thread
// only.
class NUV_KeyBoradHistoryDataStroe {
public:
    static constexpr const char* kFileName = "KeyBoradHistory.plist";
    static constexpr size_t kMaxCount = 10;

    // Adds the row as the newest entry; an equal entry already there moves to the front. A name, pinyin or mark
    // the file cannot hold (a NUL, bytes that are not UTF-8) is left out of the entry; a row whose code it cannot
    // hold is not added. True when the file holds the history; false when nothing was added or the file was not
    // written (the history in memory keeps the change, and the next change writes it whole again).
    static bool addKeyBoradHistory(const protobuf::codeList_add_repeated& row);
    static bool addKeyBoradHistory(const NUV_CodeListData& row);
    // Empties the history and writes the empty list; false when the file was not written.
    static bool cleanKeyBoradHistoryArray();
    // Deletes the file and empties the history in memory; false, with both kept, when the file stays (a folder of
    // that name, a refused removal).
    static bool removeKeyBoradHistoryFile();
    // One row per entry, newest first.
    static std::vector<std::shared_ptr<const protobuf::codeList_add_repeated>> getKeyBoradHistoryArray();
    // Removes an entry equal to the given one; true when there was one.
    static bool isKeyBoradHistory(const platform::Value& entry);

private:
    static bool addEntry(const platform::Value& row);
};
