#include "quotes/table/QuoteCellParts.h"

#include "foundation/NUV_PublicMethod.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace quote_cell_parts {

namespace {
constexpr double kLineHeight = 0.5;
}

std::shared_ptr<platform::ui::Label> labelWithTag(platform::ui::TableViewCell& cell, int64_t tag) {
    auto label = std::dynamic_pointer_cast<platform::ui::Label>(cell.viewWithTag(tag));
    if (!label) {
        label = NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Left, std::nullopt,
                                              std::nullopt, std::nullopt);
        label->setTag(tag);
        cell.contentView()->addSubview(label);
    }
    return label;
}

void showBottomLine(platform::ui::TableViewCell& cell, int64_t tag, double cellHeight, bool hidden) {
    auto line = cell.viewWithTag(tag);
    if (!line) {
        line = platform::ui::View::create();
        line->setTag(tag);
        cell.contentView()->addSubview(line);
    }
    UQ_Skin::setUq_backgroundColorCollector(*line, UQ_SkinCollector::colorCollector("HangQing_Color_SeparatorLine"));
    line->setFrame({0, cellHeight - 2 * kLineHeight, cell.bounds().size.width, kLineHeight});
    line->setHidden(hidden);
}

void followBottomLine(platform::ui::TableViewCell& cell, int64_t tag) {
    if (auto line = cell.viewWithTag(tag))
        line->setFrame({0, cell.bounds().size.height - 2 * kLineHeight, cell.bounds().size.width, kLineHeight});
}

} // namespace quote_cell_parts
