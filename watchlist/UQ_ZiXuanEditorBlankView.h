#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform::ui {
class ImageView;
class Label;
} // namespace platform::ui

// The watch-list editor's placeholder when nothing is left to edit: the empty-list picture and a line of text on
// the skin's list background, laid out in fixed points. The label is as wide as the view was when made. Main
// thread only.
class UQ_ZiXuanEditorBlankView : public platform::ui::View {
    APP_OBJECT(UQ_ZiXuanEditorBlankView, platform::ui::View)

public:
    static constexpr double kImageTop = 80;
    static constexpr double kImageSide = 118;
    static constexpr double kLabelGap = 13;
    static constexpr double kLabelHeight = 12;

    void initWithFrame(const platform::Rect& frame) override;

    // Made on first use.
    const std::shared_ptr<platform::ui::ImageView>& mainImageView();
    const std::shared_ptr<platform::ui::Label>& explainLabel();

protected:
    UQ_ZiXuanEditorBlankView() = default;

private:
    void setUpView();
    void setUpAutoLayout();

    std::shared_ptr<platform::ui::ImageView> mainImageView_;
    std::shared_ptr<platform::ui::Label> explainLabel_;
};
