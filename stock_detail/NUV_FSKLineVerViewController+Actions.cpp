// What the detail screen does when the user acts on its toolbar or quote panel: the trade pages (through
// registration and the trade login), the margin lists and the margin switch, the watch-list toggle with its cloud
// update, the share panel and the quote panel's expansion under the mask.
#include "stock_detail/NUV_FSKLineVerViewController.h"

#include "account/NUV_ShareBox.h"
#include "account/RegisterScreenSetup.h"
#include "account/analytics/UQ_BaiduManager.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "platform/core/Object.h"
#include "platform/core/RunLoop.h"
#include "platform/core/ScriptLiteral.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "shell/UQ_MainReciveDataVC.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "stock_detail/NUV_FSKLineVerViewController+Private.h"
#include "stock_detail/NUV_StockInfoToolBar.h"
#include "stock_detail/NUV_StockInformationView.h"
#include "stock_detail/NUV_ToolBarItem.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/NUV_RZRQWebViewController.h"
#include "web/NUV_SMTradeWebViewController.h"
#include "web/NUV_SecuritiesWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "widgets/NUV_ProgressView.h"
#include "widgets/UIViewController+UQ_ShowMessage.h"

#include <algorithm>

using platform::Rect;
namespace ui = platform::ui;

namespace {

using Screen = NUV_FSKLineVerViewController;
using detail_screen::kRZRQStatusKey;
constexpr const char* kLoginPage = "ptjy/login/login.html";
constexpr const char* kRZRQLoginPage = "rzrq/login/login.html";
constexpr double kLoginWebDelay = 0.5;

enum Tag : int64_t {
    kBuy = 1,
    kSell = 2,
    kWithdraw = 3,
    kMarginOrdinaryBuy = 4,
    kMarginOrdinarySell = 5,
    kMarginBuyList = 6,
    kMarginSellList = 7,
    kZiXuan = 8,
    kShare = 10,
    kToMarginTrading = 13,
    kToOrdinaryTrading = 14,
    kFinancingBuy = 16,
    kShortSell = 19,
    kRepayment = 20,
};

struct TradePage {
    const char* key;
    const char* page;
};

// The margin trade kinds of the margin lists.
TradePage marginPage(int64_t tag) {
    switch (tag) {
    case kMarginOrdinaryBuy: return {"NUV_RZRQ_PTMR", "rzrq/wtxd/rzrq_ptmr.html"};
    case kMarginOrdinarySell: return {"NUV_RZRQ_PTMC", "rzrq/wtxd/rzrq_ptmc.html"};
    case kFinancingBuy: return {"NUV_RZRQ_RZMR", "rzrq/wtxd/rzrq_rzmr.html"};
    case kShortSell: return {"NUV_RZRQ_RQMC", "rzrq/wtxd/rzrq_rqmc.html"};
    default: return {"NUV_RZRQ_HK", "rzrq/hk/hk.html"};
    }
}

// The withdraw page of the stock's kind, the first match in this order.
TradePage withdrawPage(const Screen& s) {
    if (s.bIndexType_GZ_) return {"NUV_GFZR_WTCD", "gfzr/wtcd/wtcd.html"};
    if (s.bIndexType_SGT_) return {"NUV_CheDan_SGT", "sgt/kcdwtcx/kcdwtcx.html"};
    if (s.bIndexType_HGT_) return {"NUV_HGT_WTCD", "ggt/wtcd/wtcd.html"};
    if (s.bIndexType_LOF_) return {"NUV_CheDan_LOF", "lof/wtcd/wtcd.html"};
    return {"NUV_CheDan", "ptjy/wtcd/ptjy_wtcd.html"};
}

bool hasAccount() { return !NUV_SettingManager::shareInstance()->sIdentifierId().empty(); }

void pushRegistration(Screen& s) {
    RegisterScreenSetup::push(s.navigationController(),
                              std::static_pointer_cast<NUV_RegisterViewControllerDelegate>(s.sharedAs<Screen>()));
}

void pushTradePage(Screen& s, const std::shared_ptr<NUV_BaseTradeWebViewController>& page, const std::string& file,
                   const std::string& key) {
    auto nav = s.navigationController();
    if (!nav) return;
    page->fileName = std::string(NUV_TradeEntrace::kTradeViewsFolder) + file;
    page->bShowRefreshItem = false;
    page->setHidesBottomBarWhenPushed(true);
    page->jsCommands_onLoad = {s.jumpToViewCommand(key)};
    nav->pushViewController(page, true);
}

// Both margin lists closed.
void closeMarginLists(NUV_StockInfoToolBar& bar) {
    bar.bShowingMeltBuy = false;
    bar.bShowingMeltSell = false;
    bar.hideMeltBuyAndSellMenu();
}

// Raises or lowers the margin buy (tag 6) or sell (tag 7) list: rows from the toolbar's items after the "more"
// ones, fewer for a connect stock or a bond, which lack some margin kinds.
void toggleMarginList(Screen& s, bool buy) {
    auto& bar = *s.toolView_;
    int64_t rows = buy ? 2 : 4;
    if (s.bIndexType_HGT_ || s.bIndexType_SGT_)
        rows -= 2;
    else if (s.bIndexType_GZ_)
        rows -= 1;
    bar.cellNumber = rows;
    bar.moreTableView->setTag(buy ? NUV_StockInfoToolBar::kMeltBuyList : NUV_StockInfoToolBar::kMeltSellList);
    if (buy) {
        bar.bShowingMeltBuy = !bar.bShowingMeltBuy;
        bar.bShowingMeltSell = false;
    } else {
        bar.moreTableView->reloadData();
        bar.bShowingMeltSell = !bar.bShowingMeltSell;
        bar.bShowingMeltBuy = false;
    }
    // The list counts its rows again itself. Handing the items over again would lay the bar out again, and that
    // lays an open list back behind it.
    bar.hideMeltBuyAndSellMenu();
}

void toggleZiXuan(Screen& s) {
    const bool add = !NUV_ZiXuanDataStroe::isZiXuan(s.sCode_, s.nMarketId_);
    if (add) {
        NUV_ZiXuanDataStroe::addZiXuan(s.sCode_, s.nMarketId_);
        UQ_ShowMessage::showAutoDisappearAlertView(s, NUV_LocalizedText("HQ_GGXQ_AddZXSucc"));
    } else {
        NUV_ZiXuanDataStroe::deleteZiXuan(s.sCode_, s.nMarketId_);
        UQ_ShowMessage::showAutoDisappearAlertView(s, NUV_LocalizedText("HQ_GGXQ_DeleteZXSucc"));
    }
    // The cloud copy follows when the user has one; its replies and a refusal's undo come back to the screen.
    s.ziXuanSynchronousWithOpeType(add, s.sCode_, s.nMarketId_);
    if (s.toolView_) closeMarginLists(*s.toolView_);
}

void share(Screen& s) {
    s.screenImge_ = NUV_Category::nuv_screenshot();
    // The "more" list goes down under the share panel instead of staying raised after the share.
    if (s.toolView_ && s.toolView_->bShowingMoreMenu()) {
        s.toolView_->bHiddenBounce = true;
        s.toolView_->hideMoreMenu();
    }
    std::weak_ptr<Screen> weak = s.sharedAs<Screen>();
    NUV_ShareBox::shareBox()->showWithShareBlock([weak](int64_t type) {
        if (auto screen = weak.lock()) screen->shareWithType(NUV_ShareBox::switchShareBoxTypeToShareSDKType(type));
    });
}

void switchTradingMode(Screen& s, bool margin) {
    s.bRZRQStatus_ = margin;
    auto& defaults = platform::UserDefaults::standard();
    defaults.set(kRZRQStatusKey, platform::Value(margin));
    defaults.synchronize();
    if (s.toolView_) s.toolView_->removeFromSuperview();
    s.toolView_ = s.createToolView();
    if (!s.toolView_) return;
    s.view()->addSubview(s.toolView_);
    // An expanded quote panel keeps its mask above everything.
    if (s.mengbanView_ && s.mengbanView_->superview() && !s.mengbanView_->hidden())
        s.view()->bringSubviewToFront(s.mengbanView_.get());
}

} // namespace

