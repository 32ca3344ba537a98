#pragma once

namespace platform::ui {

// The editing control of a row while its table is editing (the toolkit's values); the table's data source and
// delegate speak of it too.
enum class TableViewCellEditingStyle { None = 0, Delete = 1, Insert = 2 };

} // namespace platform::ui
