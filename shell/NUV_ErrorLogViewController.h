#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <string>
#include <vector>

namespace platform {
class Object;
}

// The hidden diagnostics screen: the files of the log folder, newest first; a tap opens one. Presented inside its
// own navigation controller, which "返回" dismisses whole. Main thread only.
class NUV_ErrorLogViewController : public platform::ui::ViewController,
                                   public platform::ui::TableViewDataSource,
                                   public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_ErrorLogViewController, platform::ui::ViewController)

public:
    static constexpr const char* kReadFailedText = "日志内容读取失败～";
    static constexpr const char* kNoLogsText = "暂无日志";
    static constexpr double kRowHeight = 44;

    void viewDidLoad() override;

    // Puts the names in the reverse order.
    void logTimeHandle();
    // Adds the table of the names.
    void creatView();
    // Closes the whole viewer, any file open above the list included.
    void LeftButton(platform::Object* sender);

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    // The file names shown, in display order.
    std::vector<std::string> fileListArr;

protected:
    NUV_ErrorLogViewController() = default;
};
