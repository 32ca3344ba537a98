#pragma once

#include "platform/ui/CollectionReusableView.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// A section header of the shortcut-menu editor: a large title, a smaller right-aligned subtitle and a hairline.
class TavShortHeaderReusableView : public platform::ui::CollectionReusableView {
    APP_OBJECT(TavShortHeaderReusableView, platform::ui::CollectionReusableView)
public:
    void initWithFrame(const platform::Rect& frame) override;
    const std::string& title() const { return title_; }
    void setTitle(const std::string& title);
    const std::string& subTitle() const { return subTitle_; }
    void setSubTitle(const std::string& subTitle);

    std::shared_ptr<platform::ui::Label> titleLabel;
    std::shared_ptr<platform::ui::Label> subTitleLabel;
    std::shared_ptr<platform::ui::View> separator;

protected:
    TavShortHeaderReusableView() = default;

private:
    std::string title_;
    std::string subTitle_;
};
