#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

class NUV_BaseNewsListModel;

namespace platform::ui {
class Label;
}

// Title and time on one row (a new share's news): the title left, up to two lines, centred vertically; the time
// right-aligned in a fixed column at the right. Lengths grow with the screen from 375 points up.
class UQ_NewsSimpleCell : public platform::ui::TableViewCell {
    APP_OBJECT(UQ_NewsSimpleCell, platform::ui::TableViewCell)

public:
    ~UQ_NewsSimpleCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    std::shared_ptr<NUV_BaseNewsListModel> model;
    // Made on first access.
    const std::shared_ptr<platform::ui::Label>& titleLa();
    const std::shared_ptr<platform::ui::Label>& timeLa();
    // The row stands on a dark background (news_cell_layout::applyTitleColor). Set before setupWithModel.
    bool balckGroundMode = false;

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& item);
    void layoutSubviews() override;

protected:
    UQ_NewsSimpleCell();

private:
    void buildUI();

    std::shared_ptr<platform::ui::Label> titleLa_;
    std::shared_ptr<platform::ui::Label> timeLa_;
};
