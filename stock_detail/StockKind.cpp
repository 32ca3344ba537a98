/*
 * Decides the kinds of a security by running a record's two numbers through one table of rules. A
 * rule applies to the sources in its mask, and a match switches on one flag of a result that
 * starts all false, so several flags can be set together and the order of the rules does not
 * matter.
 */
#include "stock_detail/StockKind.h"

namespace {

// Gives a source its own bit, 1 for CombinedReply up to 8 for ShownReply, so that one rule can
// serve several sources.
constexpr unsigned from(StockKindSource source) { return 1u << unsigned(source); }
constexpr unsigned kReply = from(StockKindSource::CombinedReply);
constexpr unsigned kDetails = from(StockKindSource::DetailsRow);
constexpr unsigned kList = from(StockKindSource::ListRow);
constexpr unsigned kShown = from(StockKindSource::ShownReply);

enum class Field { CodeType, Market };

// A kind holds when any of its rules for the record matches: the field lies in [low, high].
struct Rule {
    bool StockKind::*kind;
    unsigned sources;
    Field field;
    int64_t low, high;
};

// By itself a code type of 5 sets shanghaiConnect, shenzhenConnect and hongKong from
// CombinedReply, just shanghaiConnect from ShownReply, and nothing from ListRow.
constexpr Rule kRules[] = {
    {&StockKind::index, kReply | kDetails | kList | kShown, Field::CodeType, 16, 16},
    {&StockKind::shanghaiConnect, kReply | kList | kShown, Field::CodeType, 517, 517},
    {&StockKind::shanghaiConnect, kReply | kShown, Field::CodeType, 5, 5},
    {&StockKind::shanghaiConnect, kDetails | kShown, Field::Market, 33, 33},
    {&StockKind::shenzhenConnect, kReply | kList | kShown, Field::CodeType, 529, 529},
    {&StockKind::shenzhenConnect, kReply, Field::CodeType, 5, 5},
    {&StockKind::shenzhenConnect, kDetails | kShown, Field::Market, 32, 32},
    {&StockKind::hongKong, kReply, Field::CodeType, 5, 5},
    {&StockKind::bond, kReply | kDetails | kList, Field::CodeType, 513, 516},
    {&StockKind::bond, kReply | kDetails | kList, Field::CodeType, 526, 528},
    {&StockKind::listedFund, kReply, Field::Market, 1028, 1028},
    {&StockKind::listedFund, kDetails | kList, Field::CodeType, 1028, 1028},
};

} // namespace

StockKind stockKindOf(StockKindSource source, int64_t codeType, int64_t marketId) {
    StockKind kind;
    for (const Rule& rule : kRules) {
        const int64_t value = rule.field == Field::CodeType ? codeType : marketId;
        if ((rule.sources & from(source)) && value >= rule.low && value <= rule.high) kind.*rule.kind = true;
    }
    return kind;
}
