#include "quotes/table/QuoteCellParts.h"

#include "foundation/NUV_PublicMethod.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace quote_cell_parts {

namespace {
constexpr double kLineHeight = 0.5;
}

std::shared_ptr<platform::ui::Label> label(platform::ui::TableViewCell& cell,
                                           std::shared_ptr<platform::ui::Label>& slot, int64_t tag) {
    if (!slot) {
        slot = NUV_PublicMethod::createLable(platform::Rect{}, "", platform::TextAlignment::Left, std::nullopt,
                                             std::nullopt, std::nullopt);
        slot->setTag(tag);
        cell.contentView()->addSubview(slot);
    }
    return slot;
}

void showBottomLine(platform::ui::TableViewCell& cell, std::shared_ptr<platform::ui::View>& line, int64_t tag,
                    double cellHeight, bool hidden) {
    if (!line) {
        line = platform::ui::View::create();
        line->setTag(tag);
        cell.contentView()->addSubview(line);
    }
    UQ_Skin::setUq_backgroundColorCollector(*line, UQ_SkinCollector::colorCollector("HangQing_Color_SeparatorLine"));
    line->setFrame({0, cellHeight - 2 * kLineHeight, cell.bounds().size.width, kLineHeight});
    line->setHidden(hidden);
}

void followBottomLine(platform::ui::TableViewCell& cell, const std::shared_ptr<platform::ui::View>& line) {
    if (line) line->setFrame({0, cell.bounds().size.height - 2 * kLineHeight, cell.bounds().size.width, kLineHeight});
}

} // namespace quote_cell_parts
