#pragma once

#include "platform/graphics/ParagraphStyle.h"
#include "platform/ui/TableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}
struct F10ListRow;

// A row of the native F10 lists: three columns of text side by side over a bottom hairline. A title row shows its
// middle and right columns in the title font, and may mark the middle column off with two short vertical lines.
class NUV_F10ListViewCell : public platform::ui::TableViewCell {
    APP_OBJECT(NUV_F10ListViewCell, platform::ui::TableViewCell)
public:
    static constexpr const char* kIdentifier = "CELL";

    std::optional<std::string> leftText, middleText, rightText;
    double leftLabelWidth = 0, middleLabelWidth = 0, rightLabelWidth = 0;
    bool bTitleMiddLine = false;
    bool bBottomLine = false;
    bool bTitleAlignmentUp = false;

    void initWithStyle(platform::ui::TableViewCellStyle style,
                       const std::optional<std::string>& reuseIdentifier) override;
    void layoutSubviews() override;

    void setLeftText(const std::optional<std::string>& text);
    void setMiddleText(const std::optional<std::string>& text);
    void setRightText(const std::optional<std::string>& text);
    void setLeftLabelTextAlignment(platform::TextAlignment alignment);
    void setMiddleLabelTextAlignment(platform::TextAlignment alignment);
    void setRightLabelTextAlignment(platform::TextAlignment alignment);
    bool bTitle() const { return bTitle_; }
    void setBTitle(bool title);
    // The whole row as the list describes it, every column set (an absent one empty and 0 wide).
    void configure(const F10ListRow& row, bool titleMiddleLine, bool bottomLine);

    const std::shared_ptr<platform::ui::Label>& leftLabel() const { return leftLabel_; }
    const std::shared_ptr<platform::ui::Label>& middleLabel() const { return middleLabel_; }
    const std::shared_ptr<platform::ui::Label>& rightLabel() const { return rightLabel_; }
    const std::shared_ptr<platform::ui::View>& bottomLine() const { return bottomLine_; }
    // The middle column's two vertical lines, once a title row has made them.
    const std::shared_ptr<platform::ui::View>& middleLeftLine() const { return middleLeftLine_; }
    const std::shared_ptr<platform::ui::View>& middleRightLine() const { return middleRightLine_; }

protected:
    NUV_F10ListViewCell() = default;

private:
    void applyValueStyle(platform::ui::Label& label) const;
    void applyTitleStyle(platform::ui::Label& label) const;

    std::shared_ptr<platform::ui::Label> leftLabel_, middleLabel_, rightLabel_;
    std::shared_ptr<platform::ui::View> bottomLine_;
    std::shared_ptr<platform::ui::View> middleLeftLine_, middleRightLine_;
    bool bTitle_ = false;
};
