#pragma once

#include "search/KeyBoardSearchMode.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace protobuf {
class codeList_add_repeated;
}

// The stock keyboard screen's list worked out apart from its views: the entries it lists (the history while the
// text is empty, the matches otherwise) and the text they belong to, each entry as its cell shows it, and for each
// step of the screen (typed text, history, the engine's or the cloud's rows, under the mode) the next list with
// what the screen does next: the header, the no-data line, an automatic opening, a cloud question. Values only:
// no views, no stores, no timers.

using KeyBoardEntry = std::shared_ptr<const protobuf::codeList_add_repeated>;
using KeyBoardEntries = std::vector<KeyBoardEntry>;

enum class KeyBoardListHeader { Results, History };

struct KeyBoardListState {
    // None before the first list (an empty history at load lists nothing).
    std::optional<KeyBoardEntries> entries;
    // The text the entries were found for; none for the history.
    std::optional<std::string> forText;
};

// What the screen does after a step, besides listing the new entries.
struct KeyBoardListNext {
    enum class Step { None, OpenStock, HandOver };
    // The header above the list and the no-data line; none: as they are.
    std::optional<KeyBoardListHeader> header = std::nullopt;
    std::optional<bool> noData = std::nullopt;
    // The automatic step on the first entry, after its delay; only for entries found for the field's text.
    Step step = Step::None;
    // Pending automatic steps stop.
    bool cancelOpenings = false;
    // The text may be asked of the cloud, if the engine still wants that.
    bool askCloud = false;
    // The quote request's codes are made again from the entries.
    bool quoteCodes = false;
    // The text is looked up among the hidden maintenance codes.
    bool hiddenCodes = false;
    bool operator==(const KeyBoardListNext&) const = default;
};

struct KeyBoardListStep {
    KeyBoardListState list;
    KeyBoardListNext next;
};

// One row as its cell shows it.
struct KeyBoardListRow {
    KeyBoardSearchMode::Cell cell = KeyBoardSearchMode::Cell::Search;
    std::string code;
    std::string name;
    int64_t market = 0;
    // In the watch-list (search cells) or in the caller's list (quote-list cells).
    bool added = false;
    // Search cells: the watch-list buttons show; the stock-type mark, when marks are shown and the stock has one.
    bool watchListButtons = false;
    std::optional<std::string> mark;
    // Quote-list cells: the trading status, 0 until a quote tells it.
    int32_t status = 0;
    bool operator==(const KeyBoardListRow&) const = default;
};

// What the cells show of a stock besides its entry.
struct KeyBoardRowFacts {
    std::function<bool(const std::string& code, int64_t market)> inWatchList;
    // The quote list mode: the codes of the caller's list, and the statuses by "code_market".
    std::vector<std::string> listCodes;
    std::map<std::string, std::string> statuses;
    bool marks = false;
};

// Which search of the engine a text gets.
enum class KeyBoardEngineSearch {
    // The full ranking, on a queue of its own.
    RankedInBackground,
    Ranked,
    RankedConnectFirst,
    ShanghaiConnect,
    ShenzhenConnect,
};

// The field's text and caret after a key of the stock-code keyboard.
struct KeyBoardTypedText {
    std::string text;
    size_t caret = 0;
    bool operator==(const KeyBoardTypedText&) const = default;
};

namespace KeyBoardResultList {

// A key's text goes in at the caret, a delete takes the character before it (none at the start); a selection is
// not replaced. Carets count UTF-16 units, as the field's do. None: a delete in an empty field, which searches
// nothing.
std::optional<KeyBoardTypedText> typed(const std::string& old, size_t caret, const std::string& key, bool add);

// Data type 1 is the code list, 0 and 3 the Shanghai and Shenzhen connects.
KeyBoardEngineSearch engineSearch(uint64_t dataType, const std::string& text, bool systemKeyboard);

// The history as the list; its header when asked or when it has entries (an empty one leaves the header as it is).
KeyBoardListStep withHistory(const KeyBoardEntries& history, bool alwaysShowHeader);
// The clear key: the history with its header, no no-data line.
KeyBoardListStep cleared(const KeyBoardEntries& history);
// The history emptied: nothing listed, under the results header.
KeyBoardListStep historyCleaned();

// After a search of the text typed (the field's), the entries found for it or, while they are still being ranked,
// those before: the results header, then by the mode the single match's opening, the typed code as its own entry,
// the cloud's question or the no-data line, and the hand-over.
KeyBoardListStep afterSearch(KeyBoardListState list, const KeyBoardSearchMode& mode, uint64_t dataType,
                             const std::string& text);
// After the cloud's rows for the text queried, while the field holds fieldText: ordered by market; a single row
// opens by itself where the mode does that. No rows: as a failure.
KeyBoardListStep afterCloudRows(KeyBoardListState list, const KeyBoardSearchMode& mode, const KeyBoardEntries& rows,
                                const std::string& queried, const std::string& fieldText);
// A cloud query that failed: the no-data line, and nothing opens.
KeyBoardListStep afterCloudFailure(KeyBoardListState list);
// The quote list mode drops the entry of an index its quotes name.
KeyBoardListState withoutEntry(KeyBoardListState list, const std::string& code, int64_t market);

// The rows as their cells show them.
KeyBoardListRow row(const protobuf::codeList_add_repeated& entry, const KeyBoardSearchMode& mode,
                    const KeyBoardRowFacts& facts);
std::vector<KeyBoardListRow> rows(const KeyBoardListState& list, const KeyBoardSearchMode& mode,
                                  const KeyBoardRowFacts& facts);

// Markets 32 and 33 first, then the other markets, then every index; each group in the given order.
KeyBoardEntries cloudOrder(const KeyBoardEntries& rows);
// The codes and the markets of the entries, each comma-separated, as the quote request takes them.
std::pair<std::string, std::string> quoteCodes(const std::optional<KeyBoardEntries>& entries);

} // namespace KeyBoardResultList
