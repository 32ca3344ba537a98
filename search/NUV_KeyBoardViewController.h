#pragma once

#include "platform/core/RunLoop.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "search/KeyBoardResultList.h"
#include "search/NUV_SearchTabelViewCellDelegata.h"
#include "search/NUV_TGSearchTableViewCellDelegate.h"
#include "search/keyboard/NUV_customKeyBoardViewDelegate.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/StockKeyboardScreen.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class ImageView;
class Label;
class TableView;
class TextField;
} // namespace platform::ui
class NUV_KeyBoardDelegate;
class NUV_SearchTabelViewCell;
class NUV_TGSearchTableViewCell;
namespace platform {
class DispatchQueue;
}
class NUV_StockCodeCloudQuerryRes;
class NUV_ZiXuanRes;

// The stock search: a search box fed by the stock-code keyboard (or, on request, the system keyboard), the history
// while the text is empty and the engine's ranked matches otherwise. A pick opens the detail screen or the price
// alert setting, or goes back to the trade page that asked; an unambiguous code opens by itself; a code the local
// list does not know is asked of the quote service. Presented by the main controller, closed through it. Main
// thread only; the full ranking of a key runs on a queue of its own and hands its rows back here. What the list
// shows and does next is worked out by KeyBoardResultList under the mode's KeyBoardSearchMode; the screen keeps
// the views, the timers and the requests.
class NUV_KeyBoardViewController : public NUV_BaseViewController,
                                   public StockKeyboardScreen,
                                   public platform::ui::TableViewDelegate,
                                   public platform::ui::TableViewDataSource,
                                   public NUV_SearchTabelViewCellDelegata,
                                   public NUV_TGSearchTableViewCellDelegate,
                                   public NUV_customKeyBoardViewDelegate {
    APP_OBJECT(NUV_KeyBoardViewController, NUV_BaseViewController)

public:
    using Row = KeyBoardEntry;
    using Rows = KeyBoardEntries;

    // The modes: ordinary search, search for a trade page, quote list.
    static constexpr int32_t kTypeNormal = 0;
    static constexpr int32_t kTypeTrade = 1;
    static constexpr int32_t kTypeQuoteList = 2;
    static constexpr int64_t kCancelButtonTag = 10001;
    static constexpr int64_t kCleanHistoryTag = 10002;
    // Opens the price-alert setting of the row on the Me tab.
    static constexpr int64_t kMsgWarnSetting = 4003;
    static constexpr double kAutoOpenDelay = 1.0;
    static constexpr double kTradeHandOverDelay = 0.25;
    static constexpr double kQuoteDelay = 0.5;
    static constexpr int64_t kQuoteCount = 20;
    static constexpr const char* kSettingNaviNotification = "Notification_SettingNavi";
    static constexpr const char* kDidEnterBackgroundNotification = "Notification_DidEnterBackground";

    ~NUV_KeyBoardViewController() override;

    // The opener's settings.
    void setKeyBoardDataType(int64_t type) override { keyBoardDataType = uint64_t(type); }
    void setKeyBoardType(int64_t type) override { keyBoardType = int32_t(type); }
    void setToWarnSetting(bool warn) override { toWarnSetting = warn; }
    const std::vector<std::string>& sourceDataArrTG() const { return rowFacts_.listCodes; }
    void setSourceDataArrTG(const std::optional<std::vector<std::string>>& codes);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void touchesBegan(const platform::ui::TouchSet& touches, const platform::ui::Event* event) override;

    // Keys and edits -------------------------------------------------------------------------------------------------
    void changeKeyBoardViewWith(const std::optional<std::string>& text, bool add,
                                const std::shared_ptr<platform::ui::View>& supView) override;
    void clickOKOnEnglishKeyBoard() override;
    void textFieldEditChanged(platform::ui::TextField& field);
    // The list and the screen after a search of the text.
    void referUIAfterSearchText(const std::string& text);
    // The history as the list; its header when asked or when it has entries.
    void showHistory(bool alwaysShowHeader);

    // Picks
    // ------------------------------------------------------------------------------------------------------------
    void toFSKLineViewControllerWithIndex(int64_t index);
    void toWarnSettingViewControllerWithIndex(int64_t index);
    void autoToFsKLineViewController(const Rows& rows);
    void autoToTradeViewController(const Rows& rows);
    void superUserPop(const std::string& text);
    // Cancels every pending automatic opening and hand-over.
    void cancelDelayedOpenings();

    // Quotes of the quote-list mode
    // ------------------------------------------------------------------------------------
    void changeResultStr();
    void requestZiXuanHangQing();
    void loadMorDataWithScrollEndPoint(int64_t from);
    // The first row of the quote window for the first visible row and the visible row count.
    static int64_t quoteWindowStart(int64_t firstVisibleRow, int64_t visibleRows);
    // Markets 32 and 33 first, then the other markets, then every index; each group in the given order.
    static Rows sortWithResultArray(const Rows& rows);
    void removeObjectFromResultArrWithCode(const std::string& code, int64_t market);
    static bool isZhangTingOrDieTing(double price, double limitPrice);
    bool bAddZiXuan(const std::string& code, int64_t market) const;
    bool bExistInTGSourceArrWithCode(const std::string& code) const;

    // Controls
    // ---------------------------------------------------------------------------------------------------------
    void reloadTableView();
    void cleanHistory();
    void clearAction();
    void buttonAction(platform::ui::Button& sender);
    void didEnterBackground();
    void setSeparatorLineLeftZero();

    // Roles
    // ------------------------------------------------------------------------------------------------------------
    int64_t tableViewNumberOfRowsInSection(platform::ui::TableView& tableView, int64_t section) override;
    std::shared_ptr<platform::ui::TableViewCell>
    tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView, const platform::IndexPath& indexPath) override;
    std::optional<double> tableViewHeightForRowAtIndexPath(platform::ui::TableView& tableView,
                                                           const platform::IndexPath& indexPath) override;
    void tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                          const platform::IndexPath& indexPath) override;
    void scrollViewWillBeginDragging(platform::ui::ScrollView& scrollView) override;
    void scrollViewDidEndDragging(platform::ui::ScrollView& scrollView, bool decelerate) override;
    void scrollViewDidEndDecelerating(platform::ui::ScrollView& scrollView) override;
    void SearchTabelViewCellClickAdd(const platform::IndexPath& indexPath) override;
    void SearchTabelViewCellClickDelete(const platform::IndexPath& indexPath) override;
    void TGSearchTabelViewCellClickAdd(const platform::IndexPath& indexPath) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    int32_t keyBoardType = kTypeNormal;
    uint64_t keyBoardDataType = 1;
    bool toWarnSetting = false;
    std::weak_ptr<NUV_KeyBoardDelegate> delegate;

