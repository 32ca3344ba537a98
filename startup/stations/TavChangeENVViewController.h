#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/TavBaseViewController.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::ui {
class TableView;
}

// The hidden environment switch: production, SIT and UAT, the stored one marked. A chosen row becomes the
// settings store's environment and the app's icon shows it. Pushed with the tab bar hidden. Main thread only.
class TavChangeENVViewController : public TavBaseViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
    APP_OBJECT(TavChangeENVViewController, TavBaseViewController)

public:
    static constexpr const char* kCellIdentifier = "envTableViewCell";
    static constexpr double kTableHeight = 150;

    void viewDidLoad() override;

    // Hands the row's environment to the settings store, marks the stored one and asks for the row's icon.
    void applySelectedAppENV(int64_t row);
    // The named alternate icon (an empty name: the primary one), where the application supports them.
    void setAppIconWithName(const std::string& name);
    static std::string iconNameForRow(int64_t row);

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    const std::shared_ptr<platform::ui::TableView>& envTableView() const { return envTableView_; }
    const std::vector<std::string>& envDataList() const { return envDataList_; }

protected:
    TavChangeENVViewController() = default;

private:
    std::shared_ptr<platform::ui::TableView> envTableView_;
    std::vector<std::string> envDataList_;
};
