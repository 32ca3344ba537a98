#pragma once

#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class NUV_ClearMsgListRes;
class NUV_MsgServicePushListData;
class NUV_MsgServicePushListRes;
class UQ_MeMessageCell;
class UQ_MeMessageEmptyView;

// What the message centre's three lists share: one message type's messages from the message service, ten a page,
// with pull-down refresh and load-more, the empty view while there are none, the centre told (block) when the
// server counts more messages than the user has been shown, and the type cleared after a confirmation. The lists
// differ in their type, texts, how a row is filled and what a tap opens. Main thread only.
class MessageListScreen : public NUV_BaseViewController,
                          public platform::ui::TableViewDataSource,
                          public platform::ui::TableViewDelegate {
    APP_OBJECT(MessageListScreen, NUV_BaseViewController)

public:
    static constexpr int64_t kPageSize = 10;
    static constexpr int32_t kClearAlertTag = 200002;
    // How long after a clear the type's read count goes back to 0.
    static constexpr double kReadCountResetDelay = 3;

    // The table and the empty view, then the first page.
    void viewDidLoad() override;

    const std::shared_ptr<platform::ui::TableView>& listTableview();
    void setListTableview(const std::shared_ptr<platform::ui::TableView>& table) { listTableview_ = table; }
    std::vector<std::shared_ptr<NUV_MsgServicePushListData>>& dataArray() { return dataArray_; }
    void setDataArray(std::vector<std::shared_ptr<NUV_MsgServicePushListData>> rows) { dataArray_ = std::move(rows); }
    // Installed by the centre; called with true when a page shows more messages than the stored read count.
    std::function<void(bool)> block;
    const std::shared_ptr<UQ_MeMessageEmptyView>& emptyView() const { return empty_; }
    int64_t startIndex() const { return nStartIndex_; }

    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& path) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& path) override;

    // One page of the type from start, for the current user ("0" without one).
    void sendListRequestWithStartNum(int64_t start);
    void pullDownRefreshAction();
    // The page after the last one that arrived: a page that failed is asked for again.
    void pullUpRefreshAction();
    void endPullRefreshAction();

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    // Failures stop the header and the footer before the base screen's handling.
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // Asks the user to confirm; confirming clears the type on the server.
    void sendClearRequest();
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    void setSupviewRedRoundView();

    // What sets the lists apart.
    virtual std::string messageType() const = 0;
    virtual std::string emptyText() const = 0;

protected:
    MessageListScreen() = default;

    virtual void fillCell(UQ_MeMessageCell& cell, const std::shared_ptr<NUV_MsgServicePushListData>& row) = 0;
    virtual void openRow(const std::shared_ptr<NUV_MsgServicePushListData>& row) = 0;
    // Whether a refused page shows the service's message.
    virtual bool showsRefusal() const { return false; }

private:
    void listReplied(const NUV_MsgServicePushListRes& reply);
    void clearReplied(const NUV_ClearMsgListRes& reply);
    void showRowsOrEmpty();

    int64_t nStartIndex_ = 0;
    // The start of the page last asked for; it becomes nStartIndex_ when that page arrives.
    int64_t askedStart_ = 0;
    std::shared_ptr<UQ_MeMessageEmptyView> empty_;
    std::shared_ptr<platform::ui::TableView> listTableview_;
    std::vector<std::shared_ptr<NUV_MsgServicePushListData>> dataArray_;
};
