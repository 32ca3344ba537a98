#pragma once

#include "platform/ui/View.h"

// A blank spacer with a hairline at its top and one at its bottom, as wide as the screen.
class UQ_HomePageBlankView : public platform::ui::View {
    APP_OBJECT(UQ_HomePageBlankView, platform::ui::View)
public:
    static constexpr const char* kSeparatorColor = "HomeMenu_Color_BlankViewSeparator";
    void drawRect(const platform::Rect& rect) override;

protected:
    UQ_HomePageBlankView() = default;
};
