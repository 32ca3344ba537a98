#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

// An item of the watch-list news: two lines of title with 7 points between lines, and under them the stock's name
// as a blue tag, the type badge 15 points right of it and the time at the right.
class NUV_NewsCellSelfChoice : public NUV_BaseNewsListCell {
    APP_OBJECT(NUV_NewsCellSelfChoice, NUV_BaseNewsListCell)

public:
    ~NUV_NewsCellSelfChoice() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    // Made on first access.
    const std::shared_ptr<platform::ui::Label>& nameLabel();

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    void layoutSubviews() override;

protected:
    NUV_NewsCellSelfChoice();

private:
    std::shared_ptr<platform::ui::Label> nameLabel_;
};
