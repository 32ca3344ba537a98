#pragma once

#include "platform/ui/View.h"

#include <string>

namespace platform::ui {
class Label;
}

// A section header for timeline lists: the title on the left, "来源: source" on the right, a line above and one
// below. The labels take their colours again on every access, so a skin switch shows at the next use.
class UQ_NewsHourHeaderView : public platform::ui::View {
    APP_OBJECT(UQ_NewsHourHeaderView, platform::ui::View)

public:
    ~UQ_NewsHourHeaderView() override;
    void initWithFrame(const platform::Rect& frame) override;

    const std::shared_ptr<platform::ui::Label>& contentLabel();
    const std::shared_ptr<platform::ui::Label>& sourceLabel();
    const std::shared_ptr<platform::ui::View>& toplineView();
    const std::shared_ptr<platform::ui::View>& bottomlineView();

    void setTitle(const std::string& title);
    void setSource(const std::string& source);

    void layoutSubviews() override;

protected:
    UQ_NewsHourHeaderView();

private:
    void setttingViewAtuoLayout();

    std::shared_ptr<platform::ui::Label> contentLabel_;
    std::shared_ptr<platform::ui::Label> sourceLabel_;
    std::shared_ptr<platform::ui::View> toplineView_;
    std::shared_ptr<platform::ui::View> bottomlineView_;
};
