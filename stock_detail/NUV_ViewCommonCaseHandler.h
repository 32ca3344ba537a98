#pragma once

#include "platform/graphics/IndexPath.h"

#include <memory>
#include <variant>
#include <vector>

namespace protobuf {
class stock_details_data;
}
namespace platform::ui {
class ViewController;
}

// Moving from one stock detail screen to the previous or next stock of the list that opened it. Class operations
// only; main thread.
class NUV_ViewCommonCaseHandler {
public:
    // A row of a list: a quote record, or nothing for a placeholder row.
    using Row = std::shared_ptr<protobuf::stock_details_data>;
    // An element of a list's data source: a row of a flat list, or the rows of one section.
    using Entry = std::variant<Row, std::vector<Row>>;

    // Finds the current record among the rows of the index path's section (the data source itself when that
    // element is not a section), steps one back for direction true and one forward otherwise, and when a record
    // stands there opens a detail screen for it (the list screen as its delegate, the new index path) in place
    // of the detail screen on top of the list's navigation stack. A placeholder, a record not in the list or a
    // position outside it does nothing.
    static void viewController(const std::shared_ptr<platform::ui::ViewController>& listScreen,
                               const std::vector<Entry>& dataSource, const Row& currentStockData, bool direction,
                               const platform::IndexPath& indexPath);
};
