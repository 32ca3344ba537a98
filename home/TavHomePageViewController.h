#pragma once

#include "account/NUV_RegisterViewControllerDelegate.h"
#include "home/HomeCardTable.h"
#include "home/TavAdRollingView.h"
#include "home/TavCourseBannerRolView.h"
#include "home/TavRollingNoticeView.h"
#include "home/TavShortcutMenuController.h"
#include "home/TavShortcutMenuView.h"
#include "home/TavTitleHeaderView.h"
#include "platform/core/Value.h"
#include "platform/graphics/Color.h"
#include "platform/ui/ScrollView.h"
#include "shell/TavBaseViewController.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform::ui {
class BarButtonItem;
class Button;
class Control;
class View;
} // namespace platform::ui
class BadgeCounter;
class HomeListSizeObserver;
class NUV_HangQingOtherItem;
class NUV_WebInterface;
class NUV_newStockTitArr;
class UQ_FunctionHandleH5;
class UQ_FunctionHandleTrade;
class TavMajorNewsCardViewController;
class TavMarketLiveNewsListViewController;
class TavRollingNoticeView;
class TavShortcutMenuModel;

// The broker's card home page, root of the home tab: under a bar with the date, the search field and the message
// button with its unread badge, one scroll view stacks the cards the panel "HomePageList" names, in panel order.
// The kinds of card are one table (cardTable): the page files, builds, sizes and answers header taps by reading it.
// The panel is read once per page object; a skin or language switch rebuilds the cards from what was filed.
// Main thread only.
class TavHomePageViewController : public TavBaseViewController,
                                  public TavShortcutMenuViewDelegate,
                                  public TavTitleHeaderViewDelegate,
                                  public TavRollingNoticeViewDelegate,
                                  public TavAdRollingViewDelegate,
                                  public TavCourseBannerRolViewDelegate,
                                  public TavShortcutMenuControllerDelegate,
                                  public NUV_RegisterViewControllerDelegate {
    APP_OBJECT(TavHomePageViewController, TavBaseViewController)

public:
    static constexpr const char* kPanel = "HomePageList";
    static constexpr const char* kSelectKey = "ShortcutMenu_Select";
    static constexpr const char* kUnselectKey = "ShortcutMenu_Unselect";
    static constexpr const char* kCourseTemplatePage = "trade/views/fx/llxkt/ztlbmb.html";

    ~TavHomePageViewController() override;

    // The card stack -------------------------------------------------------------------------------------------------
    // The kinds of card, in the order they are built.
    static std::span<const HomeCardRow> cardTable();
    // The row of a panel "cardType"; null for a kind the page does not show.
    static const HomeCardRow* cardRow(const std::string& cardType);
    // The card of a kind: its filed entry, and its view and header once built.
    const HomeCard& card(HomeCardKind kind) const { return cards_[size_t(kind)]; }
    // The panel's entries in panel order, read and filed on first use.
    const platform::ValueArray& homePageList();
    // The cards placed in the scroll view, top to bottom.
    const std::vector<std::shared_ptr<platform::ui::View>>& placedCards() const { return placedCards_; }
    // The shortcut card's height while its notice shows.
    double shortcutCardFullHeight() const;

    // The shortcut lists (user defaults, else the configuration's shortcut card).
    platform::ValueArray shortcutMenuSelectList();
    platform::ValueArray shortcutMenuUnselectList();

    // The bar
    // ----------------------------------------------------------------------------------------------------------
    static std::string getCurrentDateAndWeekDay();
    static std::string getWeekDayFromDate(platform::Date date);
    void sendMessageCenterRequest();
    void msgButtonClick();

    // The function-key dispatch --------------------------------------------------------------------------------------
    // Opens what the entry's function key names: the broker's own keys first, then the function-key table.
    void functionhandleWithDic(const platform::Value& entry);
    void clickHomeShortcutMenuWithModel(const std::shared_ptr<TavShortcutMenuModel>& model) override;
    void columnMenuTagsArr(const platform::ValueArray& tags, const platform::ValueArray& others) override;
    void columnMenuDidSelectItem(const platform::Value&, int64_t) override {}

    // Card taps and service buttons -----------------------------------------------------------------------------------
    // A header opens what its card's row names, if anything.
    void onHeaderViewDidClick(TavTitleHeaderView& header) override;
    void tavAdRollingViewDidClickAtIndex(int64_t index, const platform::Value& info) override;
    void tavCourceBannerRolViewDidClickAtImage(int64_t index, const platform::Value& info) override;
    void tavCourseBannerRolViewDidClickAtIndex(int64_t row, const platform::Value& course,
                                               const platform::Value& page) override;
    void callToHotline();
    void alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) override;
    // The page opens registration only for the feedback button and goes on to nothing after it.
    bool respondsToRegisterViewControllerComplete() const override { return false; }

    // The rolling notice's feed ---------------------------------------------------------------------------------------
    void requestIndexMarketData();
    void autoRefresh() override;
    // 1: the index quotes (weekdays 09:30-15:00); 3: notices and today's new shares (weekdays 06:01-09:29);
    // 2: notices at every other time.
    uint64_t displayRollNoticeViewStyle();
    void refreshViewAndFrame();
    void sendIPOListRequestWithStartNum(int64_t start);
    std::string getIPOInfoDataStr();
    static std::optional<std::string>
    getIPOStockTipInfo(const std::vector<std::shared_ptr<NUV_newStockTitArr>>& records);
    void tavRollingNoticeViewSelectActionAtIndex(int64_t index, const platform::Value& dic, int64_t type) override;

    // Life cycle
    // -------------------------------------------------------------------------------------------------------
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void createView(const platform::Rect& frame) override;
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    bool prefersStatusBarHidden() const override { return false; }

    // The cards' inner views
    // ------------------------------------------------------------------------------------------
    std::shared_ptr<TavShortcutMenuView> shortcutMenuView_;
    std::shared_ptr<TavRollingNoticeView> rollingNoticeView;
    std::shared_ptr<TavAdRollingView> adRollingView;
    std::shared_ptr<TavCourseBannerRolView> courseRollingView;
    std::shared_ptr<platform::ui::View> bottomBgView;
    std::shared_ptr<platform::ui::Button> bottomButton0, bottomButton1;
    std::shared_ptr<TavMarketLiveNewsListViewController> marketLiveNewsVC;
    std::shared_ptr<TavMajorNewsCardViewController> majorNewsCardVC;
    std::shared_ptr<platform::ui::ScrollView> scrollView_;

    // The bar's views
    std::shared_ptr<platform::ui::View> navTitleView_;
    std::shared_ptr<platform::ui::Button> messageBtn;
    std::shared_ptr<platform::ui::BarButtonItem> msgButtonItem;
    std::shared_ptr<BadgeCounter> badgeView;
    int64_t totalMessageNum = 0;

    // Made with the view and reused by every dispatch.
    std::shared_ptr<UQ_FunctionHandleH5> functionHandleH5_;
    std::shared_ptr<UQ_FunctionHandleTrade> functionHandleTrade_;

    // Opens the stock detail of a feed row's stock.
    void jumpToStockDetailControllerWithCode(const std::string& code, int64_t marketID, int64_t type);

