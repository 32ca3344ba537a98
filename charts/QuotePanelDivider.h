#pragma once

#include "platform/ui/View.h"

#include <memory>

// The thin divider of the quote panels beside the time-sharing chart (tick list, five levels), in the skin's
// divider colour.
std::shared_ptr<platform::ui::View> makeQuotePanelDivider();
