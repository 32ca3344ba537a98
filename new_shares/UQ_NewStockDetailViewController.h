#pragma once

#include "new_shares/NewShareListPaging.h"
#include "new_shares/UQ_NewStockNewsViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>

class UQ_NewStockNewsView;

// A new-stock page of the calendar: the listed shares (type 0, list "X2") or the shares awaiting listing (type 1,
// "X3"), twenty a page, the first page on loading and on every pull-down, the next on every pull-up. A page of
// another type loads nothing. Main thread only.
class UQ_NewStockDetailViewController : public NUV_BaseViewController, public UQ_NewStockNewsViewDelegate {
    APP_OBJECT(UQ_NewStockDetailViewController, NUV_BaseViewController)

public:
    static constexpr int64_t kListed = 0;
    static constexpr int64_t kAwaiting = 1;

    int64_t viewType = 0;
    platform::Rect viewRect;
    platform::Rect tableViewRect;
    std::shared_ptr<UQ_NewStockNewsView> listTableView;
    bool bIsPullUp = false;
    int64_t startIndex_x2 = 0;
    int64_t startIndex_x3 = 0;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void setFrame(const platform::Rect& frame);
    void sendRequest();
    void sendSSHHBReq();
    void sendJJSGReq();
    // Also forgets the pull-ups it drops, so that their pages are asked again.
    void cancelRequest() override;

    void startPullDownRefreshAction(int64_t type) override;
    void startPullUpRefreshAction(int64_t type) override;
    void clickSGXQButtonAction(const std::shared_ptr<NUV_XGSXListData>& row) override;
    void clickHQButtonAction(const std::shared_ptr<NUV_XGSXListData>& row) override;

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

protected:
    UQ_NewStockDetailViewController() = default;
    using NUV_BaseViewController::init;
    void init(const platform::Rect& frame, int64_t type) { initWithFrame(frame, type); }
    void initWithFrame(const platform::Rect& frame, int64_t type);

private:
    const char* listType() const;
    int64_t& pageIndex();
    // A pull-up that brought nothing in: its page is asked again next time.
    void rollBack(const NewShareListPaging::Request& request);
    NewShareListPaging paging_;
};