protected:
    TavHomePageViewController() = default;

private:
    friend class TavHomePageRoutes;

    static constexpr int32_t kSearchButtonTag = 153;
    static constexpr int32_t kHotlineAlertTag = 400;
    static constexpr const char* kMarginHomePage = "rzrq/home/rzrq_header.html";

    // Filing and building the cards.
    void fileEntry(const platform::Value& entry);
    platform::Value validAdverts(const platform::Value& entry) const;
    // A card's view of the given height, with its header on top.
    std::shared_ptr<platform::ui::View> openCard(HomeCard& card, const HomeCardRow& row, double height,
                                                 std::optional<platform::Color> background);
    void establishAllCardViews();
    std::shared_ptr<platform::ui::View> createShortcutMenuViewCard(HomeCard& card, const HomeCardRow& row);
    std::shared_ptr<platform::ui::View> createAdBannerViewCard(HomeCard& card, const HomeCardRow& row);
    std::shared_ptr<platform::ui::View> createLiveNewsViewCard(HomeCard& card, const HomeCardRow& row);
    std::shared_ptr<platform::ui::View> createMajorNewsViewCard(HomeCard& card, const HomeCardRow& row);
    std::shared_ptr<platform::ui::View> createLanLanCourseViewCard(HomeCard& card, const HomeCardRow& row);
    std::shared_ptr<platform::ui::View> createFeedBackViewCard(HomeCard& card, const HomeCardRow& row);
    // A list screen's view under the card's header, as a child of the page.
    void embedList(const std::shared_ptr<platform::ui::ViewController>& list, platform::ui::View& card, double height);
    void removeList(platform::ui::ViewController& list);
    std::shared_ptr<platform::ui::Button> makeServiceButton(const platform::Value& item, int32_t tag,
                                                            const platform::Rect& frame);
    HomeCard& cardOf(HomeCardKind kind) { return cards_[size_t(kind)]; }
    std::vector<std::shared_ptr<TavShortcutMenuModel>> getShortcutMenuDataArray();
    void reloadShorcutMenuViewCard();
    // Stacking.
    double cardHeight(const platform::ui::View& card) const;
    // The card of a kind takes the height its rule gives for the current measures.
    void remeasure(HomeCardKind kind);
    void createScrollView();
    void stackCards();
    void layoutCards();
    void buildPage();
    void tearDownPage();
    void stopRepeatingViews();
    void setShortcutNoticeShown(bool shown);
    // The live-news card follows its list's content.
    void liveListSizeChanged(platform::ui::ScrollView& list);

    // The bar.
    void createNavBarView();
    std::shared_ptr<platform::ui::View> createNavSearchView();
    void creatNavigationBarLeftItems();
    void creatNavigationBarRightItems();
    // Builds a new message button, bar item and badge on every call.
    std::shared_ptr<platform::ui::BarButtonItem> msgButton();
    void searchAction();
    void unreadReplyArrived(int64_t unread, int64_t type);

    // The dispatch and the taps.
    void saveSelectMenus(const platform::ValueArray& select, const platform::ValueArray& unselect);
    void pushItemFuncation(const NUV_HangQingOtherItem& item);
    void jumpToConceptMarketSectionVC();
    void openAccountOpeningKit();
    void onBottomButtonClickAction(platform::ui::Button& button);
    void showServiceHotlineAlertView(const std::optional<std::string>& title, const std::optional<std::string>& message,
                                     int64_t labelTextAlignment, const std::optional<std::string>& buttonTitle,
                                     const std::optional<std::string>& otherButtonTitle, int32_t tag);
    void registerAndLoginProcess();
    bool isRecordPhoneForAppTrade() const;
    void pushHidingBottomBar(const std::shared_ptr<platform::ui::ViewController>& screen);
    void pushKeepingBottomBar(const std::shared_ptr<platform::ui::ViewController>& screen);
    void dial(const std::string& number);

    // The notice's feed.
    bool isTodayNonWeekDay();
    platform::ValueArray getBulletDataArr();
    static std::string filterHTMLLabelForStr(const std::string& text);
    // The three index rows the notice rolls in trading time.
    static platform::ValueArray indexRows();
    bool handleFeedReply(const ReceiverData& reply);
    void jumpToIPOStockVC();

    std::shared_ptr<NUV_WebInterface> interface_;
    std::shared_ptr<HomeListSizeObserver> liveListObserver_;
    std::optional<platform::ValueArray> homePageList_;
    // One per kind, in the table's order.
    std::array<HomeCard, kHomeCardKindCount> cards_;
    HomeCardMeasures measures_;
    std::vector<std::shared_ptr<platform::ui::View>> placedCards_;
    // Unread per message type, each clamped at 0, so the badge does not depend on the order the replies arrive.
    int64_t unreadType2_ = 0;
    int64_t unreadType3_ = 0;
    // The screen width the cards were built for.
    double builtWidth_ = 0;
    // The number the hotline alert names, dialled when it is confirmed.
    std::string hotlineNumber_;
};
