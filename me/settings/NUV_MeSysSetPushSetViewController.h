#pragma once

#include "platform/core/Value.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform::ui {
class TableView;
}
class NUV_Switch;

// The framework's push settings: a switch for push messages, which the feature switch bSupportInfoPush follows, and
// one for the do-not-disturb window 23:00~07:00, which is only stored and shown. Both live in the user defaults as
// "YES" / "NO"; a stored value counts as on only when it is "YES". The settings screen pushes it with the row's name
// as title. Main thread only.
class NUV_MeSysSetPushSetViewController : public NUV_BaseViewController,
                                          public platform::ui::TableViewDataSource,
                                          public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_MeSysSetPushSetViewController, NUV_BaseViewController)

public:
    static constexpr const char* kPushSwitchKey = "push_Switch";
    static constexpr const char* kNightSwitchKey = "night_Switch";
    static constexpr int64_t kPushSwitchTag = 10101001;
    static constexpr int64_t kNightSwitchTag = 10101002;
    static constexpr const char* kCellIdentifier = "CellIdentifier";
    static constexpr const char* kQuietHours = "23:00~07:00";

    // At launch, before push registration reads the feature switch: a stored "push_Switch" decides it ("YES" on,
    // anything else off); none leaves the feature default.
    static void applyStoredPushSwitch();

    // The rows: one section of {"TextKey", "DetailKey"} dictionaries (push, then do-not-disturb).
    static platform::ValueArray setSourceFuncArr();
    // Rebuilds the rows and puts a new table in place of the old one (on load, and after a skin or language switch).
    void createView(const platform::Rect& frame) override;
    static std::optional<std::string> getDataFromKey(const std::string& key);
    static void saveData(const std::string& value, const std::string& key);
    // Either switch: stores its state; the push switch also sets the feature switch.
    void switchAction(NUV_Switch& sender);

    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewWillDisplayCell(platform::ui::TableView& tableView, platform::ui::TableViewCell& cell,
                                  const platform::IndexPath& indexPath) override;

    // The sections of rows.
    platform::ValueArray sourceFuncArr;
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

protected:
    NUV_MeSysSetPushSetViewController() = default;

private:
    std::shared_ptr<platform::ui::TableView> tableView_;
};
