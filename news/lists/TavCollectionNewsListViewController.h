#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_BaseNewsListModel;
class TavGAONewsListItemModel;

// "我的收藏": the collected news and outside-feed items from the store, newest news id first, 20 a page, each row
// with its date, title and a plain-text excerpt (a news item's from its stored or fetched detail). Every appearance
// reads the first page again, so an item uncollected on its page is gone on return. The right bar button clears
// the whole collection after a confirmation.
class TavCollectionNewsListViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(TavCollectionNewsListViewController, NUV_NewsListBaseViewController)

public:
    static constexpr int64_t kPageNewsCount = 20;
    static constexpr int32_t kCleanupAlertTag = 200001;
    static constexpr const char* kCellID = "CollectionNewsCellID";

    // The stored entries shown, one a row (the base's newsListModelArray holds their models, for its placeholder).
    platform::ValueArray collectedEntries;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createRightBarButton();
    void navCleanupRightButtonClick();
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void loadNewsListDataWithPageNumber(int64_t page) override;
    void jumpToDetailViewControllerWithModel(const NUV_BaseNewsListModel& model);
    void jumpToGAODetailViewControllerWithModel(const TavGAONewsListItemModel& model);

    // The detail's body as an excerpt: tags removed, each run of white space one space, the ends trimmed.
    static std::string filterHTMLFlagFromNewsDetailDataStr(const std::optional<std::string>& text);
    // An outside-feed item as a collected row: its time without the seconds, its summary followed by two line
    // ends as the excerpt, "资讯" as the source.
    static std::shared_ptr<NUV_BaseNewsListModel>
    convertGAOListModeToNUVListModelFrom(const TavGAONewsListItemModel& item);

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

protected:
    TavCollectionNewsListViewController();

private:
    void takeEntries(int64_t page, const platform::ValueArray& entries);
    static bool isGAOEntry(const platform::Value& entry);
};
