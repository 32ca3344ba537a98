#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace protobuf {
class codeList_add_repeated;
}

// The stored code list held in memory for the key presses: answers the LIKE selects of the code list (begins
// with, ends with, contains, on the code or the pinyin, in one market or all) with the same rows under the same
// keys, ASCII letters compared without case and other characters exactly, without a pass over the table. Texts
// holding a LIKE wildcard are left to the statement. Immutable once built, so any thread may search it.
class CodeListIndex {
public:
    using CodeRow = std::shared_ptr<const protobuf::codeList_add_repeated>;
    using CodeRowsByKey = std::map<std::string, CodeRow>;
    enum class Column { Code, Pinyin };
    enum class Match { Prefix, Suffix, Contains };

    // The rows in stored order: of rows with one key, the last that matches is the one a select keeps.
    explicit CodeListIndex(std::vector<CodeRow> rows);

    // Whether the index answers a text as the statement would (no "%" or "_" in it).
    static bool serves(const std::string& text);
    // Rows keyed "code_market"; a market of 0 or less means every market.
    CodeRowsByKey match(Column column, Match match, const std::string& text, int64_t marketId) const;
    // Rows whose pinyin contains the one text or whose code contains the other, in every market.
    CodeRowsByKey matchEither(const std::string& pinyin, const std::string& code) const;
    size_t size() const { return rows_.size(); }

private:
    struct Entry {
        uint32_t row;
        uint32_t offset; // where the indexed text starts in the row's folded column
    };
    struct Sorted {
        std::vector<Entry> forward;  // every row by its folded column
        std::vector<Entry> backward; // every row by its folded column read backwards
        std::vector<Entry> inner;    // every row at every character of its folded column
    };
    void build(Column column, Sorted& sorted);
    const Sorted& sortedOf(Column column) const { return column == Column::Code ? code_ : pinyin_; }
    std::vector<uint32_t> hits(Column column, Match match, const std::string& foldedText) const;
    CodeRowsByKey rowsByKey(std::vector<uint32_t> hits, int64_t marketId) const;

    std::vector<CodeRow> rows_;
    std::vector<std::string> keys_;
    std::vector<std::string> codes_, pinyins_, reversedCodes_, reversedPinyins_;
    std::vector<bool> hasPinyin_;
    Sorted code_, pinyin_;
};
