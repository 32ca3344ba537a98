#pragma once

#include "widgets/NUV_BaseToolBarItem.h"

namespace platform::ui {
class ImageView;
}

// A tool bar button with its image and title side by side, centred as a group, and an optional 1-point divider on
// its left edge. Without an image it is a plain titled button. The control's tag names its action.
class NUV_ToolBarItem : public NUV_BaseToolBarItem {
    APP_OBJECT(NUV_ToolBarItem, NUV_BaseToolBarItem)

public:
    void initWithFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;
    // Lays the item out at once from its own frame (the image 10 points further right); the next layout pass lays
    // it out again.
    void lastReferUI();

    bool bImgItemLeftLine() const { return bImgItemLeftLine_; }
    void setBImgItemLeftLine(bool show);

    std::shared_ptr<platform::ui::ImageView> middelLine_;

private:
    void layOut(const platform::Rect& rect, double imageShift);

    bool bImgItemLeftLine_ = false;
};
