#include "search/CodeListIndex.h"

#include "quote.pb.h"

#include <algorithm>
#include <string_view>

namespace {

// LIKE's comparison: ASCII letters without case, every other byte as it is.
std::string folded(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return out;
}

std::string reversed(std::string text) {
    std::reverse(text.begin(), text.end());
    return text;
}

bool isCharacterStart(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

} // namespace

CodeListIndex::CodeListIndex(std::vector<CodeRow> rows) : rows_(std::move(rows)) {
    for (const auto& row : rows_) {
        keys_.push_back(row->code() + "_" + std::to_string(row->market_id()));
        codes_.push_back(folded(row->code()));
        pinyins_.push_back(folded(row->pinyin()));
        reversedCodes_.push_back(reversed(codes_.back()));
        reversedPinyins_.push_back(reversed(pinyins_.back()));
        hasPinyin_.push_back(row->has_pinyin());
    }
    build(Column::Code, code_);
    build(Column::Pinyin, pinyin_);
    byKeyPlace_.resize(rows_.size());
    for (uint32_t row = 0; row < rows_.size(); ++row) byKeyPlace_[row] = row;
    std::stable_sort(byKeyPlace_.begin(), byKeyPlace_.end(),
                     [this](uint32_t a, uint32_t b) { return keys_[a] < keys_[b]; });
    keyPlace_.resize(rows_.size());
    keyGroup_.resize(rows_.size());
    for (uint32_t place = 0; place < byKeyPlace_.size(); ++place) {
        keyPlace_[byKeyPlace_[place]] = place;
        const bool sameKey = place > 0 && keys_[byKeyPlace_[place]] == keys_[byKeyPlace_[place - 1]];
        keyGroup_[place] = place == 0 ? 0 : keyGroup_[place - 1] + (sameKey ? 0 : 1);
    }
}

bool CodeListIndex::serves(const std::string& text) { return text.find_first_of("%_") == std::string::npos; }

void CodeListIndex::build(Column column, Sorted& sorted) {
    const auto& forwardTexts = column == Column::Code ? codes_ : pinyins_;
    const auto& backwardTexts = column == Column::Code ? reversedCodes_ : reversedPinyins_;
    for (uint32_t row = 0; row < rows_.size(); ++row) {
        if (column == Column::Pinyin && !hasPinyin_[row]) continue; // NULL is LIKE nothing
        sorted.forward.push_back({row, 0});
        sorted.backward.push_back({row, 0});
        const std::string& text = forwardTexts[row];
        for (uint32_t offset = 0; offset < text.size(); ++offset)
            if (isCharacterStart(text[offset])) sorted.inner.push_back({row, offset});
    }
    auto by = [](const std::vector<std::string>& texts) {
        return [&texts](const Entry& a, const Entry& b) {
            return std::string_view(texts[a.row]).substr(a.offset) < std::string_view(texts[b.row]).substr(b.offset);
        };
    };
    std::sort(sorted.forward.begin(), sorted.forward.end(), by(forwardTexts));
    std::sort(sorted.backward.begin(), sorted.backward.end(), by(backwardTexts));
    std::sort(sorted.inner.begin(), sorted.inner.end(), by(forwardTexts));
}

std::vector<uint32_t> CodeListIndex::hits(Column column, Match match, const std::string& foldedText) const {
    const Sorted& sorted = sortedOf(column);
    const bool backward = match == Match::Suffix;
    // Every text contains the empty text, even an empty one, which has no inner entry.
    const std::vector<Entry>& entries =
        match == Match::Prefix || foldedText.empty() ? sorted.forward : (backward ? sorted.backward : sorted.inner);
    const auto& texts = backward ? (column == Column::Code ? reversedCodes_ : reversedPinyins_)
                                 : (column == Column::Code ? codes_ : pinyins_);
    const std::string wanted = backward ? reversed(foldedText) : foldedText;
    // Entries whose text begins with the wanted text form one run of the sorted entries.
    auto head = [&](const Entry& e) {
        return std::string_view(texts[e.row]).substr(e.offset).substr(0, wanted.size());
    };
    auto first = std::lower_bound(entries.begin(), entries.end(), wanted,
                                  [&](const Entry& e, const std::string& w) { return head(e) < std::string_view(w); });
    auto last = std::upper_bound(first, entries.end(), wanted,
                                 [&](const std::string& w, const Entry& e) { return std::string_view(w) < head(e); });
    std::vector<uint32_t> out;
    out.reserve(size_t(last - first));
    for (auto it = first; it != last; ++it) out.push_back(it->row);
    return out;
}

CodeListIndex::Matches CodeListIndex::rowsByKey(const std::vector<uint32_t>& hits, int64_t marketId) const {
    // A mark per row at its place in key order: walking the marks gives the keys in order without sorting, and
    // of rows with one key (neighbours there, in stored order) the last one stays, as in a select.
    std::vector<uint64_t> marks((rows_.size() + 63) / 64);
    for (uint32_t row : hits)
        if (marketId < 1 || rows_[row]->market_id() == marketId) {
            const uint32_t place = keyPlace_[row];
            marks[place / 64] |= uint64_t(1) << (place % 64);
        }
    std::vector<uint32_t> out;
    uint32_t lastGroup = 0;
    for (size_t word = 0; word < marks.size(); ++word) {
        for (uint64_t bits = marks[word]; bits; bits &= bits - 1) {
            const size_t place = word * 64 + size_t(__builtin_ctzll(bits));
            const uint32_t row = byKeyPlace_[place];
            if (!out.empty() && keyGroup_[place] == lastGroup)
                out.back() = row;
            else
                out.push_back(row);
            lastGroup = keyGroup_[place];
        }
    }
    return Matches(*this, std::move(out));
}

CodeListIndex::Matches CodeListIndex::match(Column column, Match match, const std::string& text,
                                            int64_t marketId) const {
    return rowsByKey(hits(column, match, ::folded(text)), marketId);
}

CodeListIndex::Matches CodeListIndex::matchEither(const std::string& pinyin, const std::string& code) const {
    auto found = hits(Column::Pinyin, Match::Contains, ::folded(pinyin));
    auto byCode = hits(Column::Code, Match::Contains, ::folded(code));
    found.insert(found.end(), byCode.begin(), byCode.end());
    return rowsByKey(found, 0);
}

CodeListIndex::CodeRowsByKey CodeListIndex::Matches::byKey() const {
    CodeRowsByKey out;
    for (const Entry e : *this) out.emplace_hint(out.end(), e.key, e.row);
    return out;
}
