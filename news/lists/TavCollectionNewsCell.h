#pragma once

#include "platform/ui/TableViewCell.h"

#include <memory>

namespace platform::ui {
class Label;
}
class NUV_BaseNewsListModel;

// A row of the collected news, 242 points high: the mark "收藏" at the top left and the date at the right, the
// title on up to two lines, a plain-text excerpt on up to six lines and a separator along the bottom.
class TavCollectionNewsCell : public platform::ui::TableViewCell {
    APP_OBJECT(TavCollectionNewsCell, platform::ui::TableViewCell)

public:
    static constexpr double kRowHeight = 242;

    ~TavCollectionNewsCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    const std::shared_ptr<platform::ui::Label>& markLable() const { return markLable_; }
    const std::shared_ptr<platform::ui::Label>& dateTimeLabel() const { return dateTimeLabel_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& contentLabel() const { return contentLabel_; }
    const std::shared_ptr<platform::ui::Label>& separateLine() const { return separateLine_; }
    // The item shown, so that a late answer for an item no longer shown is left out.
    const std::shared_ptr<NUV_BaseNewsListModel>& model() const { return model_; }

    // A time of at least 10 characters ("yyyy-MM-dd HH:mm") is shown as "yy/MM/dd HH:mm"; a shorter one leaves
    // the date as it was.
    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model);
    void prepareForReuse() override;
    void layoutSubviews() override;

protected:
    TavCollectionNewsCell();

private:
    void awakeFromNib();

    std::shared_ptr<platform::ui::Label> markLable_;
    std::shared_ptr<platform::ui::Label> dateTimeLabel_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<platform::ui::Label> separateLine_;
    std::shared_ptr<NUV_BaseNewsListModel> model_;
};
