#pragma once

#include "platform/graphics/Font.h"
#include "platform/graphics/ParagraphStyle.h"

#include <optional>
#include <string>
#include <vector>

class NUV_StockF10CWXXRes;
class NUV_StockF10FHSPRes;
class NUV_StockF10GBQKRes;
class NUV_StockF10GDYJRes;
class NUV_StockF10GSGKRes;
class NUV_StockF10JJCGRes;
class NUV_StockF10ZYGCRes;

// What the native F10 lists show, worked out apart from their views: each list's sections and rows (texts, column
// widths, alignments, heights) from its replies and its width, and the content heights. Sizes are the design's,
// scaled to the screen.
struct F10ListRow {
    std::optional<std::string> leftText, middleText, rightText;
    double leftWidth = 0, middleWidth = 0, rightWidth = 0;
    platform::TextAlignment leftAlignment = platform::TextAlignment::Center;
    platform::TextAlignment middleAlignment = platform::TextAlignment::Center;
    platform::TextAlignment rightAlignment = platform::TextAlignment::Center;
    bool title = false;            // a column-title row
    bool titleAlignmentUp = false; // the left text stands at the top of a tall row
    double height = 0;
};

struct F10ListSection {
    std::string title;
    std::optional<std::string> rightTitle;
    std::vector<F10ListRow> rows;
};

namespace F10ListRows {

// A design length on this screen, truncated to whole points.
double S(double length);
// The side margin.
double margin();
// The font and size of the values in the rows.
platform::Font valueFont();

// The company overview; a missing reply shows no values (its fixed rows stay).
std::vector<F10ListSection> gaiKuang(const NUV_StockF10GSGKRes* gsgk, const NUV_StockF10ZYGCRes* zygc,
                                     const NUV_StockF10FHSPRes* fhsp, double width);
// The main-business row's height: its text wrapped within the width it shows in, at least a row's height.
double mainBusinessRowHeight(const NUV_StockF10GSGKRes* gsgk, double width);
// Three headers, the profile's six rows at a row's height, the measured main-business row, the business lines,
// the dividends' title row and the dividends.
double gaiKuangHeight(size_t businessLines, size_t dividends, double mainBusinessHeight);

std::vector<F10ListSection> guDong(const NUV_StockF10GBQKRes* gbqk, const NUV_StockF10GDYJRes* gdyj,
                                   const NUV_StockF10JJCGRes* jjcg, double width);
double guDongHeight(size_t holders, size_t funds);

std::vector<F10ListSection> caiWu(const NUV_StockF10CWXXRes* cwxx, double width);
double caiWuHeight();

} // namespace F10ListRows
