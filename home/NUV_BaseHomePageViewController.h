#pragma once

#include "home/NUV_AdScrollView.h"
#include "home/NUV_homeShortcutMenuView.h"
#include "news/older/NUV_NewsListTableViewDelegate.h"
#include "platform/core/Value.h"
#include "platform/ui/WebViewDelegate.h"
#include "shell/NUV_BaseViewController.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {
class Button;
class Control;
class ScrollView;
class TapGestureRecognizer;
class WebView;
} // namespace platform::ui
class NUV_HangQingOtherItem;
class NUV_HomeBottomNewsViewController;
class NUV_NewsListTableView;
class NUV_WebInterface;
class NUV_homeShortcutMenuModel;
class UQ_FunctionHandleH5;
class UQ_FunctionHandleTrade;
class UQ_HomePageBlankView;

// The framework's own home page, a home tab a configuration may choose: one scroll view holding the shortcut grid
// and the advert banner under it, a bar with the logo, the search field and the online-service button. Every grid
// item and every advert that is not a plain web page is dispatched by its function key to the screen, tab, trade
// handler or web page that serves it. The news title rows, the news entries' list views, the blank separators and
// the bottom web view are hooks: this page creates none of them, a subclass that supplies them gets their
// behaviour. Main thread only.
class NUV_BaseHomePageViewController : public NUV_BaseViewController,
                                       public NUV_homeShortcutMenuViewDelegate,
                                       public NUV_AdScrollViewDelegate,
                                       public NUV_NewsListTableViewDelegate,
                                       public platform::ui::WebViewDelegate {
    APP_OBJECT(NUV_BaseHomePageViewController, NUV_BaseViewController)

public:
    static constexpr int64_t kOnlineServiceTag = 1001;
    static constexpr int64_t kSearchTag = 1002;
    // Title row i of the news entries carries this tag plus i.
    static constexpr int64_t kTitleTagBase = 2001;
    static constexpr double kAdHeight = 120;
    static constexpr double kAdInterval = 3.0;
    // Where a news page's bridge may switch to, and the column page of a title row without native news.
    static constexpr const char* kNewsPageFolder = "web/view/news/";
    static constexpr const char* kNewsTitlePage = "yaowenTitle.html";
    // The key of a news entry's list view.
    static constexpr const char* kNewsListKey = "newsListTableView";

    // Life cycle -------------------------------------------------------------------------------------------------
    void viewDidLoad() override;
    // The base screen's appearance, which takes the bar's left item as a back item or none; the page's own bar
    // items are put back.
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    // Builds on the first pass; re-styles, re-reads the grid's items and lays out again on every pass.
    void createView(const platform::Rect& frame) override;

    // The news entries -----------------------------------------------------------------------------------------
    virtual void addNewsInforArray();
    // A news title row for the entry, tagged with the entry's position (kTitleTagBase + index).
    std::shared_ptr<platform::ui::Control> createTitle(const platform::Rect& frame, const platform::Value& entry);
    virtual void titleClicked(platform::ui::Control& sender);
    // Lays out the news part from the entry at index on and answers the content's bottom; here no rows: the
    // content ends at the rectangle's top.
    virtual double setNewsInforFrame(const platform::Rect& frame, int64_t beginIndex);
    // The entry's list view, when a subclass gave it one.
    static std::shared_ptr<NUV_NewsListTableView> newsListTableView(const platform::Value& entry);

    // The bar ----------------------------------------------------------------------------------------------------
    std::shared_ptr<platform::ui::View> createTitleSearchView(const platform::Rect& frame);
    virtual void createNavBarView();
    void buttonAction(platform::ui::Control& sender);
    void handleTapFromRecognizer(platform::ui::TapGestureRecognizer& recognizer);

    // The grid and the dispatch ----------------------------------------------------------------------------------
    virtual std::vector<std::shared_ptr<NUV_homeShortcutMenuModel>> getShortcutMenuDataArray();
    bool isEnableLongPress();
    void clickHomeShortcutMenuWithModel(const std::shared_ptr<NUV_homeShortcutMenuModel>& model) override;
    void functionhandleWithModel(const std::shared_ptr<NUV_homeShortcutMenuModel>& model,
                                 const platform::Value& otherParams = {});
    // Hook called first in every dispatch; nothing here.
    virtual void directToHandleFunctionWithFunctionKey(const std::string& key);
    void pushItemFuncation(const NUV_HangQingOtherItem& item);
    // The online service of the Me panels: its address opens in the chat app, else a toast says why not.
    void openOnlineService();
    // The first non-empty web address of a "NUV_OnlineService" entry in the Me panels; nothing when none.
    static std::optional<std::string> onlineServiceAddress();

    // The banner -------------------------------------------------------------------------------------------------
    void NUV_AdScrollViewDidClick(int64_t index) override;
    void NUV_AdScrollViewShow(bool shown) override;

    // The news rows and the bottom web view ----------------------------------------------------------------------
    void newsListTableViewClick(const std::shared_ptr<platform::Object>& item) override;
    bool webViewShouldStartLoadWithRequest(platform::ui::WebView& webView, const platform::URLRequest& request,
                                           platform::ui::WebViewNavigationType navigationType) override;
    void webViewDidFinishLoad(platform::ui::WebView& webView) override;
    void JSCallNativeMethod(const std::string& command, const std::vector<std::string>& parameters);
    // The scripts a finished bottom page runs: the news and quote addresses when there is one, then the
    // watch-list's codes; every value as a script string literal.
    static std::vector<std::string> bottomWebViewScripts();

    // The bottom news block, made on first use as high as its content, on a clear ground.
    const std::shared_ptr<NUV_HomeBottomNewsViewController>& bottomNewsVC();

    // Replies ----------------------------------------------------------------------------------------------------
    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& reply,
                             const std::optional<platform::Error>& error) override;

    // State ------------------------------------------------------------------------------------------------------
    const std::shared_ptr<platform::ui::ScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<NUV_AdScrollView>& adScrollView() const { return adScrollView_; }
    const std::shared_ptr<NUV_homeShortcutMenuView>& shortcutMenuView() const { return shortcutMenuView_; }
    const platform::ValueArray& newsInforArray() const { return newsInforArray_; }
    const platform::Rect& newsUpFrame() const { return newsUpFrame_; }
    double adImageHeight() const { return adImageHeight_; }
    const std::shared_ptr<UQ_FunctionHandleH5>& functionHandleH5() const { return functionHandleH5_; }
    const std::shared_ptr<UQ_FunctionHandleTrade>& functionHandleTrade() const { return functionHandleTrade_; }

