#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// The day above a run of footprint rows, with a hairline along its bottom. Main thread only.
class TavMyFootSectionHeaderView : public platform::ui::View {
    APP_OBJECT(TavMyFootSectionHeaderView, platform::ui::View)
public:
    static constexpr double kHeight = 30;

    void initWithFrame(const platform::Rect& frame) override;
    void layoutSubviews() override;
    void setTitleStr(const std::string& title);
    const std::string& titleStr() const { return titleStr_; }

    std::shared_ptr<platform::ui::Label> dateLabel;
    std::shared_ptr<platform::ui::View> separatorLine;

protected:
    TavMyFootSectionHeaderView() = default;

private:
    std::string titleStr_;
};
