#pragma once

#include "platform/graphics/IndexPath.h"
#include "platform/ui/TableViewCell.h"

#include <cstdint>
#include <functional>
#include <memory>

class NUV_BaseNewsListModel;

namespace platform::ui {
class Button;
class ImageView;
class Label;
} // namespace platform::ui

// A row of the broker's live lists: a point on a vertical timeline, the time beside it, the title below, and a
// fold button under a title longer than three lines. The row does not fold itself: its button hands the index
// path to the list, which flips the item's fold and reloads the row. Its height is the button's bottom + 6.
class TavLiveNewsViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(TavLiveNewsViewCell, platform::ui::TableViewCell)

public:
    ~TavLiveNewsViewCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<platform::ui::Label>& timeLabel() const { return timeLabel_; }
    const std::shared_ptr<platform::ui::Button>& foldButton() const { return foldButton_; }
    const std::shared_ptr<platform::ui::View>& leftTimeLineView() const { return leftTimeLineView_; }
    std::shared_ptr<platform::ui::View> upLineView;
    std::shared_ptr<platform::ui::View> downLineView;

    const std::shared_ptr<NUV_BaseNewsListModel>& model() const { return model_; }
    void setModel(const std::shared_ptr<NUV_BaseNewsListModel>& model);
    platform::IndexPath indexPath;
    std::function<void(const platform::IndexPath&)> moreButtonClickedBlock;
    // 0 first row, 1 middle row, 2 last row: which of the two lines show.
    uint64_t cellType() const { return cellType_; }
    void setCellType(uint64_t type);

    // The size the title's text needs at the title's width (the screen's width less 34).
    platform::Size getTextHeight() const;
    void onfoldButtonClick();
    // Three lines of the title font, measured by the first row set up in a launch.
    static double foldThreshold();

    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;

protected:
    TavLiveNewsViewCell();

private:
    void setupUI();
    // The heights of the title and of the button (none while hidden).
    struct Frames {
        double titleHeight = 0;
        double buttonHeight = 0;
    };
    Frames frames() const;

    std::shared_ptr<platform::ui::Label> titleLabel_;
    std::shared_ptr<platform::ui::Label> timeLabel_;
    std::shared_ptr<platform::ui::Button> foldButton_;
    std::shared_ptr<platform::ui::View> leftTimeLineView_;
    std::shared_ptr<platform::ui::ImageView> dotView_;
    std::shared_ptr<NUV_BaseNewsListModel> model_;
    uint64_t cellType_ = 0;
    // The title's height limit; none: as high as its text.
    std::optional<double> titleMaxHeight_;
    // getTextHeight's answer at the last setModel, which the layout and the row height reuse.
    double textHeight_ = 0;
};
