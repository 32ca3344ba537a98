#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"
#include "platform/core/Value.h"

#include <memory>
#include <vector>

namespace platform {
class Timer;
}
namespace platform::ui {
class ImageView;
class Layer;
} // namespace platform::ui

// A one-row news ticker for a home page: the four newest items of the rolling column ("Z1"), grouped by day,
// rolled up one row every 3 s in an endless loop and loaded again every 60 s; a title picture and a time line with
// a pulsing dot at its left. Its host starts the timers when it appears and stops them when it goes. A tap on any
// row brings the news tab to the front.
class UQ_HomeNewsListRollViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(UQ_HomeNewsListRollViewController, NUV_NewsListBaseViewController)

public:
    static constexpr const char* kRollCellIdentifier = "rollCell";
    static constexpr const char* kPulseAnimationKey = "pulse";
    static constexpr double kRefreshInterval = 60;
    static constexpr double kRollInterval = 3;
    // The fourth row repeats the first, so the roll returns to the top unseen once it shows.
    static constexpr int64_t kLoopRow = 3;
    static constexpr int64_t kMessageShowNews = 3004;

    ~UQ_HomeNewsListRollViewController() override;

    // Day groups: {"time": day text, "list": the day's items as object values}, in order.
    platform::ValueArray rollListArray;
    const std::shared_ptr<platform::ui::ImageView>& leftTitleImage();
    const std::shared_ptr<platform::ui::View>& leftTimeLineView();
    // The pulsing dot, beneath the hot icon in the time line.
    std::shared_ptr<platform::ui::Layer> pulseLayer;

    void startRegularTimeRefresh();
    void stopRegularTimeRefresh();
    void startInformationLoop();
    void stopInformationLoop();
    bool isRegularTimeRefreshRunning() const;
    bool isInformationLoopRunning() const;

    void loadNewsListDataWithPageNumber(int64_t page) override;
    static platform::ValueArray handleData(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items);
    std::shared_ptr<NUV_BaseNewsListModel> modelWithIndexPath(const platform::IndexPath& indexPath) const;
    void createLeftUI();
    void startAnimation();
    void repeadFuntion();
    void timeroutAction();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;
    void scrollViewDidScroll(platform::ui::ScrollView& scrollView) override;
    // The ticker shows neither a placeholder nor the no-network bar.
    std::shared_ptr<platform::Image> imageForEmptyDataSet(platform::ui::ScrollView&) override { return nullptr; }
    std::optional<platform::AttributedString> titleForEmptyDataSet(platform::ui::ScrollView&) override {
        return std::nullopt;
    }

protected:
    UQ_HomeNewsListRollViewController();

private:
    void placeViews();
    // The rows of the last answer with items, whichever source.
    void showRows(const std::vector<std::shared_ptr<NUV_BaseNewsListModel>>& items);

    std::shared_ptr<platform::ui::ImageView> leftTitleImage_;
    std::shared_ptr<platform::ui::View> leftTimeLineView_;
    std::shared_ptr<platform::ui::ImageView> hotIcon_;
    std::shared_ptr<platform::Timer> refreshTimer_;
    std::shared_ptr<platform::Timer> changeTimer_;
};
