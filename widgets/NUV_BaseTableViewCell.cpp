#include "widgets/NUV_BaseTableViewCell.h"

void NUV_BaseTableViewCell::initWithStyle(platform::ui::TableViewCellStyle style,
                                          const std::optional<std::string>& reuseIdentifier) {
    TableViewCell::initWithStyle(style, reuseIdentifier);
    setUp();
}
