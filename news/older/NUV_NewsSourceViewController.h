#pragma once

#include "news/older/NUV_NewsListTableViewDelegate.h"
#include "platform/core/Value.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class NUV_NewsListTableView;

// One column of the older news service in the older list view, twenty items a request, the cached rows shown
// before the first answer; the new-share news for "NUV_News_XinGu"; or, with isFromMyNews, the collected older
// news page by page from the cache. A tapped row opens the older native detail page.
class NUV_NewsSourceViewController : public NUV_BaseViewController, public NUV_NewsListTableViewDelegate {
    APP_OBJECT(NUV_NewsSourceViewController, NUV_BaseViewController)

public:
    static constexpr const char* kXinGuFunctionKey = "NUV_News_XinGu";
    static constexpr const char* kZiXuanFunctionKey = "NUV_News_ZiXuan";
    static constexpr const char* kDetailClassName = "NUV_NewsSourceDetailViewController";

    bool isFromMyNews = false;

    void createView(const platform::Rect& frame) override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // A column's function entry starts the column; anything else leaves the page empty.
    void reciveData(const platform::Value& data, int64_t msgID) override;
    void setFrame(const platform::Rect& frame);
    void handMovementRefresh() override;

    void startPullDownRefreshAction() override;
    void startPullUpRefreshAction() override;
    void newsListTableViewClick(const std::shared_ptr<platform::Object>& item) override;

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // "Code" of the entry for message 3002; the watch-list's codes for the watch-list column.
    std::string codeStrWithMsgID(int64_t msgID, const platform::Value& entry) const;
    void addCollectData();

    const std::shared_ptr<NUV_NewsListTableView>& listView() const { return listView_; }
    int64_t startIndex() const { return startIndex_; }
    int64_t collectPage() const { return collectPage_; }

    ~NUV_NewsSourceViewController() override;

protected:
    NUV_NewsSourceViewController();

private:
    void sendColumnRequest(int64_t start);
    // The reply's rows shown: appended by a load-more, in place of the list's rows otherwise.
    void showRows(std::vector<std::shared_ptr<platform::Object>> rows);
    void endLoad();

    std::shared_ptr<NUV_NewsListTableView> listView_;
    std::string categoryCode_;
    platform::Value functionEntry_;
    int64_t msgID_ = 0;
    int64_t startIndex_ = 0;
    int64_t previousStartIndex_ = 0;
    // 2 first load, 0 refresh, 1 load-more.
    int32_t loadKind_ = 2;
    int64_t collectPage_ = 0;
};
