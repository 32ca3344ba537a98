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

    // The rows a select's dictionary would hold, in its key order, without building it: a one-character text
    // matches thousands of rows, and a dictionary entry costs far more than finding the row. Valid while the
    // index that made it lives.
    class Matches {
    public:
        struct Entry {
            const std::string& key;
            const CodeRow& row;
        };
        class Iterator {
        public:
            Iterator(const Matches& m, size_t i) : m_(&m), i_(i) {}
            Entry operator*() const { return {m_->key(i_), m_->row(i_)}; }
            Iterator& operator++() {
                ++i_;
                return *this;
            }
            bool operator==(const Iterator& other) const { return i_ == other.i_; }

        private:
            const Matches* m_;
            size_t i_;
        };
        size_t size() const { return rows_.size(); }
        bool empty() const { return rows_.empty(); }
        const std::string& key(size_t i) const { return index_->keys_[rows_[i]]; }
        const CodeRow& row(size_t i) const { return index_->rows_[rows_[i]]; }
        Iterator begin() const { return {*this, 0}; }
        Iterator end() const { return {*this, rows_.size()}; }
        // The select's own form.
        CodeRowsByKey byKey() const;

    private:
        friend class CodeListIndex;
        Matches(const CodeListIndex& index, std::vector<uint32_t> rows) : index_(&index), rows_(std::move(rows)) {}
        const CodeListIndex* index_;
        std::vector<uint32_t> rows_; // ascending key order, one row per key
    };

    // The rows in stored order: of rows with one key, the last that matches is the one a select keeps.
    explicit CodeListIndex(std::vector<CodeRow> rows);

    // Whether the index answers a text as the statement would (no "%" or "_" in it).
    static bool serves(const std::string& text);
    // Rows keyed "code_market"; a market of 0 or less means every market.
    Matches match(Column column, Match match, const std::string& text, int64_t marketId) const;
    // Rows whose pinyin contains the one text or whose code contains the other, in every market.
    Matches matchEither(const std::string& pinyin, const std::string& code) const;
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
    Matches rowsByKey(const std::vector<uint32_t>& hits, int64_t marketId) const;

    std::vector<CodeRow> rows_;
    std::vector<std::string> keys_;
    // Each row's place when the rows are ordered by key, then by stored order; and the rows in that order.
    std::vector<uint32_t> keyPlace_, byKeyPlace_;
    // The number of each place's key among the distinct keys in order: equal keys compare without their texts.
    std::vector<uint32_t> keyGroup_;
    std::vector<std::string> codes_, pinyins_, reversedCodes_, reversedPinyins_;
    std::vector<bool> hasPinyin_;
    Sorted code_, pinyin_;
};
