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
    // element is not a section) and steps one back for direction true, one forward otherwise. A placeholder, a
    // record not in the list or a position outside it does nothing. Forward, a detail screen for the record is
    // pushed (the list screen as its delegate, the new index path) and the one below it leaves the stack, so one
    // detail screen stays above the list. Back, a detail screen just below the top one is returned to; otherwise
    // the new screen is put under the top one, which then pops, so the move looks like going back.
    static void viewController(const std::shared_ptr<platform::ui::ViewController>& listScreen,
                               const std::vector<Entry>& dataSource, const Row& currentStockData, bool direction,
                               const platform::IndexPath& indexPath);

    // Takes the screen just below the top one out of the list screen's navigation stack.
    static void popVC(const std::shared_ptr<platform::ui::ViewController>& listScreen);

    // The back button of a chain of detail screens opened from one list: returns to the screen just below the
    // first detail screen of the screen's navigation stack, or to the root when that detail screen is the root.
    static void popBelowFirstDetailScreen(const std::shared_ptr<platform::ui::ViewController>& screen);
};
