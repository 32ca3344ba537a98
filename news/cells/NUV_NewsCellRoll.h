#pragma once

#include "news/cells/NUV_BaseNewsListCell.h"

namespace platform::ui {
class Button;
class ImageView;
} // namespace platform::ui
class NUV_NewsCellRollDelegate;

// The rows of the live timeline: a blue line down the left with a dot at the item, the time beside the dot and the
// headline under it, folded to 80 points with a "查看全部" button below when it is longer. The list keeps the fold
// state in the item and drives the row. The first, middle and last rows differ only in where the line runs and
// in their time text (the hooks).
class NewsTimelineCell : public NUV_BaseNewsListCell {
    APP_OBJECT(NewsTimelineCell, NUV_BaseNewsListCell)

public:
    static constexpr double kFoldHeight = 80;

    ~NewsTimelineCell() override;
    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;

    std::weak_ptr<NUV_NewsCellRollDelegate> cellRollDelegate;
    // How much higher than the fold the unfolded text is; set when the row unfolds.
    double addHeight = 0;
    // The row shows its text unfolded (the button's title follows it).
    bool isChoiced = false;
    std::optional<std::string> newsId;
    // Made on first access.
    const std::shared_ptr<platform::ui::Button>& foldButton();
    const std::shared_ptr<platform::ui::View>& leftTimeLineView();

    void setupWithModel(const std::shared_ptr<NUV_BaseNewsListModel>& model) override;
    // The size the title's text needs at the measuring width (the screen's width less 62).
    platform::Size getTextHeight() const;
    void updateTypeLabelSize() override;
    // Called by the list after it flipped the item's fold and reloaded the row.
    void onfoldButtonClick();

    void layoutSubviews() override;
    platform::Size sizeThatFits(platform::Size size) const override;

protected:
    enum class LineSpan { Whole, FromDot, ToDot };
    NewsTimelineCell();
    virtual LineSpan lineSpan() const { return LineSpan::Whole; }
    // The time text after the base's.
    virtual std::string rowTimeText(const std::string& sTime) const;

private:
    void setupUI();
    void setFoldTitle();
    double titleHeight(double rowWidth) const;

    std::shared_ptr<platform::ui::Button> foldButton_;
    std::shared_ptr<platform::ui::View> leftTimeLineView_;
    std::shared_ptr<platform::ui::View> lineView_;
    std::shared_ptr<platform::ui::ImageView> dotView_;
    // The item's fold at the last set-up: chooses the title's height limit.
    bool switchStatus_ = false;
    double titleLimit_ = kFoldHeight;
    // The title ends at the button's top until a fold change frees it.
    bool titleTiedToButton_ = true;
};

// A middle row of the live timeline.
class NUV_NewsCellRoll : public NewsTimelineCell {
    APP_OBJECT(NUV_NewsCellRoll, NewsTimelineCell)

protected:
    NUV_NewsCellRoll() = default;
};

// The first row (also a list's only row): the line starts at the dot, and the time is the time of day.
class UQ_NewsCellRollFirstCell : public NewsTimelineCell {
    APP_OBJECT(UQ_NewsCellRollFirstCell, NewsTimelineCell)

protected:
    UQ_NewsCellRollFirstCell() = default;
    LineSpan lineSpan() const override { return LineSpan::FromDot; }
    std::string rowTimeText(const std::string& sTime) const override;
};

// The last row: the line ends at the dot, and the time is the time of day.
class UQ_NewsCellRollLastCell : public NewsTimelineCell {
    APP_OBJECT(UQ_NewsCellRollLastCell, NewsTimelineCell)

protected:
    UQ_NewsCellRollLastCell() = default;
    LineSpan lineSpan() const override { return LineSpan::ToDot; }
    std::string rowTimeText(const std::string& sTime) const override;
};
