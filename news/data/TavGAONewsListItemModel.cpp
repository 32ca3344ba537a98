#include "news/data/TavGAONewsListItemModel.h"

#include "platform/core/Text.h"

#include <array>
#include <utility>

namespace {

std::string replacingAll(std::string text, std::string_view from, std::string_view to) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
        out.append(text, start, at - start);
        out.append(to);
        start = at + from.size();
    }
    out.append(text, start, std::string::npos);
    return out;
}

// Where a tag cannot go on: the line ends other than a line feed, as "." of the expression "<(.|\n)*?>" stops
// there; npos when the range has none.
size_t lineEndIn(const std::string& text, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\r' || c == '\v' || c == '\f') return i;
        if (c == 0xC2 && i + 1 < to && static_cast<unsigned char>(text[i + 1]) == 0x85) return i;
        if (c == 0xE2 && i + 2 < to && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
            (static_cast<unsigned char>(text[i + 2]) == 0xA8 || static_cast<unsigned char>(text[i + 2]) == 0xA9))
            return i;
    }
    return std::string::npos;
}

// Removes what the expression "<(.|\n)*?>" matches, from each "<" to the next ">", in one pass: a backtracking
// matcher overflows its stack on long text.
std::string withoutTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    size_t start = 0;
    size_t from = 0;
    while (true) {
        size_t open = text.find('<', from);
        if (open == std::string::npos) break;
        size_t close = text.find('>', open + 1);
        if (close == std::string::npos) break;
        size_t stop = lineEndIn(text, open + 1, close);
        if (stop != std::string::npos) {
            // No "<" before the line end can reach a ">": go on after it.
            from = stop + 1;
            continue;
        }
        out.append(text, start, open - start);
        start = from = close + 1;
    }
    out.append(text, start, std::string::npos);
    return out;
}

} // namespace

std::string TavGAONewsListItemModel::filterContentXml(const std::optional<std::string>& text) {
    static const std::array<std::pair<std::string_view, std::string_view>, 20> kSteps = {{
        {"\n", "\r\n"},       {"<br>", "\r\n"},       {"\r", " "},     {"<p>", ""},           {"</P>", "\r\n"},
        {"</p>", "\r\n"},     {"\\n", "\r\n"},        {"&nbsp;", " "}, {"&ldquo;", "\u201C"}, {"&rdquo;", "\u201D"},
        {"<tr>", " "},        {"</tr>", "\r\n"},      {"<td>", "  "},  {"</td>", "    "},     {"<table>", ""},
        {"</table>", "\r\n"}, {"&middot;", "\u00B7"}, {"&amp;", "&"},  {"&apos;", "\u2019"},  {"&quot;", "\""},
    }};
    std::string out = text.value_or("");
    for (const auto& [from, to] : kSteps) out = replacingAll(std::move(out), from, to);
    return platform::text::trimming(withoutTags(out));
}

void TavGAONewsListItemModel::setAbstract(const std::string& text) { abstract_ = filterContentXml(text); }

const platform::json::Fields<TavGAONewsListItemModel>& TavGAONewsListItemModel::fields() {
    using M = TavGAONewsListItemModel;
    static const auto table = platform::json::Fields<M>()
                                  .text("BT", &M::title)
                                  .text("ZY", &M::setAbstract, &M::abstract)
                                  .text("ID", &M::newsID)
                                  .integer("AUDITTYPE", &M::auditType)
                                  .text("FSRQ", &M::occurTime)
                                  .text("ENTRYTIME", &M::entryTime)
                                  .text("UPDATETIME", &M::updateTime)
                                  .integer("XXLB", &M::type)
                                  .integer("R", &M::index)
                                  .text("funType", &M::funType)
                                  .flag("isReaded", &M::isReaded);
    return table;
}
