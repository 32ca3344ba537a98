#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform::ui {
class Label;
}

// What the search base screen shows when a search found nothing: a centred title near the top. Main thread only.
class UQ_SearchBlankView : public platform::ui::View {
    APP_OBJECT(UQ_SearchBlankView, platform::ui::View)

public:
    void initWithFrame(const platform::Rect& frame) override;
    std::string blankTitle() const;
    // The label takes the height the text needs at its width.
    void setBlankTitle(const std::string& title);

    std::shared_ptr<platform::ui::Label> titleLabel;

protected:
    UQ_SearchBlankView() = default;
};