void NUV_FSKLineVerViewController::NUV_StockInfoToolBarDidClick(const std::shared_ptr<NUV_ToolBarItem>& item) {
    if (!item) return;
    const int64_t tag = item->tag();
    switch (tag) {
    case kBuy:
    case kSell:
        if (tag == kBuy)
            UQ_BaiduManager::setBaiduEventWithLogString("market011", "单券详情买入");
        else
            UQ_BaiduManager::setBaiduEventWithLogString("market012", "单券详情卖出");
        if (bIndexType_) {
            NUV_ProgressView::showTextDialog("指数不能交易", view(), 1);
            break;
        }
        bIndex_ = tag;
        if (hasAccount()) {
            jumpToLoginWeb();
        } else {
            pushRegistration(*this);
            registerAfterStatus = false;
        }
        break;
    case kWithdraw: {
        UQ_BaiduManager::setBaiduEventWithLogString("market013", "单券详情撤单");
        const bool margin = bRZRQStatus_ && bTypeRZRQ_;
        const TradePage page = margin ? TradePage{"NUV_RZRQ_WTCD", "rzrq/wtcd/wtcd.html"} : withdrawPage(*this);
        rzrqCurrentKey = page.key;
        rzrqCurrentUrl = page.page;
        if (margin)
            jumpToRZRQWeb(page.key, page.page);
        else
            jumpToNormalWeb(page.key, page.page);
        break;
    }
    case kMarginOrdinaryBuy:
    case kMarginOrdinarySell:
    case kFinancingBuy:
    case kShortSell:
    case kRepayment: {
        const TradePage page = marginPage(tag);
        rzrqCurrentKey = page.key;
        rzrqCurrentUrl = page.page;
        jumpToRZRQWeb(page.key, page.page);
        break;
    }
    case kMarginBuyList:
    case kMarginSellList:
        if (toolView_) toggleMarginList(*this, tag == kMarginBuyList);
        break;
    case kZiXuan: toggleZiXuan(*this); break;
    case kShare: share(*this); break;
    case kToMarginTrading:
    case kToOrdinaryTrading: switchTradingMode(*this, tag == kToMarginTrading); break;
    default: break; // price alert, diagnosis and the rest have no action here
    }
    // For the watch-list button this swaps its add and delete looks.
    item->setBSelected(!item->bSelected());
}

