#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "new_shares/NewShareListPaging.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "web/NUV_SMTradeWebViewControllerDelegate.h"

#include <memory>
#include <string>
#include <vector>

class UQ_SectionModel;
namespace platform::ui {
class TableView;
}

// The calendar's first page: today's subscriptions and the upcoming ones in two collapsible sections. Both load
// together, the upcoming list pages on pull-up, and each page of today's list tells the calendar its count
// ("Notification_JinRiXinGuCount"). A row opens the share's subscription detail. Main thread only.
class UQ_NewStockSGZNewsViewController : public NUV_BaseViewController,
                                         public platform::ui::TableViewDataSource,
                                         public platform::ui::TableViewDelegate,
                                         public NUV_RegisterViewControllerDelegate,
                                         public NUV_SMTradeWebViewControllerDelegate {
    APP_OBJECT(UQ_NewStockSGZNewsViewController, NUV_BaseViewController)

public:
    static constexpr const char* kCountNotification = "Notification_JinRiXinGuCount";
    static constexpr double kTicketDelay = 0.25;

    // The section descriptors: "api" the list type, "name" the title.
    std::vector<std::pair<std::string, std::string>> dataArr;
    std::shared_ptr<platform::ui::TableView> tableView;
    bool bIsPullUp = false;
    int64_t startIndex = 0;
    platform::Rect viewRect;
    platform::Rect tableViewRect;

    // Made on first use, one per descriptor.
    const std::vector<std::shared_ptr<UQ_SectionModel>>& allDataArray();

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void sendRequest();
    void sendPullUpRequest();
    void pullDownRefreshAction();
    void pullUpRefreshAction();
    void endPullRefreshAction();
    // Also forgets the pull-up it drops, so that its page is asked again.
    void cancelRequest() override;

    // The subscription steps of the calendar, kept here for a screen that leads on to them.
    void jumpToLoginWeb();
    void loginJumpToWeb();
    void noLoginJumpToWeb();
    void registerViewControllerComplete() override;
    void NUV_SMTradeWebViewControllerRXT(const std::string& ticket) override;

    int64_t numberOfSectionsInTableView(platform::ui::TableView& tableView) override;
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::View> tableViewViewForHeaderInSection(platform::ui::TableView& tableView,
                                                                        int64_t section) override;
    std::optional<double> tableViewHeightForHeaderInSection(platform::ui::TableView& tableView,
                                                            int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

protected:
    UQ_NewStockSGZNewsViewController() = default;
    using NUV_BaseViewController::init;
    void init(const platform::Rect& frame) { initWithFrame(frame); }
    void initWithFrame(const platform::Rect& frame);

private:
    void failed(const ReceiverData& reply);
    // A pull-up that brought nothing in: its page is asked again next time.
    void rollBack(const NewShareListPaging::Request& request);
    std::vector<std::shared_ptr<UQ_SectionModel>> allDataArray_;
    NewShareListPaging paging_;
};
