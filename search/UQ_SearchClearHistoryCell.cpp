/*
 * Sets up the row's one label while the cell is being initialised.
 */
#include "search/UQ_SearchClearHistoryCell.h"

#include "platform/ui/Label.h"

namespace ui = platform::ui;

void UQ_SearchClearHistoryCell::initWithStyle(ui::TableViewCellStyle style,
                                              const std::optional<std::string>& reuseIdentifier) {
    // The base initialisation comes first because the label takes its frame from bounds().
    TableViewCell::initWithStyle(style, reuseIdentifier);
    clearLable = ui::Label::create(bounds());
    clearLable->setFont(platform::Font::systemFont(14));
    clearLable->setTextAlignment(platform::TextAlignment::Center);
    clearLable->setTextColor(platform::Color::grayColor());
    clearLable->setText(kTitle);
    // The row may be resized after this, so the label stretches in both directions.
    clearLable->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    addSubview(clearLable);
}
