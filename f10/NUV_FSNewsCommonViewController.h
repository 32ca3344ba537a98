#pragma once

#include "news/lists/NUV_NewsListBaseViewController.h"

#include <functional>
#include <memory>
#include <string>

class NUV_FSNewsStockInfo;
class NUV_BaseNewsListModel;
class NUV_FSListRequestParam;
class NUV_NewsListRequestParam;
namespace platform::ui {
class Button;
}

// A list tab of the information block: the newest items of one column of one stock, at most five rows, the
// stored ones first, then the station's; more than four give the "more" footer that opens the full list. It
// sizes itself to its rows and tells the block through heightBlock after each load. Main thread only.
class NUV_FSNewsCommonViewController : public NUV_NewsListBaseViewController {
    APP_OBJECT(NUV_FSNewsCommonViewController, NUV_NewsListBaseViewController)

public:
    static constexpr int64_t kMaximumRows = 5;
    static constexpr double kRowHeight = 60;
    static constexpr double kFooterHeight = 43;
    static constexpr double kFooterViewHeight = 40;
    static constexpr double kMinimumHeight = 400;

    ~NUV_FSNewsCommonViewController() override;

    std::shared_ptr<NUV_FSNewsStockInfo> stockInfo;
    bool isHideSource = false;
    std::function<void(double height)> heightBlock;
    void setHeightBlock(std::function<void(double height)> block) { heightBlock = std::move(block); }

    // The request of the stock's column: its first page of ten.
    static std::shared_ptr<NUV_FSListRequestParam> requestParam(const std::string& funType,
                                                                const NUV_FSNewsStockInfo* stockInfo);

    // Shows the news store's items of the request at once, when it holds any, and hands them back for a load
    // that fails.
    static std::vector<std::shared_ptr<NUV_BaseNewsListModel>>
    showStoredItems(const std::shared_ptr<NUV_NewsListBaseViewController>& list, const NUV_NewsListRequestParam& param);

    void loadNewsListDataWithPageNumber(int64_t page) override;
    double contentHeight();
    void callBackPassCommonHeight();
    void configTabelView();
    // Made on first access.
    const std::shared_ptr<platform::ui::View>& footView();
    const std::shared_ptr<platform::ui::Button>& moreBtn() const { return moreBtn_; }
    void onMoreNewsButtonClick();

    void viewDidLoad() override;
    void createView(const platform::Rect& frame) override;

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
    NUV_FSNewsCommonViewController();
    void init() {}
    void init(const std::string& funType, const std::shared_ptr<NUV_FSNewsStockInfo>& stockInfo) {
        initWithFuntype(funType, stockInfo);
    }
    void initWithFuntype(const std::string& funType, const std::shared_ptr<NUV_FSNewsStockInfo>& stockInfo);

private:
    std::shared_ptr<platform::ui::View> footView_;
    std::shared_ptr<platform::ui::Button> moreBtn_;
};