protected:
    friend class NUV_BaseHomePageRoutes;

    NUV_BaseHomePageViewController() = default;

    // Where the scroll view starts: at the top, under this page's opaque bar.
    virtual double scrollViewTop() const { return 0; }
    // The page's bar items, as its layout pass sets them.
    virtual void applyBarItems() { createNavBarView(); }

    // The news request of each entry with a list view, or the bottom page's watch-list run.
    void sendNewsRequests();
    void showStoredNews();
    // The toast of the home pages: the text for one second over the page.
    void showTip(const std::string& text);
    static bool isTallScreen();
    static double statusBarHeight() { return isTallScreen() ? 44 : 20; }

    std::shared_ptr<platform::ui::ScrollView> scrollView_;
    std::shared_ptr<NUV_AdScrollView> adScrollView_;
    std::shared_ptr<NUV_homeShortcutMenuView> shortcutMenuView_;
    std::shared_ptr<UQ_HomePageBlankView> jiangeView_, jiangeViewTouZu_, jiangeViewRollNews_;
    platform::ValueArray newsInforArray_;
    platform::Rect newsUpFrame_;
    double adImageHeight_ = 0;
    std::shared_ptr<platform::ui::WebView> bottomWebView_;
    std::shared_ptr<NUV_WebInterface> interface_;
    std::shared_ptr<UQ_FunctionHandleH5> functionHandleH5_;
    std::shared_ptr<UQ_FunctionHandleTrade> functionHandleTrade_;
    std::shared_ptr<NUV_HomeBottomNewsViewController> bottomNewsVC_;

private:
    // Set while the first pass builds the banner, whose cached pictures report before the pass ends.
    bool building_ = false;
    void openWebAdvert(const std::string& link, bool navigationBarHide, int64_t loginCondition);
};
