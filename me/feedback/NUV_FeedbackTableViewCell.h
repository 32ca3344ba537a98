#pragma once

#include "platform/graphics/Font.h"
#include "widgets/NUV_BaseTableViewCell.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui
class NUV_FeedbackInfoData;

// One row of the feedback chat: the user's feedback as a bubble on the right beside the user icon, the operators'
// reply as a bubble on the left beside a round picture, each under its date; the parts a record lacks take no
// room. Main thread only.
class NUV_FeedbackTableViewCell : public NUV_BaseTableViewCell {
    APP_OBJECT(NUV_FeedbackTableViewCell, NUV_BaseTableViewCell)

public:
    static constexpr const char* kReuseIdentifier = "cellID";
    // Both bubbles are drawn 50 x 50 and stretch about their middle.
    static constexpr double kBubbleImageSize = 50;
    static constexpr double kBubbleCap = 25;

    void setUp() override;
    void reloadTableViewCellWithData(const NUV_FeedbackInfoData& data);

    double getFontWidthWithData(const std::string& text) const;
    double getFontBackViewWidthWithData(const std::string& text) const;
    double getFontHeightWithData(const std::string& text) const;
    double getFontBackViewHeightWithData(const std::string& text) const;

    std::shared_ptr<platform::ui::ImageView> leftImgView_;
    std::shared_ptr<platform::ui::Label> leftTimeLabel_;
    std::shared_ptr<platform::ui::ImageView> leftFontBackImgView_;
    std::shared_ptr<platform::ui::Label> leftContentLabel_;
    std::shared_ptr<platform::ui::ImageView> rightImgView_;
    std::shared_ptr<platform::ui::Label> rightTimeLabel_;
    std::shared_ptr<platform::ui::ImageView> rightFontBackImgView_;
    std::shared_ptr<platform::ui::Label> rightContentLabel_;
    platform::Font textFont_ = platform::Font::systemFont(15);

protected:
    NUV_FeedbackTableViewCell() = default;
};
