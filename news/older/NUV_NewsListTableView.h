#pragma once

#include "platform/graphics/Font.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_NewsListTableViewDelegate;
namespace platform {
class Image;
}
namespace platform::ui {
class ImageView;
class Label;
class TableView;
class TableViewCell;
} // namespace platform::ui

// The older news list: one-line or two-line headlines with their times drawn by plain cells with tagged labels,
// from older news rows (NUV_ZHZiXunData) and new-share rows (NUV_XinGuZiXunData); optional pulls; a placeholder
// image and text behind the table for an empty list. Styles: 0 two-line titles with the time below, 1 one line
// with the time on the right, any other value the stock detail screen's colours (2).
class NUV_NewsListTableView : public platform::ui::View,
                              public platform::ui::TableViewDataSource,
                              public platform::ui::TableViewDelegate {
    APP_OBJECT(NUV_NewsListTableView, platform::ui::View)

public:
    using Rows = std::vector<std::shared_ptr<platform::Object>>;

    // The title id of the centred "more" row.
    static constexpr const char* kMoreCellId = "NUV_NewsMoreCellId";
    static constexpr int64_t kTitleTag = 1001;
    static constexpr int64_t kTimeTag = 1002;
    static constexpr int64_t kSeparatorTag = 1003;

    ~NUV_NewsListTableView() override;

    std::weak_ptr<NUV_NewsListTableViewDelegate> newsListTableViewDelegate;
    // The rows: the very array last handed over, which load-more grows.
    std::shared_ptr<Rows> tableArray = std::make_shared<Rows>();
    double fRowHeight = 0;
    double fFooterHeight = 0;
    int32_t tableViewType = 0;
    // Hides the table while it has no rows, so that the placeholder behind it shows.
    bool bShowPlaceImageAndText = false;
    bool isFromMyNews = false;

    const std::shared_ptr<platform::Image>& placeBackgroundImage() const { return placeBackgroundImage_; }
    void setPlaceBackgroundImage(const std::shared_ptr<platform::Image>& image);
    const std::string& placeBackgroundText() const { return placeBackgroundText_; }
    void setPlaceBackgroundText(const std::string& text);

    // Nothing counts as an empty array.
    void reLoadListTableViewData(const std::shared_ptr<Rows>& rows);
    void loadAddTableViewData(const Rows& rows);
    void endPullRefreshAction();
    void setBNeedScroll(bool scroll);
    void setTableViewFrame(const platform::Rect& frame);
    void pullDownRefreshAction();
    void pullUpRefreshAction();

    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::ImageView>& placeImageView() const { return placeImageView_; }
    const std::shared_ptr<platform::ui::Label>& placeLabel() const { return placeLabel_; }

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForFooterInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::shared_ptr<platform::ui::View> tableViewViewForFooterInSection(platform::ui::TableView& tableView,
                                                                        int64_t section) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    NUV_NewsListTableView();
    void init(const platform::Rect& frame, double rowHeight, int32_t type, bool pullRefresh);

private:
    void addLabelToCellView(platform::ui::TableViewCell& cell);
    void layoutCell(platform::ui::TableViewCell& cell, bool more, bool last);
    void setCellSubLabelText(platform::ui::TableViewCell& cell, const std::shared_ptr<platform::Object>& data);

    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::ImageView> placeImageView_;
    std::shared_ptr<platform::ui::Label> placeLabel_;
    std::shared_ptr<platform::Image> placeBackgroundImage_;
    std::string placeBackgroundText_;
    std::optional<platform::Font> titleFont_;
    std::optional<platform::Font> timeFont_;
};
