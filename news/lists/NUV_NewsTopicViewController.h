#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

class NUV_NewsDetailRequestParam;
class NUV_NewsTopic;
class NUV_NewsTopicHeaderView;
class NUV_NewsTopicNewsHeader;
class NUV_NewsTopicNewsSections;

// One topic: its banner and guidance over its items in titled sections. Loads when it first shows without
// sections and on every pull-down; never pages. A tap opens the item's article in the topic table.
class NUV_NewsTopicViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(NUV_NewsTopicViewController, NUV_NewsListBaseViewController)

public:
    static constexpr double kRowHeight = 85;
    static constexpr double kNoPictureRowHeight = 70;
    static constexpr double kSectionHeaderHeight = 25;
    static constexpr double kHeaderHeight = 150;
    // The table is this much taller than the list base makes it.
    static constexpr double kTableHeightAddition = 44;
    static constexpr const char* kTopicCellIdentifier = "NUV_NewsCellTopic";

    ~NUV_NewsTopicViewController() override;

    // Which topic to load; set by the opener.
    std::shared_ptr<NUV_NewsDetailRequestParam> topicDetailParam;
    // The loader's table type; openers set 0.
    int64_t cellType = 0;
    std::vector<std::shared_ptr<NUV_NewsTopicNewsSections>> listModelArray;
    std::vector<std::shared_ptr<NUV_NewsTopicNewsHeader>> headerModelArray;
    // Read once as the view loads.
    bool noPictureMode = false;
    // Made on first access, as wide as the table.
    const std::shared_ptr<NUV_NewsTopicHeaderView>& tableHeaderView();

    void loadNewsListDataWithPageNumber(int64_t page) override;
    void reloadTableViewWithModel(const std::shared_ptr<NUV_NewsTopic>& model);
    void switchToNoPictureMode() override { reloadTableView(); }
    void jumpToDetailViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::shared_ptr<platform::ui::View> tableViewViewForHeaderInSection(platform::ui::TableView& tableView,
                                                                        int64_t section) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    NUV_NewsTopicViewController();

private:
    std::shared_ptr<NUV_BaseNewsListModel> itemAt(const platform::IndexPath& indexPath) const;

    std::shared_ptr<NUV_NewsTopicHeaderView> tableHeaderView_;
};
