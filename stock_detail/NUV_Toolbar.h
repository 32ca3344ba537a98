#pragma once

#include "platform/ui/Toolbar.h"

// The bar under the stock toolbar's buttons: transparent, drawing nothing itself, so only the colour set on it
// shows.
class NUV_Toolbar : public platform::ui::Toolbar {
    APP_OBJECT(NUV_Toolbar, platform::ui::Toolbar)

public:
    void initWithFrame(const platform::Rect& frame) override;
    void drawRect(const platform::Rect& rect) override;
};
