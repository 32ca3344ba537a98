#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/Control.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class TableView;
}

class NUV_ActionSheetDelegate {
public:
    virtual ~NUV_ActionSheetDelegate() = default;
    virtual bool respondsToDidSelected() const { return true; }
    virtual void NUV_ActionSheetDidSelected(int64_t index) = 0;
};

// Rows of titles that slide up from the bottom of a host view over a dimmed backdrop, one shown selected (red).
// A row tap reports its index and slides the sheet away; nothing else dismisses it. Set the titles (and the
// other properties) first, then showInView.
class NUV_ActionSheet : public platform::ui::Control,
                        public platform::ui::TableViewDataSource,
                        public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_ActionSheet, platform::ui::Control)

public:
    void showInView(platform::ui::View& host);
    void removeView();

    const std::vector<std::string>& titles() const { return titles_; }
    // Also sets the row count; a table already shown keeps its rows.
    void setTitles(const std::vector<std::string>& titles);
    int64_t nRowNumber() const { return nRowNumber_; }
    const std::shared_ptr<platform::ui::View>& contentView() const { return contentView_; }
    const std::shared_ptr<platform::ui::View>& backgroundView() const { return backgroundView_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }

    double fRowHeight = 0;                   // 0: 40 points, applied when shown
    std::optional<platform::Font> titleFont; // none: the system font of size 14
    int64_t nSelectedIndex = 0;
    std::weak_ptr<NUV_ActionSheetDelegate> delegate;

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& path) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;

private:
    std::vector<std::string> titles_;
    int64_t nRowNumber_ = 0;
    std::shared_ptr<platform::ui::View> backgroundView_;
    std::shared_ptr<platform::ui::View> contentView_;
    std::shared_ptr<platform::ui::TableView> tableView_;
};
