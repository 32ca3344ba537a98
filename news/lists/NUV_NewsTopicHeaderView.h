/*
 * Declares a header view that owns its picture and label and shares the model it shows; owners
 * change the content through setHeaderModel, not through the subviews.
 */
#pragma once

#include "platform/ui/View.h"

class NUV_NewsTopicNewsHeader;

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// A topic's banner picture over its guidance text.
class NUV_NewsTopicHeaderView : public platform::ui::View {
    APP_OBJECT(NUV_NewsTopicHeaderView, platform::ui::View, "UIView")

public:
    // The picture's share of the header's height.
    static constexpr double kPictureShare = 0.6;
    // Taken off the text's width on both sides; the picture runs edge to edge.
    static constexpr double kTextInset = 10;

    ~NUV_NewsTopicHeaderView() override;
    void initWithFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::ui::ImageView>& topImageView() const { return topImageView_; }
    const std::shared_ptr<platform::ui::Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<NUV_NewsTopicNewsHeader>& headerModel() const { return headerModel_; }
    // Replaces the model, picture and text together; null clears the text.
    void setHeaderModel(const std::shared_ptr<NUV_NewsTopicNewsHeader>& model);

    void layoutSubviews() override;

protected:
    NUV_NewsTopicHeaderView();

private:
    void creatSubviews();

    // Empty until initWithFrame has run, so the accessors return null before that.
    std::shared_ptr<platform::ui::ImageView> topImageView_;
    std::shared_ptr<platform::ui::Label> titleLabel_;
    // Kept for the accessor; layout does not read it.
    std::shared_ptr<NUV_NewsTopicNewsHeader> headerModel_;
};
