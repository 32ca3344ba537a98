#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "platform/core/Value.h"
#include "quotes/NUV_BaseListTableViewController.h"
#include "quotes/pages/NUV_ZhiShuHeadMenuViewDelegate.h"
#include "watchlist/NUV_ZiXuanEditorViewControllerDelegate.h"
#include "watchlist/NUV_ZiXuanGuHeadCustomViewDelegate.h"
#include "web/NUV_SMTradeWebViewControllerDelegate.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class View;
} // namespace platform::ui
namespace protobuf {
class rank_option;
class stock_details_data;
} // namespace protobuf
class NUV_BaseReq;
class NUV_HangQingOtherItem;
class NUV_ZhiShuHeadMenuView;
class NUV_ZiXuanGuHeadCustomView;
class NUV_ZiXuanEditorViewController;
class UQ_ZiXuanEmptyView;
class UQ_ZiXuanMessageView;
class NUV_ZiXuanRes;
class UQ_FunctionHandleH5;
class UQ_FunctionHandleTrade;
class UQ_ZiXuanHeadInfoData;

// The watch-list screen: the stored stocks with live quotes in a fixed-column table (windows of at most 100 rows
// around the rows on screen, sortable by a title tap), the Shanghai and Shenzhen indices in a strip above it, an
// optional advert bar at the top and, for a user without an account, a sync banner at the bottom. It keeps the
// list in step with the user's cloud copy, opens the editor, the search, the binding and holdings pages and the
// advert's function. The list window and the strip travel as two selected-stocks calls told apart by their request
// tags. Main thread only.
class NUV_ZiXuanViewController : public NUV_BaseListTableViewController,
                                 public NUV_ZhiShuHeadMenuViewDelegate,
                                 public NUV_ZiXuanGuHeadCustomViewDelegate,
                                 public NUV_ZiXuanEditorViewControllerDelegate,
                                 public NUV_RegisterViewControllerDelegate,
                                 public NUV_SMTradeWebViewControllerDelegate {
    APP_OBJECT(NUV_ZiXuanViewController, NUV_BaseListTableViewController)

public:
    // Button tags: the empty view's add button, the sync banner, the Edit item.
    static constexpr int64_t kAddButtonTag = 1001;
    static constexpr int64_t kSynchButtonTag = 1002;
    static constexpr int64_t kEditButtonTag = 1003;
    // What a list window asks of the quote server.
    static constexpr int64_t kListRankType = 3;
    static constexpr uint64_t kListFieldsBitMap = 102654;
    // The strip's call: Shanghai composite, Shenzhen component, ChiNext.
    static constexpr int64_t kStripRankType = 33;
    static constexpr uint64_t kStripFieldsBitMap = 4096;
    static constexpr const char* kStripCodes = "999999,399001,399006";
    static constexpr const char* kStripMarkets = "2,1,1";
    // The two selected-stocks calls of the screen, each with its own tag.
    static constexpr int64_t kListRequestTag = (int64_t(1) << 41) + 1;
    static constexpr int64_t kStripRequestTag = (int64_t(1) << 41) + 2;
    // The quote server's name for a code it does not know.
    static constexpr const char* kUnknownCodeName = "unknow code";
    // The text of every cell of the blank last row.
    static constexpr const char* kBlankRowText = "ABC123";
    static constexpr const char* kDurtyNumKey = "durtyNum";
    static constexpr const char* kAdInfoIdKey = "UpdateZiXuanGuId";
    static constexpr const char* kCacheFileName = "ZiXuanListAllInforFile.plist";
    static constexpr const char* kCacheTimeFormat = "yyyy-MM-dd HH:mm:ss";
    // Heights of the advert bar and the strip.
    static constexpr double kMessageViewHeight = 50;
    static constexpr double kStripHeight = 101;
    // Selects sent after failed cloud calls over the screen's life.
    static constexpr int64_t kMaxCloudRetries = 3;

    // Screen -------------------------------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    // After a turn of the device the screen lays itself out for the new side.
    void viewDidLayoutSubviews() override;
    void createView(const platform::Rect& frame) override;
    // True when the screen is the root of a tab of its own.
    bool getZiXuanIsTabBar();
    // The sync banner, then the Edit item or the empty view and the first page and the strip.
    void reloadTableData();
    void displayViewAndData();
    // The strip to the top and the table below it.
    void updateMenuAndHangQingListFrame();

    // Requests -----------------------------------------------------------------------------------------------------
    // The first page (min(stored count, 100) rows from 0) when `fromStart`, else `count` rows from `from`.
    void sendZiXuanReqWithBegin(bool fromStart, int64_t from, int64_t count);
    void requestZhiShu();
    // Cancels both pending selected-stocks calls, then asks the current window and the strip again.
    void handMovementRefresh() override;
    // The timer's refresh: only in the trading minutes of the domestic markets.
    void autoRefresh() override;
    void hqListTableTiltleClick(int64_t index, int sortBottonType) override;

    // Rows ---------------------------------------------------------------------------------------------------------
    std::vector<std::string> titleNameArray() override;
    Row listCellTextArray(const Record& record) override;
    std::vector<Row> listTextDataArray(const std::shared_ptr<ReceiverData>& reply) override;
    std::vector<Row> listTextEmptyDataListBegin() override { return {}; }
    static std::vector<int64_t> getPXTypeArray();
    void refreshZiXuanGuHeadMenuView(const std::vector<std::shared_ptr<protobuf::stock_details_data>>& rows);
    // Keeps the quote reply's cache file fresh: a stamp at most 3 days old stays, else the reply is written anew.
    void checkZiXuanResCashe(const std::shared_ptr<NUV_ZiXuanRes>& reply);
    void NUV_ZhiShuHeadMenuViewDidSelected(int64_t index) override;

    // Replies ------------------------------------------------------------------------------------------------------
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // Actions ------------------------------------------------------------------------------------------------------
    void updateSynchZiXuanView();
    void sendAddZiXuanRequest();
    // The select call; an empty key type sends it without key type and key.
    void sendSelectedAllZiXuanRequestWithKey(const std::optional<std::string>& key);
    void buttonAction(platform::ui::Button& sender);
    // The header items: 1 the my-assets item, any other the watch-list news item.
    void NUV_ZiXuanGuHeadCustomViewDidSelected(int64_t index) override;
    void registerViewControllerComplete() override;
    void jumpToLoginWeb();
    // The editor's end; `changed` when the user confirmed with the rows loaded.
    bool respondsToZiXuanEditorComplete() const override { return true; }
    void ziXuanEditorComplete(bool changed) override;
    void NUV_SMTradeWebViewControllerZJZH(const platform::Value& result) override;
    // Today within both dates, both days included; a date that does not read makes the advert invalid.
    static bool isAdValidWithStartTime(const std::optional<std::string>& startTime,
                                       const std::optional<std::string>& endTime);
    static bool isAdValidWithAdInfoIdString(int64_t adInfoID);
    // The advert bar's callback: 1 tapped, 0 closed.
    void messageViewCallBack(int64_t type);
    void functionhandleWithModel(const std::shared_ptr<UQ_ZiXuanHeadInfoData>& model);
    void pushItemFuncation(const NUV_HangQingOtherItem& item);

    // The watch-list advert of the init-login reply, if any.
    static std::shared_ptr<UQ_ZiXuanHeadInfoData> topAdInfo();

    const std::shared_ptr<NUV_ZhiShuHeadMenuView>& ziXuanGuHeadMenuView() const { return ziXuanGuHeadMenuView_; }
    const std::shared_ptr<NUV_ZiXuanGuHeadCustomView>& customHeadView() const { return customHeadView_; }
    const std::shared_ptr<UQ_ZiXuanMessageView>& messageView() const { return messageView_; }
    const std::shared_ptr<UQ_ZiXuanEmptyView>& emptyZiXuanView() const { return emptyZiXuanView_; }
    const std::shared_ptr<platform::ui::View>& synchZiXuanView() const { return synchZiXuanView_; }
    const std::shared_ptr<platform::ui::Button>& synchZiXuanButt() const { return synchZiXuanButt_; }
    const std::shared_ptr<platform::ui::Button>& editButton() const { return editButton_; }
    const std::shared_ptr<UQ_FunctionHandleTrade>& functionHandleTrade() const { return functionHandleTrade_; }
    const std::shared_ptr<UQ_FunctionHandleH5>& functionHandleH5() const { return functionHandleH5_; }

    std::shared_ptr<protobuf::stock_details_data> MiddleData;
    std::shared_ptr<protobuf::stock_details_data> LeftData;
    int64_t ziXuanGuFailNum = 0;
    bool bNeedRequest = false;
    bool isJumpZC = false;
    std::string zjzh_;
    std::shared_ptr<platform::ui::ViewController> ziXuanEditorViewController_;

protected:
    NUV_ZiXuanViewController() = default;

private:
    friend class NUV_ZiXuanRoutes;

    // The cells of a record, of a placeholder (neither) or of the blank row (the marker text), in columns of the
    // given widths (titleWidthArray, measured once per reply rather than once per row).
    Row rowCells(const protobuf::stock_details_data* record, const std::optional<std::string>& marker,
                 const std::vector<std::string>& widths);
    void sendSelectedStocks(const std::string& codes, const std::string& markets,
                            const std::shared_ptr<protobuf::rank_option>& option, int64_t tag);
    void cancelSelectedStocksRequests();
    void showListReply(const std::shared_ptr<ReceiverData>& reply);
    // The cloud calls' answers; false for any other reply.
    bool handleCloudReply(const ReceiverData& reply);
    void handleFailedCloudCall(const std::shared_ptr<ReceiverData>& reply);
    void showSynchBanner();
    void setBoundAccountTitle(const std::string& account);
    void showEmptyView(bool shown);
    void setEditItem(const std::shared_ptr<platform::ui::Button>& button);
    void pushRegistration();
    // A trade page, its login page sent on to the key's page when one is given; `reportsHere` makes this screen
    // hear the page's results.
    void pushTradePage(const std::string& page, const std::optional<std::string>& jumpKey, bool refreshItem,
                       bool reportsHere);
    void layoutStripAndTable(double stripTop);
    // The strip's top in the upright layout: below the advert bar while it shows.
    double uprightStripTop() const;
    // Held on its side the screen is too short for the advert bar and the strip: the rows take the height between
    // the bars, above the sync banner, so that several of them and the empty list's add button show.
    static bool onItsSide();
    // The height between the navigation bar and the tab bar.
    static double contentHeight();
    static double synchBannerHeight();
    void styleViews();
    std::shared_ptr<UQ_ZiXuanHeadInfoData> shownAdvert() const;

    std::shared_ptr<NUV_ZhiShuHeadMenuView> ziXuanGuHeadMenuView_;
    std::shared_ptr<NUV_ZiXuanGuHeadCustomView> customHeadView_;
    std::shared_ptr<UQ_ZiXuanMessageView> messageView_;
    std::shared_ptr<UQ_ZiXuanEmptyView> emptyZiXuanView_;
    std::shared_ptr<platform::ui::View> synchZiXuanView_;
    std::shared_ptr<platform::ui::Label> separatorLine_;
    std::shared_ptr<platform::ui::Button> synchZiXuanButt_;
    std::shared_ptr<platform::ui::ImageView> synchZiXuanImg_;
    std::shared_ptr<platform::ui::Button> editButton_;
    std::shared_ptr<UQ_FunctionHandleTrade> functionHandleTrade_;
    std::shared_ptr<UQ_FunctionHandleH5> functionHandleH5_;
    std::shared_ptr<UQ_ZiXuanHeadInfoData> advert_;
    // The key of the pending selected-stocks calls (1, 22), for cancelling them.
    std::shared_ptr<NUV_BaseReq> multiSelectedStocksReq_;
    // The screen size the views were last laid out for.
    platform::Size laidOutFor_;
};
