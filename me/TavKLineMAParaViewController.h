#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/TavBaseViewController.h"

#include <memory>
#include <vector>

class NUV_MALineSetModel;
namespace platform::ui {
class TableView;
}

// The broker's moving-average settings, pushed by its settings screen: one row per line with its period field and
// switch. Every change of a row reaches the working list at once; "完成" tests the periods (1 to 120), stores the
// five lines with their flags as booleans, writes them to disk and pops. Leaving by the back item stores nothing.
// Main thread only.
class TavKLineMAParaViewController : public TavBaseViewController,
                                     public platform::ui::TableViewDataSource,
                                     public platform::ui::TableViewDelegate {
    APP_OBJECT(TavKLineMAParaViewController, TavBaseViewController)

public:
    static constexpr const char* kCellIdentifier = "CellID";
    static constexpr int64_t kMaxPeriod = 120;

    std::weak_ptr<platform::ui::TableView> tableView;

    void viewDidLoad() override;
    void onDoneButtonClick();
    // An empty period turns its line off; a period outside 1 to 120 is stored empty, its line off.
    void saveMALineNum();

    const std::vector<std::shared_ptr<NUV_MALineSetModel>>& maLineSetModelArray() const { return maLineSetModelArray_; }

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;

protected:
    TavKLineMAParaViewController() = default;

private:
    std::shared_ptr<platform::ui::TableView> table_;
    std::vector<std::shared_ptr<NUV_MALineSetModel>> maLineSetModelArray_;
};