private:
    // Declared before the member below, which refers into it.
    KeyBoardListState list_;

public:
    // The listed rows: the history while the text is empty, else the results; none before the first search.
    const std::optional<Rows>& keyBoardResultArray = list_.entries;
    // The rules of the screen's mode.
    const KeyBoardSearchMode& mode() const { return KeyBoardSearchMode::forType(keyBoardType); }

    const std::shared_ptr<platform::ui::TextField>& searchTextField() const { return searchTextField_; }
    const std::shared_ptr<platform::ui::TableView>& tableView() const { return tableView_; }
    const std::shared_ptr<platform::ui::View>& resultsHeader() const { return resultsHeader_; }
    const std::shared_ptr<platform::ui::View>& historyHeader() const { return historyHeader_; }
    const std::shared_ptr<platform::ui::Label>& noDataLabel() const { return noDataLabel_; }
    const std::shared_ptr<platform::ui::Button>& cancelButton() const { return cancelButton_; }
    const std::shared_ptr<platform::ui::Button>& clearButton() const { return clearButton_; }
    const std::shared_ptr<platform::ui::Label>& cleanHistoryLabel() const { return cleanHistoryLabel_; }
    const std::map<std::string, std::string>& codeStatuses() const { return rowFacts_.statuses; }
    const std::string& resultCodeString() const { return resultCodeString_; }
    const std::string& resultMarketString() const { return resultMarketString_; }
    // The text the listed results belong to; none while the history is listed.
    const std::optional<std::string>& listText() const { return list_.forText; }
    // Whether a key's full ranking has not come back yet.
    bool rankingInFlight() const { return !rankingQueues_.empty(); }

