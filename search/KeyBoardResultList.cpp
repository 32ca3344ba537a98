#include "search/KeyBoardResultList.h"

#include "platform/core/Text.h"

#include "quote.pb.h"

#include <algorithm>
#include <cstdlib>

namespace KeyBoardResultList {

namespace {

constexpr int32_t kIndexCodeType = 16;
// The code lengths the cloud may know when the local list does not: the markets' five, six and eight.
bool cloudLength(size_t length) { return length == 5 || length == 6 || length == 8; }

} // namespace

std::optional<KeyBoardTypedText> typed(const std::string& old, size_t caret, const std::string& key, bool add) {
    namespace text = platform::text;
    caret = std::min(caret, text::length(old));
    if (add)
        return KeyBoardTypedText{text::substringTo(old, caret) + key + text::substringFrom(old, caret),
                                 caret + text::length(key)};
    if (old.empty()) return std::nullopt;
    if (caret == 0) return KeyBoardTypedText{old, 0};
    return KeyBoardTypedText{text::substringTo(old, caret - 1) + text::substringFrom(old, caret), caret - 1};
}

KeyBoardEngineSearch engineSearch(uint64_t dataType, const std::string& text, bool systemKeyboard) {
    if (dataType == 0) return KeyBoardEngineSearch::ShanghaiConnect;
    if (dataType == 3) return KeyBoardEngineSearch::ShenzhenConnect;
    if (dataType != 1) return KeyBoardEngineSearch::RankedConnectFirst;
    // The stock-code keys rank in the background; a short text from the system keyboard ranks at once.
    if (!systemKeyboard) return KeyBoardEngineSearch::RankedInBackground;
    return platform::text::length(text) <= 4 ? KeyBoardEngineSearch::Ranked : KeyBoardEngineSearch::RankedConnectFirst;
}

KeyBoardListStep withHistory(const KeyBoardEntries& history, bool alwaysShowHeader) {
    KeyBoardListStep step{{history, std::nullopt}, {}};
    if (alwaysShowHeader || !history.empty()) step.next.header = KeyBoardListHeader::History;
    return step;
}

KeyBoardListStep cleared(const KeyBoardEntries& history) {
    auto step = withHistory(history, true);
    step.next.noData = false;
    return step;
}

KeyBoardListStep historyCleaned() {
    KeyBoardListStep step{{KeyBoardEntries{}, std::nullopt}, {}};
    step.next.header = KeyBoardListHeader::Results;
    return step;
}

KeyBoardListStep afterSearch(KeyBoardListState list, const KeyBoardSearchMode& mode, uint64_t dataType,
                             const std::string& text) {
    KeyBoardListNext next;
    next.header = KeyBoardListHeader::Results;
    if (!list.entries) return {std::move(list), next};
    auto& entries = *list.entries;
    const size_t length = platform::text::length(text);
    // Only entries found for the text in the field may open or hand over a stock: the refresh right after a key
    // still shows the entries of the text before it.
    const bool ownEntries = list.forText == text;
    if (!entries.empty()) {
        next.noData = false;
        if (entries.size() == 1 && mode.opensSingleMatch() && length == 6 && ownEntries)
            next.step = KeyBoardListNext::Step::OpenStock;
    } else if (mode.miss() == KeyBoardSearchMode::Miss::ListTypedCode) {
        next.noData = false;
        auto typed = std::make_shared<protobuf::codeList_add_repeated>();
        typed->set_code(text);
        typed->set_market_id(0);
        entries.push_back(typed);
        list.forText = text;
    } else if (cloudLength(length)) {
        // Asked only for the text's own (empty) entries.
        next.askCloud = ownEntries;
    } else {
        next.noData = true;
        next.cancelOpenings = true;
    }
    next.quoteCodes = mode.followsQuotes();
    if (!entries.empty() && mode.handOverLength(dataType) == length && list.forText == text)
        next.step = KeyBoardListNext::Step::HandOver;
    next.hiddenCodes = true;
    return {std::move(list), next};
}

KeyBoardListStep afterCloudRows(KeyBoardListState list, const KeyBoardSearchMode& mode, const KeyBoardEntries& rows,
                                const std::string& queried, const std::string& fieldText) {
    if (rows.empty()) return afterCloudFailure(std::move(list));
    // The rows answer the text the query was sent for, which may no longer be the field's.
    KeyBoardListStep step{{cloudOrder(rows), queried}, {}};
    step.next.noData = false;
    if (rows.size() == 1 && mode.opensSingleMatch() && queried == fieldText)
        step.next.step = KeyBoardListNext::Step::OpenStock;
    return step;
}

KeyBoardListStep afterCloudFailure(KeyBoardListState list) {
    KeyBoardListStep step{std::move(list), {}};
    step.next.noData = true;
    step.next.cancelOpenings = true;
    return step;
}

KeyBoardListState withoutEntry(KeyBoardListState list, const std::string& code, int64_t market) {
    if (!list.entries) return list;
    auto& entries = *list.entries;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const KeyBoardEntry& entry) {
        return entry->code() == code && entry->market_id() == market;
    });
    if (found != entries.end()) entries.erase(found);
    return list;
}

KeyBoardListRow row(const protobuf::codeList_add_repeated& entry, const KeyBoardSearchMode& mode,
                    const KeyBoardRowFacts& facts) {
    KeyBoardListRow shown;
    shown.cell = mode.cell();
    shown.code = entry.code();
    shown.name = entry.name();
    shown.market = entry.market_id();
    if (shown.cell == KeyBoardSearchMode::Cell::QuoteList) {
        shown.added = std::find(facts.listCodes.begin(), facts.listCodes.end(), entry.code()) != facts.listCodes.end();
        const auto status = facts.statuses.find(entry.code() + "_" + std::to_string(entry.market_id()));
        shown.status = status == facts.statuses.end() ? 0 : std::atoi(status->second.c_str());
        return shown;
    }
    shown.added = facts.inWatchList && facts.inWatchList(entry.code(), entry.market_id());
    shown.watchListButtons = mode.watchListButtons();
    if (facts.marks && !entry.pszmark().empty()) shown.mark = entry.pszmark();
    return shown;
}

std::vector<KeyBoardListRow> rows(const KeyBoardListState& list, const KeyBoardSearchMode& mode,
                                  const KeyBoardRowFacts& facts) {
    std::vector<KeyBoardListRow> out;
    if (!list.entries) return out;
    for (const auto& entry : *list.entries) out.push_back(row(*entry, mode, facts));
    return out;
}

KeyBoardEntries cloudOrder(const KeyBoardEntries& rows) {
    KeyBoardEntries sorted;
    auto take = [&](auto&& belongs) {
        for (const auto& row : rows)
            if (belongs(*row)) sorted.push_back(row);
    };
    auto connect = [](const protobuf::codeList_add_repeated& r) { return r.market_id() == 32 || r.market_id() == 33; };
    take([&](const auto& r) { return r.code_type() != kIndexCodeType && connect(r); });
    take([&](const auto& r) { return r.code_type() != kIndexCodeType && !connect(r); });
    take([](const auto& r) { return r.code_type() == kIndexCodeType; });
    return sorted;
}

std::pair<std::string, std::string> quoteCodes(const std::optional<KeyBoardEntries>& entries) {
    std::pair<std::string, std::string> codes;
    if (!entries) return codes;
    for (const auto& entry : *entries) {
        if (!codes.first.empty()) {
            codes.first += ",";
            codes.second += ",";
        }
        codes.first += entry->code();
        codes.second += std::to_string(entry->market_id());
    }
    return codes;
}

} // namespace KeyBoardResultList
