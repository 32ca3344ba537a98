#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::ui {
class Button;
class TableView;
} // namespace platform::ui
class NUV_StationServerInfo;

// The system settings' station screen: every station with its measured speed. A tapped row is only marked; the
// confirm button applies it to every site type the station serves, refreshes the trade addresses and closes the
// screen. The tapped row is kept here, not read back from the cells, so a row scrolled out of sight still counts.
// Pushed with the tab bar hidden. Main thread only.
class NUV_MeSysSetSwitchSiteViewController : public NUV_BaseViewController,
                                             public platform::ui::TableViewDataSource,
                                             public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_MeSysSetSwitchSiteViewController, NUV_BaseViewController)

public:
    static constexpr int64_t kConfirmButtonTag = 10001;
    static constexpr int64_t kTestButtonTag = 10002;
    static constexpr const char* kCellIdentifier = "Cell";

    void createView(const platform::Rect& frame) override;

    // 10001 applies the tapped row and closes the screen; 10002 tests the stations' speed.
    void buttonAction(platform::ui::Button& sender);
    void testSiteSpeed();

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    // 55 points, in proportion on screens of 667 points and more.
    static double rowHeight();

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    // The row tapped since the screen opened, if any.
    const std::optional<int64_t>& tappedRow() const { return tappedRow_; }

protected:
    NUV_MeSysSetSwitchSiteViewController() = default;

private:
    bool isMarked(int64_t row) const;

    std::shared_ptr<platform::ui::TableView> tableView_;
    // The site table's own records, taken when the view is built.
    std::vector<std::shared_ptr<NUV_StationServerInfo>> stationServerInfoArray_;
    std::optional<int64_t> tappedRow_;
};
