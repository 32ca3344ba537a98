#pragma once

#include "platform/ui/View.h"

namespace platform::ui {
class Label;
}

// A centred title band for a timeline list's section, in the news night mode's colours of the moment it is made.
class NUV_RollSectionHeaderView : public platform::ui::View {
    APP_OBJECT(NUV_RollSectionHeaderView, platform::ui::View, "UIView")

public:
    ~NUV_RollSectionHeaderView() override;
    void initWithFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::ui::Label>& contentLabel() const { return contentLabel_; }
    void setTitle(const std::string& title);

protected:
    NUV_RollSectionHeaderView();

private:
    std::shared_ptr<platform::ui::Label> contentLabel_;
};
