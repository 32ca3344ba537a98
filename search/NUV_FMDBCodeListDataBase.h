#pragma once

#include "news/NUV_FMDBDataBase.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class Value;
}
namespace protobuf {
class codeList_add_repeated;
class codeList_rep;
} // namespace protobuf

// The stored code list: "CodeListFMDB.sqlite" in Documents with the table "CodeList_Table", reached through one
// shared database queue, seeded from the copy among the resources. Class operations only; each runs on the
// shared queue and returns when its statements are done, so any thread may call them.
class NUV_FMDBCodeListDataBase : public NUV_FMDBDataBase {
public:
    static constexpr const char* kFileName = "CodeListFMDB.sqlite";
    static constexpr const char* kTableName = "CodeList_Table";

    using CodeRow = std::shared_ptr<const protobuf::codeList_add_repeated>;
    using CodeRowsByKey = std::map<std::string, CodeRow>;

    static std::string databasePath();

    // Makes the table when it is missing. A Documents file that is no database, or whose table lacks the columns,
    // is first set aside (renamed with ".damaged") and a new one started.
    static bool createTable();
    // True once after the shared queue set a Documents file aside, so that the list is seeded again.
    static bool takeSetAside();
    // Replaces the Documents file with the resources' copy (copied beside it, then renamed over it); the queue is
    // closed for the swap and opens on the new file. False when the resources hold none or the copy failed.
    static bool insertCodeListFromProject();

    // Inserts the rows in one transaction (always true; a failing row rolls the whole batch back).
    static bool insertCodeListWithCodeArray(const std::vector<protobuf::codeList_add_repeated>& rows,
                                            bool useTransaction, bool queryCodeList);
    // True when the batch was committed.
    static bool addCodeData(const std::vector<protobuf::codeList_add_repeated>& rows, bool queryCodeList);
    // The rows of row dictionaries (values of "CodeList.plist"'s "item"), market id and code type as 16-bit.
    static std::vector<protobuf::codeList_add_repeated> rowsOfDictionaries(const platform::Value& items);

    // A single row; NO when the (market, code) is stored already or the statement failed.
    static bool insertCodeListWithMarketID(int64_t marketId, const std::string& pinyin, int64_t codeType,
                                           const std::string& code, const std::string& name, const std::string& mark);
    static bool insertCodeListWithCategoryCode(int64_t marketId, const std::string& pinyin, int64_t codeType,
                                               const std::string& code, const std::string& name,
                                               const std::string& mark);
    static bool deleteCodeListWithMarketID(int64_t marketId, const std::string& code);
    static bool deleteAllDataFromAllTabel();
    // Applies a code-list reply's deletions and additions in one transaction; true when it was committed.
    static bool applyCodeListReply(const protobuf::codeList_rep& reply);

    static bool selectExistCodeListTable();
    static bool selectExistWithMarketID(int64_t marketId, const std::string& code);

    // Rows keyed "code_market". A market of 0 or less means every market; the texts are LIKE patterns' cores.
    static CodeRowsByKey selectCodeListWithPYCode(const std::string& pinyin, const std::string& code, bool isBegin);
    static CodeRowsByKey selectCodeListWithPYCode(const std::string& pinyin, int64_t marketId);
    static CodeRowsByKey selectHasPrefixCodeListWithPYCode(const std::string& pinyin, int64_t marketId);
    static CodeRowsByKey selectHasSuffixCodeListWithPYCode(const std::string& pinyin, int64_t marketId);
    static CodeRowsByKey selectCodeListWithPszCode(const std::string& code, int64_t marketId);
    static CodeRowsByKey selectHasPrefixCodeListWithPszCode(const std::string& code, int64_t marketId);
    static CodeRowsByKey selectHasSuffixCodeListWithPszCode(const std::string& code, int64_t marketId);
    // Every row in stored order, duplicates included (what the search index is built from).
    static std::vector<CodeRow> selectAllCodeListRows();
    // Every row of the resources' copy, keyed "code" followed by the market; read through a queue of its own.
    static CodeRowsByKey getCodeListFromLocalFile();
};
