#pragma once

#include "platform/ui/TableView.h"

// The news lists' table; a table of its own class for the lists to be told apart by.
class UQ_NewsTablevView : public platform::ui::TableView {
    APP_OBJECT(UQ_NewsTablevView, platform::ui::TableView)

protected:
    UQ_NewsTablevView() = default;
};
