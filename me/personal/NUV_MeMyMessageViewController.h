#pragma once

#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <memory>
#include <string>
#include <vector>

// The account manager page: the manager's name and the sales branch, read from what the trade login page handed
// the app, in two rows that never react to a tap. A skin or language switch rebuilds the texts in the same table.
// Main thread only.
class NUV_MeMyMessageViewController : public NUV_BaseViewController,
                                      public platform::ui::TableViewDataSource,
                                      public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_MeMyMessageViewController, NUV_BaseViewController)

public:
    static constexpr double kRowHeight = 30;
    static constexpr const char* kCellID = "cellid";

    // A caption followed directly by the dictionary's value; the caption alone without the value.
    static std::vector<std::string> rowTexts(const platform::ValueDictionary& userInfo);

    void viewDidLoad() override;
    void createView(const platform::Rect& frame) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;

    const std::shared_ptr<platform::ui::TableView>& infoTableView() const { return infoTableView_; }
    const std::vector<std::string>& dataSource() const { return dataSource_; }

protected:
    NUV_MeMyMessageViewController() = default;

private:
    std::shared_ptr<platform::ui::TableView> infoTableView_;
    std::vector<std::string> dataSource_;
};
