#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/TavBaseViewController.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform::ui {
class Button;
class TableView;
} // namespace platform::ui
class NUV_StationServerInfo;

// The broker's "切换站点" screen: every station with its measured speed; a tapped row becomes at once the chosen
// station of every site type it serves. Pushed with the tab bar hidden. Main thread only.
class TavSwitchSiteViewController : public TavBaseViewController,
                                    public platform::ui::TableViewDataSource,
                                    public platform::ui::TableViewDelegate {
    APP_OBJECT(TavSwitchSiteViewController, TavBaseViewController)

public:
    static constexpr int64_t kTestButtonTag = 10002;
    static constexpr double kRowHeight = 49;
    static constexpr const char* kCellIdentifier = "Cell";

    void viewDidLoad() override;

    // Tag 10002 tests the stations' speed; other tags do nothing.
    void buttonAction(platform::ui::Button& sender);
    void testSiteSpeed();
    // The row's station becomes the chosen station of every site type it serves; the trade pages get the new
    // addresses.
    void applySelectedSite(int64_t row);

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

protected:
    TavSwitchSiteViewController() = default;

private:
    std::shared_ptr<platform::ui::TableView> tableView_;
    // The site table's own records, taken when the view is built.
    std::vector<std::shared_ptr<NUV_StationServerInfo>> stationServerInfoArray_;
};
