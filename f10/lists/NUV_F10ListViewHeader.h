#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class Label;
}

// The section header of the native F10 lists: a title at the left, an optional note at the right, a hairline under
// both.
class NUV_F10ListViewHeader : public platform::ui::View {
    APP_OBJECT(NUV_F10ListViewHeader, platform::ui::View)
public:
    const std::optional<std::string>& leftTitle() const { return leftTitle_; }
    void setLeftTitle(const std::optional<std::string>& title);
    const std::optional<std::string>& rightTitle() const { return rightTitle_; }
    void setRightTitle(const std::optional<std::string>& title);

    void layoutSubviews() override;

    const std::shared_ptr<platform::ui::Label>& leftLabel() const { return leftLabel_; }
    const std::shared_ptr<platform::ui::Label>& rightLabel() const { return rightLabel_; }

protected:
    NUV_F10ListViewHeader() = default;
    void initWithFrame(const platform::Rect& frame) override;

private:
    std::optional<std::string> leftTitle_, rightTitle_;
    std::shared_ptr<platform::ui::Label> leftLabel_, rightLabel_;
    std::shared_ptr<platform::ui::View> line_;
};
