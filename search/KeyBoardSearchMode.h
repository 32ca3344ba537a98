#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

// What the stock keyboard screen does differently in each of its modes: the ordinary search, the search for a
// trade page and the quote list's search. One small object a mode answers the questions the screen asks; the
// answers are fixed, so the objects are shared and hold nothing.
class KeyBoardSearchMode {
public:
    // The cell a listed stock is shown in.
    enum class Cell { Search, QuoteList };
    // What a tap on a row does.
    enum class Pick { OpenStock, HandOver, Nothing };
    // What the screen does when the local list has no stock for the text.
    enum class Miss { AskCloud, ListTypedCode };

    virtual ~KeyBoardSearchMode() = default;

    // The mode of the screen's keyboard type: 1 the trade search, 2 the quote list, any other the ordinary search.
    static const KeyBoardSearchMode& forType(int32_t keyBoardType);

    virtual Cell cell() const { return Cell::Search; }
    // Whether the search cells show the watch-list buttons.
    virtual bool watchListButtons() const { return true; }
    virtual Pick pick() const { return Pick::OpenStock; }
    virtual Miss miss() const { return Miss::AskCloud; }
    // Whether a single match of a six-character text (or the cloud's single row) opens its stock by itself.
    virtual bool opensSingleMatch() const { return true; }
    // The typed length at which the listed first row goes to the trade page by itself, by the data type; none:
    // never.
    virtual std::optional<size_t> handOverLength(uint64_t /*dataType*/) const { return std::nullopt; }
    // Whether the screen keeps its rows' quotes: asked at load, after the keys and after a scroll.
    virtual bool followsQuotes() const { return false; }
    // Whether the cancel button takes the screen away itself instead of asking the router.
    virtual bool cancelDismissesItself() const { return false; }

protected:
    KeyBoardSearchMode() = default;
};

// The ordinary search: a pick opens the stock (or its price alert), a code the list does not know is asked of the
// cloud.
class KeyBoardNormalMode : public KeyBoardSearchMode {
public:
    static const KeyBoardNormalMode& shared();
};

// The search a trade page asks for: a pick goes back to the page; an unknown code is listed as typed, and a code
// of the market's full length goes back by itself.
class KeyBoardTradeMode : public KeyBoardSearchMode {
public:
    static const KeyBoardTradeMode& shared();
    bool watchListButtons() const override { return false; }
    Pick pick() const override { return Pick::HandOver; }
    Miss miss() const override { return Miss::ListTypedCode; }
    bool opensSingleMatch() const override { return false; }
    // Six digits for the code list's data, five for the Hong Kong connects' (data types 0 and 3).
    std::optional<size_t> handOverLength(uint64_t dataType) const override;
};

// The quote list's search: rows with their trading status and an add button for the caller's list; a tap does
// nothing, and cancel closes the screen itself.
class KeyBoardQuoteListMode : public KeyBoardSearchMode {
public:
    static const KeyBoardQuoteListMode& shared();
    Cell cell() const override { return Cell::QuoteList; }
    Pick pick() const override { return Pick::Nothing; }
    bool followsQuotes() const override { return true; }
    bool cancelDismissesItself() const override { return true; }
};
