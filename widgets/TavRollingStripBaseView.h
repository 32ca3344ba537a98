#pragma once

#include "platform/ui/View.h"

// The base of the strips a rolling notice turns through: a plain view.
class TavRollingStripBaseView : public platform::ui::View {
    APP_OBJECT(TavRollingStripBaseView, platform::ui::View)
protected:
    TavRollingStripBaseView() = default;
};