protected:
    NUV_KeyBoardViewController() = default;

private:
    void buildViews(const platform::Rect& frame);
    // The parts of the views, top to bottom; a band's builder returns where the next band starts.
    double buildSearchBox(const platform::Rect& box, double top, double width);
    void buildCancelButton(const platform::Rect& box, double width);
    double buildHeaders(double top, double width);
    void buildList(double top, double width, double height);
    std::shared_ptr<platform::ui::View> makeHeader(double y, double height, const std::string& titleKey,
                                                   bool skinTitleColor);
    // A new stock-code keyboard as the field's input view.
    void installStockCodeKeyboard();
    // The list's rows for a text by the data type (the full ranking excluded).
    std::optional<Rows> searchByDataType(const std::string& text, bool systemKeyboard);
    void startRanking(const std::string& text);
    // A key or an edit made the text: the history, the ranking in the background, or the rows at once.
    void searchText(const std::string& text, bool systemKeyboard);
    // Lists the step's entries and does what it asks next; the text is the field's.
    void apply(KeyBoardListStep step, const std::string& text = {});
    void showHeader(KeyBoardListHeader header);
    // Asks the quotes of the quote-list mode half a second after the last key.
    void scheduleQuoteRequest();
    void fillSearchCell(NUV_SearchTabelViewCell& cell, const KeyBoardListRow& row);
    void fillQuoteListCell(NUV_TGSearchTableViewCell& cell, const KeyBoardListRow& row);
    // Runs the step after the delay unless the text changed in between.
    void scheduleOpening(double delay, void (NUV_KeyBoardViewController::*step)(const Rows&), const Rows& rows);
    void openRow(const Row& row, bool fromTap);
    void handOver(const Row& row);
    void sendRouter(const platform::Value& data, int64_t msgID, int32_t frame);
    void showNoData(bool shown);
    void handleCloudReply(const NUV_StockCodeCloudQuerryRes& reply, const std::string& queried);
    static std::string queriedText(const std::string& url);
    void handleQuoteReply(const NUV_ZiXuanRes& reply);
    void quoteWindowAfterScroll();
    std::string fieldText() const;

    // The caller's list codes and the quote statuses of the quote-list mode, and the watch-list look-up.
    KeyBoardRowFacts rowFacts_;
    std::string resultCodeString_;
    std::string resultMarketString_;
    platform::TimerPtr timer_;
    bool bMoreLoading_ = false;
    bool bDownUpScroll_ = false;
    std::vector<platform::TimerPtr> delayedOpenings_;
    std::vector<std::shared_ptr<platform::DispatchQueue>> rankingQueues_;
    double rowHeight_ = 56;
    double builtWidth_ = 0; // the screen width the views were laid out for
    double listAreaHeight_ = 0;

    std::shared_ptr<platform::ui::View> searchBackView_;
    std::shared_ptr<platform::ui::ImageView> searchImage_;
    std::shared_ptr<platform::ui::TextField> searchTextField_;
    std::shared_ptr<platform::ui::Button> clearButton_;
    std::shared_ptr<platform::ui::Button> cancelButton_;
    std::shared_ptr<platform::ui::View> stripView_;
    std::shared_ptr<platform::ui::View> resultsHeader_;
    std::shared_ptr<platform::ui::View> historyHeader_;
    std::shared_ptr<platform::ui::Label> cleanHistoryLabel_;
    std::shared_ptr<platform::ui::Button> cleanHistoryImage_;
    std::shared_ptr<platform::ui::View> listArea_;
    std::shared_ptr<platform::ui::TableView> tableView_;
    std::shared_ptr<platform::ui::Label> noDataLabel_;
};