std::string NUV_FSKLineVerViewController::passToTradeWithMarketID() const {
    switch (nMarketId_) {
    case 1: return nCodeType_ == 2 ? "2" : "0";
    case 2: return nCodeType_ == 2 ? "3" : "1";
    case 4: return sCode_.starts_with("420") ? "5" : "4";
    default: return std::to_string(nMarketId_);
    }
}

std::string NUV_FSKLineVerViewController::jumpToViewCommand(const std::string& key) const {
    return "jumpToView(" + platform::scriptLiteral(key) + "," + platform::scriptLiteral(sCode_) + "," +
           platform::scriptLiteral(passToTradeWithMarketID()) + ");";
}

void NUV_FSKLineVerViewController::jumpToNormalWeb(const std::string& key, const std::string& url) {
    if (!hasAccount()) {
        pushRegistration(*this);
        registerAfterStatus = true;
        return;
    }
    const bool loggedIn = NUV_TradeEntrace::getInstance()->tradeLoginStatus();
    pushTradePage(*this, NUV_SecuritiesWebViewController::create(), loggedIn ? url : kLoginPage, key);
}

void NUV_FSKLineVerViewController::jumpToRZRQWeb(const std::string& key, const std::string& url) {
    if (!hasAccount()) {
        pushRegistration(*this);
        registerAfterStatus = true;
        return;
    }
    const bool loggedIn = NUV_TradeEntrace::getInstance()->rzrqLoginStatus();
    pushTradePage(*this, NUV_RZRQWebViewController::create(), loggedIn ? url : kRZRQLoginPage, key);
}

void NUV_FSKLineVerViewController::jumpToLoginWeb() {
    TradePage page = bIndex_ == kSell ? TradePage{"NUV_Sell", "ptjy/wtxd/ptjy_wtmc.html"}
                                      : TradePage{"NUV_Buy", "ptjy/wtxd/ptjy_wtmr.html"};
    if (bIndexType_HGT_) page = {bIndex_ == kBuy ? "NUV_HGT_BUY" : "NUV_HGT_SELL", "ggt/wtmm/wtmr.html"};
    const bool loggedIn = NUV_TradeEntrace::getInstance()->tradeLoginStatus();
    pushTradePage(*this, NUV_SMTradeWebViewController::create(), loggedIn ? page.page : kLoginPage, page.key);
}

void NUV_FSKLineVerViewController::registerViewControllerComplete() {
    if (registerAfterStatus) return;
    if (loginWebTimer_) loginWebTimer_->invalidate();
    std::weak_ptr<NUV_FSKLineVerViewController> weak = sharedAs<NUV_FSKLineVerViewController>();
    loginWebTimer_ = platform::RunLoop::main().postDelayed(kLoginWebDelay, [weak] {
        if (auto screen = weak.lock()) screen->jumpToLoginWeb();
    });
    ziXuanSynchronousLoadAllFavors();
}

void NUV_FSKLineVerViewController::NUV_StockInformationViewDidClick(bool expanded) {
    if (expanded) {
        UQ_BaiduManager::setBaiduEventWithLogString("market003", "盘口展开按钮");
        if (backScrollView_) {
            backScrollView_->setContentOffset({0, 0}, true);
            if (stockInformationView_) backScrollView_->bringSubviewToFront(stockInformationView_.get());
        }
        if (mengbanView_) {
            if (mengbanView_->superview() != view()) view()->addSubview(mengbanView_);
            view()->bringSubviewToFront(mengbanView_.get());
        }
    }
    if (mengbanView_) {
        mengbanView_->setHidden(!expanded);
        // Below the expanded panel: it dims the rest of the page, and a tap on it collapses the panel. The panel
        // may have grown past the kind's height to hold its rows.
        Rect frame = mengbanView_->frame();
        frame.origin.y = stockInformationView_ ? std::max(expandInfoHeight_, stockInformationView_->frame().size.height)
                                               : expandInfoHeight_;
        mengbanView_->setFrame(frame);
    }
    if (backScrollView_) backScrollView_->setScrollEnabled(!expanded);
}
