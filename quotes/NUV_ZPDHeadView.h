#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_ZPDHeadViewDelegate;
class UQ_SkinCollector;
namespace platform::ui {
class Label;
}

// The head of a sector's stock list: the sector's index on the left, and to its right one cell per count (rising,
// unchanged, falling), each a large value over a small caption, on a rounded panel over two background halves.
// Every setter of a shown value lays the view out again. Main thread only.
class NUV_ZPDHeadView : public platform::ui::View {
    APP_OBJECT(NUV_ZPDHeadView, platform::ui::View)

public:
    static constexpr int64_t kRightCellTagBase = 10;
    static constexpr int64_t kValueLabelTag = 100;
    static constexpr int64_t kCaptionLabelTag = 10000;

    std::weak_ptr<NUV_ZPDHeadViewDelegate> delegate;

    double numOfRightView() const { return numOfRightView_; }
    // Builds the left label and the right cells again.
    void setNumOfRightView(double count);

    void setLeftValue(const std::optional<std::string>& value);
    void setLabel_leftValue_Font(const std::optional<platform::Font>& font);
    void setLabel_leftValue_Color(const std::shared_ptr<UQ_SkinCollector>& color);
    // Kept; no line is drawn.
    void setLineColor(const std::shared_ptr<UQ_SkinCollector>& color);
    void setRightViewTextArray(const std::vector<std::string>& texts);
    void setRightViewTextFontArray(const std::vector<std::optional<platform::Font>>& fonts);
    void setRightViewTextColorArray(const std::vector<std::shared_ptr<UQ_SkinCollector>>& colors);
    // Kept: the cells hold no image view, so a named image shows nowhere.
    void setRightViewImageNameArray(const std::vector<std::string>& names);
    // Bound to their views at once.
    void setView_Background_topView_Color(const std::shared_ptr<UQ_SkinCollector>& color);
    void setView_Background_BottomView_Color(const std::shared_ptr<UQ_SkinCollector>& color);
    void setView_ContentView_Color(const std::shared_ptr<UQ_SkinCollector>& color);

    const std::optional<std::string>& leftValue() const { return leftValue_; }
    const std::vector<std::string>& rightViewTextArray() const { return rightViewTextArray_; }
    const std::shared_ptr<UQ_SkinCollector>& lineColor() const { return lineColor_; }
    const std::shared_ptr<platform::ui::View>& topView() const { return topView_; }
    const std::shared_ptr<platform::ui::View>& bottomView() const { return bottomView_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::Label>& leftLabel() const { return leftLabel_; }
    // Right cell i (tag 10 + i) of the content view; null past the last.
    std::shared_ptr<platform::ui::View> rightCell(int64_t index) const;

    void makeStyleAndValue();
    void layoutSubviews() override;

protected:
    NUV_ZPDHeadView() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    void buildContent();

    double numOfRightView_ = 0;
    std::optional<std::string> leftValue_;
    std::optional<platform::Font> leftFont_;
    std::shared_ptr<UQ_SkinCollector> leftColor_;
    std::shared_ptr<UQ_SkinCollector> lineColor_;
    std::vector<std::string> rightViewTextArray_;
    std::vector<std::optional<platform::Font>> rightViewTextFontArray_;
    std::vector<std::shared_ptr<UQ_SkinCollector>> rightViewTextColorArray_;
    std::vector<std::string> rightViewImageNameArray_;
    // Right cell i (tag kRightCellTagBase + i) with its value and caption labels.
    struct RightCell {
        std::shared_ptr<platform::ui::View> cell;
        std::shared_ptr<platform::ui::Label> value;
        std::shared_ptr<platform::ui::Label> caption;
    };
    std::vector<RightCell> rightCells_;
    std::shared_ptr<platform::ui::View> topView_;
    std::shared_ptr<platform::ui::View> bottomView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::Label> leftLabel_;
};
