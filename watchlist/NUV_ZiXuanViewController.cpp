/*
 * Runs the watchlist screen: a sortable quote table with an index strip and an optional advert bar
 * above it, and a see-through sync banner over its foot. createView() builds the views and
 * layoutStripAndTable() places them for upright and sideways screens. An appearance asks for a
 * window of list rows and for the strip's quotes; both calls carry a tag, by which
 * URLDataReceiverDidFinish() tells the replies apart. listTextDataArray() patches a list reply
 * into the rows already shown, so currSourceDataArray_ and the table's rows must keep the same
 * length and order.
 */
#include "watchlist/NUV_ZiXuanViewController.h"

#include "foundation/NSDate+NUV_Manage.h"
#include "foundation/NSString+UQ_Size.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/QuoteFieldText.h"
#include "net/NUV_BaseReq.h"
#include "net/NUV_ConnectionManager.h"
#include "net/ReceiverData.h"
#include "platform/core/Clock.h"
#include "platform/core/Device.h"
#include "platform/core/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "quote_protocol/NFloat.h"
#include "quote_protocol/NUV_ProtobufHangQingReq.h"
#include "quote_protocol/NUV_ProtobufReqManager.h"
#include "quote_protocol/binary/NUV_ZiXuanRes.h"
#include "quotes/pages/NUV_ZhiShuHeadMenuView.h"
#include "quotes/table/NUV_ListText.h"
#include "shell/NUV_FSKLineVerViewControllerDelegate.h"
#include "shell/StockDetailOpener.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIImageView+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "watchlist/NUV_ZiXuanGuHeadCustomView.h"
#include "watchlist/UQ_ZiXuanEmptyView.h"
#include "watchlist/UQ_ZiXuanMessageView.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"
#include "widgets/DesignScale.h"
#include "widgets/UIButton+NUV_Category.h"

#include "quote.pb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

APP_REGISTER_CLASS(NUV_ZiXuanViewController);

using Store = NUV_ZiXuanDataStroe;
using platform::Rect;
using R = protobuf::stock_details_data;

namespace {

std::shared_ptr<UQ_SkinCollector> colorKey(const std::string& key) { return UQ_SkinCollector::colorCollector(key); }

// Hands the screen's quote calls on with a tag, so that each reply names the call it answers.
class TaggedRequester : public NUV_RequestWithBaseReq {
public:
    TaggedRequester(NUV_RequestWithBaseReq& screen, int64_t tag) : screen_(screen), tag_(tag) {}
    void requestWithBaseReq(const std::shared_ptr<NUV_BaseReq>& request) override {
        // The tag has to be on the request before the screen sends it, because the reply is later
        // sorted by comparing its responseTag with the same constants.
        if (request) request->reqTag = tag_;
        screen_.requestWithBaseReq(request);
    }

private:
    NUV_RequestWithBaseReq& screen_;
    int64_t tag_;
};

// How a value column writes its field and picks its colour.
enum class Tint { BySign, AgainstClose, Neutral };
struct ValueColumn {
    // A pointer to the record's getter, so that one loop in rowCells() can fill all the value
    // columns.
    int32_t (R::*field)() const;
    bool signedText;
    bool percent;
    Tint tint;
};

// Columns 1 to 11 by position; column 3, the change percent, is drawn as a box of its own.
const ValueColumn kValueColumns[] = {
    {&R::nzjcj, false, false, Tint::BySign},       {&R::nzd, true, false, Tint::BySign},
    {&R::nzdf, true, true, Tint::BySign},          {&R::nzrsp, false, false, Tint::Neutral},
    {&R::ncjss, false, false, Tint::Neutral},      {&R::ncjje, false, false, Tint::Neutral},
    {&R::njrkp, false, false, Tint::AgainstClose}, {&R::nzgcj, false, false, Tint::AgainstClose},
    {&R::nzdcj, false, false, Tint::AgainstClose}, {&R::nsyl, false, false, Tint::Neutral},
    {&R::nhsl, false, true, Tint::Neutral},
};
// Counted with the name column as 0, so it matches index 2 of kValueColumns; rowCells() compares
// it with i + 1.
constexpr size_t kChangePercentColumn = 3;

} // namespace

// ---- building ----

void NUV_ZiXuanViewController::viewDidLoad() {
    NUV_BaseListTableViewController::viewDidLoad();
    UQ_Skin::setUq_backgroundColorCollector(*view(), colorKey("HangQing_ZX_HeadMenu_backgroun_Color"));
    setPxTypeArray(getPXTypeArray());
    bDisplayNoDataTinsView_ = false;
    ziXuanGuFailNum = 0;
    functionHandleTrade_ = UQ_FunctionHandleTrade::create();
    functionHandleH5_ = UQ_FunctionHandleH5::create();
}

// Tells whether the screen sits directly in the navigation controller or inside a container;
// setEditItem() uses the answer to choose whose navigation item gets the button. The class name
// must match exactly, and without a parent the answer is false.
bool NUV_ZiXuanViewController::getZiXuanIsTabBar() {
    auto parent = parentViewController();
    return parent && parent->className() == std::string("NUV_BaseNavigationController");
}

// The position here is the column position, so the list has to keep the length and order of
// titleNameArray() and, after the name column, of kValueColumns. Index 3, for example, pairs type
// 8 with the title HQ_List_Title_ZhangFu and the field nzdf.
std::vector<int64_t> NUV_ZiXuanViewController::getPXTypeArray() { return {1, 5, 16, 8, 2, 6, 7, 15, 3, 4, 11, 10}; }

std::vector<std::string> NUV_ZiXuanViewController::titleNameArray() {
    std::vector<std::string> out;
    for (const char* key :
         {"HQ_List_Title_NameCode", "HQ_List_Title_ZXJ", "HQ_List_Title_ZhangDie", "HQ_List_Title_ZhangFu",
          "HQ_List_Title_ZS", "HQ_List_Title_ZL", "HQ_List_Title_JE", "HQ_List_Title_JK", "HQ_List_Title_ZG",
          "HQ_List_Title_ZuiDi", "HQ_List_Title_SYL", "HQ_List_Title_HS"})
        out.push_back(NUV_LocalizedText(key));
    return out;
}

void NUV_ZiXuanViewController::createView(const Rect& frame) {
    NUV_BaseListTableViewController::createView(frame);
    // A third tap on a title returns to the server's order.
    hqListTableView_->beginSortType = 0;
    const double width = design_scale::screenWidth();
    // The views are built once; a later createView() only restyles them and lays them out again.
    if (bFirstCreateView_) {
        UQ_Skin::setUq_backgroundColorCollector(*topView_, colorKey("UQ_hangqing_zixuan_topview_bg"));
        // Set only on the first build, so a later createView() keeps the sort order then in force.
        nPXType_ = 0;
        nPXDirect_ = 1;

        messageView_ = UQ_ZiXuanMessageView::create(Rect{0, 0, view()->frame().size.width, kMessageViewHeight});
        UQ_Skin::setUq_backgroundColorCollector(*messageView_, colorKey("UQ_hangqing_zixuan_topview_bg"));
        // May be null; the message bar is built all the same, but stays without text, function
        // code and address.
        advert_ = shownAdvert();
        if (advert_) {
            messageView_->setMessage(advert_->title.value_or(""));
            messageView_->functionCode = advert_->functionCode.value_or("");
            messageView_->urlStr = advert_->srcUrl.value_or("");
        }
        // The screen owns the message view and the view owns this block, so a strong pointer here
        // would keep both alive for ever.
        std::weak_ptr<NUV_ZiXuanViewController> weak = sharedAs<NUV_ZiXuanViewController>();
        messageView_->block = [weak](int type) {
            if (auto self = weak.lock()) self->messageViewCallBack(type);
        };
        view()->addSubview(messageView_);

        // Without an advert the strip covers the bar.
        const double stripTop = advert_ ? kMessageViewHeight : 0;
        ziXuanGuHeadMenuView_ =
            NUV_ZhiShuHeadMenuView::create(Rect{0, stripTop, view()->frame().size.width, kStripHeight});
        ziXuanGuHeadMenuView_->isTopView = false;
        ziXuanGuHeadMenuView_->setZhiShuViewNum(2);
        ziXuanGuHeadMenuView_->delegate = std::dynamic_pointer_cast<NUV_ZhiShuHeadMenuViewDelegate>(shared_from_this());
        view()->addSubview(ziXuanGuHeadMenuView_);
        customHeadView_ = NUV_ZiXuanGuHeadCustomView::create();
        customHeadView_->delegate = std::dynamic_pointer_cast<NUV_ZiXuanGuHeadCustomViewDelegate>(shared_from_this());
        ziXuanGuHeadMenuView_->setCustomLastView(customHeadView_);

        emptyZiXuanView_ = UQ_ZiXuanEmptyView::create(
            Rect{0, 0, hqListTableView_->frame().size.width, hqListTableView_->frame().size.height});
        emptyZiXuanView_->addButton()->setTag(kAddButtonTag);
        emptyZiXuanView_->addButton()->addTarget(sharedAs<NUV_ZiXuanViewController>(),
                                                 &NUV_ZiXuanViewController::buttonAction,
                                                 platform::ui::ControlEventTouchUpInside);
        // A child of the table, not of the screen's view: its frames are in the table's
        // coordinates, and it has to be in front of the rows to cover them.
        hqListTableView_->addSubview(emptyZiXuanView_);
        hqListTableView_->bringSubviewToFront(emptyZiXuanView_.get());

        const double bannerHeight = synchBannerHeight();
        synchZiXuanView_ = platform::ui::View::create(Rect{0, contentHeight() - bannerHeight, width, bannerHeight});
        synchZiXuanView_->setAlpha(0.5);
        separatorLine_ = platform::ui::Label::create(Rect{0, 0, width, 0.3});
        separatorLine_->setAlpha(0.5);
        synchZiXuanView_->addSubview(separatorLine_);
        synchZiXuanButt_ = NUV_Category::nuv_createButton(Rect{0, 0.3, width, bannerHeight}, kSynchButtonTag,
                                                          sharedAs<NUV_ZiXuanViewController>());
        synchZiXuanView_->addSubview(synchZiXuanButt_);
        synchZiXuanImg_ = platform::ui::ImageView::create();
        synchZiXuanButt_->addSubview(synchZiXuanImg_);
        view()->addSubview(synchZiXuanView_);
    }
    // Must come before the layout, which keeps the height and vertical place that the banner's
    // arrow gets here.
    styleViews();
    // Passing the strip's present top keeps it where it is, whether the advert bar still shows
    // above it or the strip has already moved up.
    layoutStripAndTable(ziXuanGuHeadMenuView_->frame().origin.y);
}

// For example, a screen 812 high with insets of 44 above and 34 below leaves 812 - 44 - 44 - (49 +
// 34) = 641.
double NUV_ZiXuanViewController::contentHeight() {
    // Status bar, navigation bar and tab bar above and below the screen's view.
    const double tabBar = 49 + design_scale::bottomInset();
    return design_scale::screenHeight() - design_scale::topInset() - 44 - tabBar;
}

// By the short side: on its side the banner keeps its portrait height instead of covering the rows.
double NUV_ZiXuanViewController::synchBannerHeight() { return design_scale::scaled(40); }

void NUV_ZiXuanViewController::styleViews() {
    const double scale = design_scale::widthFactor();
    customHeadView_->setTitleColor(colorKey("HangQing_HS_FontColor_ZhiShu"));
    customHeadView_->setTitleFont(platform::Font::named("PingFangSC-Regular", std::floor(15 * scale)));
    customHeadView_->setTopTitle(NUV_LocalizedText("HQ_ZiXuanGu_ListTitle_ZiXuanXinWen"));
    customHeadView_->setBottomTitle(NUV_LocalizedText("HQ_ZiXuanGu_ListTitle_WoDeZiChan"));
    ziXuanGuHeadMenuView_->setNameColor(colorKey("HangQing_HS_FontColor_ZhiShu"));
    ziXuanGuHeadMenuView_->setNameFont(platform::Font::named("PingFangSC-Regular", 12));
    ziXuanGuHeadMenuView_->setXjFont(platform::Font::named("PingFangSC-Semibold", 20));
    ziXuanGuHeadMenuView_->setZdFont(platform::Font::named("PingFangSC-Medium", 12));
    ziXuanGuHeadMenuView_->setZdfFont(platform::Font::named("PingFangSC-Medium", 12));
    ziXuanGuHeadMenuView_->setLineColor(colorKey("HangQing_HS_Cell_Line_Color"));
    ziXuanGuHeadMenuView_->referView();

    UQ_Skin::setUq_backgroundColorCollector(*separatorLine_, colorKey("ZiXuan_Color_ButtonSepe"));
    UQ_Skin::setUq_backgroundColorCollector(*synchZiXuanView_, colorKey("Hangqing_Zixuan_synchView"));
    NUV_Category::uq_button(synchZiXuanButt_, NUV_LocalizedText("ZX_SynchZX_Title"), std::nullopt,
                            platform::Font::named("PingFangSC-Regular", 13));
    UQ_Skin::uq_setTitleColorCollector(*synchZiXuanButt_, colorKey("ZiXuan_FontColor_ButtTiltle"),
                                       platform::ui::ControlStateNormal);
    synchZiXuanButt_->setContentHorizontalAlignment(platform::ui::ContentHorizontalAlignment::Left);
    synchZiXuanButt_->setContentEdgeInsets({0, 15, 0, 0});
    synchZiXuanImg_->setImage(platform::Image::named("hangqing_zixuangu_bottom_right.png"));
    UQ_Skin::setUq_imageCollector(*synchZiXuanImg_, UQ_SkinCollector::skinCollectorWithCollectorKey(
                                                        "hangqing_zixuangu_bottom_right", UQ_SkinResolverTypeImage));
    const double arrowWidth = design_scale::ratioScaled(7);
    const double arrowHeight = std::floor(13 * scale);
    // Centres the arrow in the button, 16 from its right edge: in a button 375 wide and 40 high,
    // an arrow of 7 by 13 lands at x = 352, y = 13.5.
    const Rect button = synchZiXuanButt_->bounds();
    synchZiXuanImg_->setFrame(
        Rect{button.size.width - 16 - arrowWidth, (button.size.height - arrowHeight) / 2, arrowWidth, arrowHeight});
}

// A square screen counts as upright, as the comparison is strict.
bool NUV_ZiXuanViewController::onItsSide() { return design_scale::screenWidth() > design_scale::screenHeight(); }

// The strip's top for an upright screen, worked out afresh after a turn: below the bar while there
// is an advert and the bar still has some height, otherwise 0.
double NUV_ZiXuanViewController::uprightStripTop() const {
    return advert_ && messageView_ && messageView_->frame().size.height > 0 ? kMessageViewHeight : 0;
}

// Places the banner, strip, table and empty view for the present screen size. stripTop counts only
// upright; on its side the strip and the message bar are hidden and the table starts at the top.
void NUV_ZiXuanViewController::layoutStripAndTable(double stripTop) {
    const double width = view()->frame().size.width;
    // Recorded before any frame changes, so that a layout pass set off by the changes below finds
    // the size already handled and does not start again.
    laidOutFor_ = {design_scale::screenWidth(), design_scale::screenHeight()};
    const double bannerHeight = synchBannerHeight();
    if (synchZiXuanView_) {
        synchZiXuanView_->setFrame(Rect{0, contentHeight() - bannerHeight, laidOutFor_.width, bannerHeight});
        separatorLine_->setFrame(Rect{0, 0, laidOutFor_.width, 0.3});
        synchZiXuanButt_->setFrame(Rect{0, 0.3, laidOutFor_.width, bannerHeight});
        // Only the horizontal place follows the new width; size and height in the button stay as
        // styleViews() set them.
        const Rect arrow = synchZiXuanImg_->frame();
        synchZiXuanImg_->setFrame(
            Rect{laidOutFor_.width - 16 - arrow.size.width, arrow.origin.y, arrow.size.width, arrow.size.height});
    }
    const bool side = onItsSide();
    if (messageView_) messageView_->setHidden(side);
    ziXuanGuHeadMenuView_->setHidden(side);
    const bool banner = synchZiXuanView_ && !synchZiXuanView_->hidden();
    if (side) {
        // The rows pass under the see-through banner as they do upright; the empty list's add button stays above it.
        hqListTableView_->setFrame(Rect{0, 0, laidOutFor_.width, contentHeight()});
    } else {
        ziXuanGuHeadMenuView_->setFrame(Rect{0, stripTop, width, kStripHeight});
        const double stripBottom = stripTop + kStripHeight;
        const double hairline = platform::Device::systemVersionAtLeast("7.0") ? 0.5 : 1;
        const double extra = design_scale::topInset() == 44 ? 41.5 : 24.5;
        // The strip's height and the hairline cancel out, so the table's lower edge is always
        // contentHeight() + extra - 25. With a content height of 641 and a top inset of 44 that is
        // 641 + 41.5 - 25 = 657.5; with another inset it ends half a point above contentHeight().
        hqListTableView_->setFrame(Rect{0, stripBottom + hairline, design_scale::screenWidth(),
                                        contentHeight() + extra - hairline - stripBottom - 25});
    }
    if (!emptyZiXuanView_) return;
    const Rect table = hqListTableView_->frame();
    if (side) {
        // Between the title row and the banner, so that the picture, the text and the add button all show.
        const double top = hqListTableView_->fHeaderHeight;
        // Example: a table 280 high with a title row of 30 and a visible banner of 40 leaves 280 -
        // 30 - 40 = 210 for the empty view; with the banner hidden it gets 250.
        emptyZiXuanView_->setFrame(
            Rect{0, top, table.size.width, table.size.height - top - (banner ? bannerHeight : 0)});
    } else {
        emptyZiXuanView_->setFrame(Rect{0, 0, table.size.width, table.size.height});
    }
}

void NUV_ZiXuanViewController::viewDidLayoutSubviews() {
    NUV_BaseListTableViewController::viewDidLayoutSubviews();
    if (!ziXuanGuHeadMenuView_ || !hqListTableView_) return;
    const platform::Size now{design_scale::screenWidth(), design_scale::screenHeight()};
    // Layout passes are frequent, but only a changed screen size, such as after a turn, moves the
    // views. This also leaves a strip that was moved up in place until then.
    if (now != laidOutFor_) layoutStripAndTable(uprightStripTop());
}

// Moves the strip to the top, over the message bar, and gives the table the freed height.
void NUV_ZiXuanViewController::updateMenuAndHangQingListFrame() { layoutStripAndTable(0); }

void NUV_ZiXuanViewController::viewDidAppear(bool animated) {
    if (bFirstViewDidAppearReq_) {
        // Nothing to mark: the list starts in the server's order.
        bFirstViewDidAppearReq_ = false;
        // The first appearance calls the grandparent directly and so skips what the list base
        // class does on appearing; later ones go through the base class.
        NUV_HangQingParentViewController::viewDidAppear(animated);
    } else {
        NUV_BaseListTableViewController::viewDidAppear(animated);
    }
    reloadTableData();
}

void NUV_ZiXuanViewController::reloadTableData() {
    updateSynchZiXuanView();
    displayViewAndData();
}

// Matches the edit button and the empty view to the stored list, then asks for fresh quotes. An
// empty list still gets its strip request, so the indexes show even without any stocks.
void NUV_ZiXuanViewController::displayViewAndData() {
    if (Store::getZiXuanCount() < 1) {
        setEditItem(nullptr);
        showEmptyView(true);
    } else {
        const auto font = platform::Font::named("PingFangSC-Regular", 14);
        // The title means "Edit". It is measured before the button is made, because the bar item's
        // custom view needs a frame that fits the text.
        const std::string title = "编辑";
        const platform::Size size = UQ_Size::sizeByFont(title, font);
        auto button = NUV_Category::nuv_createButton(Rect{0, 0, size.width, size.height}, kEditButtonTag,
                                                     sharedAs<NUV_ZiXuanViewController>());
        NUV_Category::uq_button(button, title, std::nullopt, font);
        UQ_Skin::uq_setTitleColorCollector(*button, colorKey("NavigationBar_FontColor_LeftRightTitle"),
                                           platform::ui::ControlStateNormal);
        setEditItem(button);
        showEmptyView(false);
    }
    // A timer refresh of this appearance may still be on its way; its answer would only repeat these.
    cancelSelectedStocksRequests();
    sendZiXuanReqWithBegin(true, 0, kWindowRows);
    requestZhiShu();
}

// A null button clears the item. The item goes on this screen's own navigation item when the
// screen is directly in the navigation controller, otherwise on the container's; without a parent
// nothing is set.
void NUV_ZiXuanViewController::setEditItem(const std::shared_ptr<platform::ui::Button>& button) {
    editButton_ = button;
    auto item = button ? platform::ui::BarButtonItem::createWithCustomView(button) : nullptr;
    if (getZiXuanIsTabBar()) {
        navigationItem()->setLeftBarButtonItem(item);
        return;
    }
    auto parent = parentViewController();
    if (!parent) return;
    // The container's appearance rebuilds its bar first, so the item is set last.
    if (button) parent->viewWillAppear(true);
    parent->navigationItem()->setLeftBarButtonItem(item);
}

void NUV_ZiXuanViewController::showEmptyView(bool shown) {
    emptyZiXuanView_->setHidden(!shown);
    if (shown) hqListTableView_->bringSubviewToFront(emptyZiXuanView_.get());
}

// ---- requests ----

void NUV_ZiXuanViewController::sendSelectedStocks(const std::string& codes, const std::string& markets,
                                                  const std::shared_ptr<protobuf::rank_option>& option, int64_t tag) {
    // Lives only until this function returns, so the manager must hand the request over during the
    // call and may not keep the pointer.
    TaggedRequester requester(*this, tag);
    auto request = NUV_ProtobufReqManager::nuv_sendMultiSelectedStocksReq(
        {NUV_ProtobufReqManager::nuv_selectStockReq(codes, markets, option)}, &requester);
    // Both the list and the strip request are stored here, each replacing the one before; a null
    // result leaves the earlier one in place for cancelling.
    if (request) multiSelectedStocksReq_ = request;
}

// Asks for one window of rows but sends the codes and markets of the whole list, so the server can
// sort all of it before cutting out the window. With fromStart the passed count is replaced by the
// smaller of the list length and kWindowRows; from is used as given, so callers pass 0.
void NUV_ZiXuanViewController::sendZiXuanReqWithBegin(bool fromStart, int64_t from, int64_t count) {
    if (fromStart) count = std::min(Store::getZiXuanCount(), kWindowRows);
    // Remembered so that handMovementRefresh() can ask for the same window again.
    nBeginNumber_ = from;
    nCurrReqCount_ = count;
    auto option = NUV_ProtobufReqManager::nuv_rankOption(kListRankType, nPXType_, nPXDirect_ != 0, from, count,
                                                         kListFieldsBitMap);
    sendSelectedStocks(Store::getZiXuanCodeString(), Store::getZiXuanMarketIdString(), option, kListRequestTag);
}

void NUV_ZiXuanViewController::requestZhiShu() {
    auto option = NUV_ProtobufReqManager::nuv_rankOption(kStripRankType, 0, true, 0, 3, 0);
    // The strip's fields are added to whatever bitmap the option was built with, so the option
    // must be made first.
    option->set_fields_bitmap(option->fields_bitmap() + kStripFieldsBitMap);
    sendSelectedStocks(kStripCodes, kStripMarkets, option, kStripRequestTag);
}

void NUV_ZiXuanViewController::cancelSelectedStocksRequests() {
    if (!multiSelectedStocksReq_) return;
    auto connection = NUV_ConnectionManager::connection();
    const URLDataReceiverDelegate* self = this;
    // The list window and the strip may both be pending; neither answer is wanted any more.
    while (connection->isRepeatRequest(*multiSelectedStocksReq_, self))
        connection->cancelRequest(*multiSelectedStocksReq_, self);
}

// Renews the window last asked for, in the present sort order, and the strip with it. Old requests
// are dropped first, so slow answers do not pile up behind a quick series of refreshes.
void NUV_ZiXuanViewController::handMovementRefresh() {
    cancelSelectedStocksRequests();
    sendZiXuanReqWithBegin(false, nBeginNumber_, nCurrReqCount_);
    requestZhiShu();
}

// Outside trading time nothing is sent; handMovementRefresh() called directly has no such limit.
void NUV_ZiXuanViewController::autoRefresh() {
    if (NUV_PublicMethod::isTradeTime(3)) handMovementRefresh();
}

void NUV_ZiXuanViewController::hqListTableTiltleClick(int64_t index, int sortBottonType) {
    // The base class goes first, so that any change it makes to the sort fields is already in the
    // request sent below.
    NUV_BaseListTableViewController::hqListTableTiltleClick(index, sortBottonType);
    // The table keeps its scroll position and its title marks.
    bScrollToTableTop_ = false;
    hqListTableView_->bSetTableHeader = false;
    // A new order changes which stocks belong in each window, so loading starts again at row 0.
    sendZiXuanReqWithBegin(true, 0, kWindowRows);
}

// ---- rows ----

NUV_ZiXuanViewController::Row NUV_ZiXuanViewController::rowCells(const R* record,
                                                                 const std::optional<std::string>& marker,
                                                                 const std::vector<std::string>& widths) {
    // Builds one table row: the name cell, then the eleven value cells. Without a record each cell
    // shows the marker instead, which is no text for a row still to be loaded and kBlankRowText
    // for the last row.
    const bool suspended = record && record->bsuspended();
    // Widths arrive as strings; a column without one gets width 0 instead of a read past the end.
    auto widthAt = [&](size_t i) { return i < widths.size() ? std::atof(widths[i].c_str()) : 0.0; };
    auto word = [&](int32_t (R::*get)() const) {
        return record ? quote_field_text::Word((record->*get)()) : std::nullopt;
    };

    Row row;
    auto name = NUV_ListText::listTextWithFont(
        platform::Font::named("PingFangSC-Regular", 17), colorKey("HangQing_Global_FontColor_MCDM"),
        record ? std::optional(record->stock_name()) : marker, firstAlignment_, widthAt(0));
    name->detailText = record ? std::optional(record->stock_code()) : marker;
    name->detailTextAlignment = firstAlignment_;
    name->detailColor = colorKey("HangQing_FontColor_TableListCodeName");
    name->detailFont = platform::Font::named("PingFangSC-Regular", 12);
    if (record && record->has_pszmark()) name->markNameSting = record->pszmark();
    row.push_back(name);

    for (size_t i = 0; i < std::size(kValueColumns); ++i) {
        const ValueColumn& column = kValueColumns[i];
        // Stays empty without a record, so the colour and text helpers have to accept a missing
        // value.
        const quote_field_text::Word value = word(column.field);
        std::optional<std::string> text = marker;
        if (record) {
            if (column.signedText)
                text = column.percent ? quote_field_text::signedPercent(value, suspended)
                                      : quote_field_text::signedFigure(value, suspended);
            else
                text = column.percent ? quote_field_text::percent(value, suspended)
                                      : quote_field_text::figure(value, suspended);
        }
        std::shared_ptr<UQ_SkinCollector> color = colorKey("HangQing_Color_ZDZNormal");
        // The latest price and the change take their colour from nzdf too, so these cells of a row
        // agree: with a negative nzdf both get the falling colour, though the price itself is
        // positive.
        if (column.tint == Tint::BySign) color = quote_field_text::riseFallColor(word(&R::nzdf));
        if (column.tint == Tint::AgainstClose) color = quote_field_text::colorAgainst(value, word(&R::nzrsp));
        if (i + 1 != kChangePercentColumn) {
            row.push_back(NUV_ListText::listTextWithFont(valueFont_, color, text, otherAlignment_, widthAt(i + 1)));
            continue;
        }
        std::shared_ptr<UQ_SkinCollector> back = colorKey("HangQing_ZX_list_clearColor");
        // Suspension outranks the figure: the box then shows the status text on its own fill,
        // whatever the change percent says.
        if (record && suspended) {
            text = NUV_LocalizedText("HQ_Status_Suspension");
            back = colorKey("HangQing_BackColor_Suspend");
        } else if (record) {
            text = NUV_PublicMethod::checkStringToTwoHorizontalLine(text);
            // The field is a packed number, so its sign is read after decoding through NFloat; a
            // missing value counts as 0 and gets the neutral fill.
            const double change = value ? NFloat::initWithValue(*value)->fValue : 0;
            back = colorKey(change > 0   ? "HangQing_Color_ZDZUp"
                            : change < 0 ? "HangQing_Color_ZDZDown"
                                         : "HangQing_Color_ZDBackNormal");
        }
        // The suspension text in its own colour, as the other quote lists show it: the box title's white does
        // not read on the pale suspension fill.
        auto box = NUV_ListText::listTextWithFont(
            valueFont_, colorKey(record && suspended ? "HangQing_FontColor_Suspend" : "HangQing_ZX_Zf_title_Color"),
            text, otherAlignment_, widthAt(i + 1));
        box->listBackColor = back;
        row.push_back(box);
    }
    return row;
}

NUV_ZiXuanViewController::Row NUV_ZiXuanViewController::listCellTextArray(const Record& record) {
    // A null record, or one of another message type, fails the cast and yields a row without text.
    return rowCells(dynamic_cast<const R*>(record.get()), std::nullopt, titleWidthArray(listTitleFont_));
}

std::vector<NUV_ZiXuanViewController::Row>
NUV_ZiXuanViewController::listTextDataArray(const std::shared_ptr<ReceiverData>& reply) {
    // The row count comes from the local store, not from the reply, which carries only a window of
    // the list.
    nCurrResTotalCount_ = Store::getZiXuanCount();
    const size_t total = size_t(nCurrResTotalCount_);
    const std::vector<std::string> widths = titleWidthArray(listTitleFont_);
    std::vector<Row> rows;
    // The shown rows can be reused only if both arrays still fit the stored list plus its blank
    // last row and no title tap has asked for a new order. Otherwise positions may mean other
    // stocks, and everything starts again from placeholders.
    if (currSourceDataArray_.size() == total + 1 && hqListTableView_->tableArray.size() == total + 1 &&
        !bClickListTitleResort_) {
        rows = hqListTableView_->tableArray;
    } else {
        bClickListTitleResort_ = false;
        // The copies share the same cell objects, so a placeholder must be replaced as a whole
        // row; editing one of its cells would show in all of them.
        rows.assign(total, rowCells(nullptr, std::nullopt, widths));
        rows.push_back(rowCells(nullptr, std::string(kBlankRowText), widths));
        currSourceDataArray_.assign(total + 1, nullptr);
    }
    auto selected = reply ? reply->messageAs<protobuf::multi_selectedStocks_rep>() : nullptr;
    if (!selected || selected->reps_size() == 0) return rows;
    auto* page = selected->mutable_reps(0)->mutable_rep();
    // The reply's own offset decides where its records go: with wfrom 10 and 5 records, rows 10 to
    // 14 are replaced and the others keep their content.
    const int64_t from = page->options().wfrom();
    std::vector<size_t> unknown;
    for (int i = 0; i < page->dataarr_size(); ++i) {
        const int64_t at = from + i;
        // The blank last row stays blank.
        if (at < 0 || at + 1 >= int64_t(rows.size())) continue;
        auto* record = page->mutable_dataarr(i);
        if (record->stock_name() == kUnknownCodeName) {
            // Only noted here, because removing a row inside the loop would shift the positions of
            // the records still to come.
            unknown.push_back(size_t(at));
            continue;
        }
        rows[size_t(at)] = rowCells(record, std::nullopt, widths);
        // Each record shares the reply's lifetime.
        currSourceDataArray_[size_t(at)] = Record(selected, record);
    }
    // Runs from the back so that the remaining positions stay valid: with 3 and 7 noted, removing
    // 3 first would move the other to 6. Both arrays are cut alike, and being shorter than the
    // stored list plus one, they are rebuilt on the next reply.
    for (auto it = unknown.rbegin(); it != unknown.rend(); ++it) {
        rows.erase(rows.begin() + int64_t(*it));
        currSourceDataArray_.erase(currSourceDataArray_.begin() + int64_t(*it));
    }
    // Counts the unknown codes of this reply alone; a reply with records but no unknown codes sets
    // it back to 0.
    platform::UserDefaults::standard().set(kDurtyNumKey, platform::Value(int64_t(unknown.size())));
    return rows;
}

// Picks the two index rows by code, wherever they stand in the reply. An index that is absent
// keeps its earlier record, so a partial reply does not empty the strip.
void NUV_ZiXuanViewController::refreshZiXuanGuHeadMenuView(const std::vector<std::shared_ptr<R>>& rows) {
    for (const auto& row : rows) {
        if (row->stock_code() == "999999") MiddleData = row;
        if (row->stock_code() == "399001") LeftData = row;
    }
    std::vector<std::shared_ptr<R>> strip;
    // The order matters: with both present, MiddleData is entry 0 and LeftData entry 1, as the tap
    // handler expects.
    if (MiddleData) strip.push_back(MiddleData);
    if (LeftData) strip.push_back(LeftData);
    ziXuanGuHeadMenuView_->setDataSource(strip);
}

// Writes a reply to the cache file only if the stored copy is more than 3 days old, or is absent
// or has no readable time. A copy of 3 days or less is left alone, and a null reply never replaces
// one.
void NUV_ZiXuanViewController::checkZiXuanResCashe(const std::shared_ptr<NUV_ZiXuanRes>& reply) {
    if (auto kept = Store::getZiXuanCacheDictionaryWithFile(kCacheFileName)) {
        auto cached = NUV_ZiXuanRes::dictionaryToZiXuanRes(*kept, 1);
        const auto stamp = cached && cached->zxLastCasheTime && !cached->zxLastCasheTime->empty()
                               ? NUV_Manage::nuv_getDateWithString(*cached->zxLastCasheTime, kCacheTimeFormat)
                               : std::nullopt;
        if (stamp && NUV_Manage::nuv_timeIntervalDaySinceDate(*stamp) <= 3) return;
    }
    if (!reply) return;
    // Stamped before the conversion, so that the time goes into the stored dictionary. It needs
    // the same format as the reading above, or the age could not be worked out next time.
    reply->zxLastCasheTime = NUV_Manage::nuv_getDateStringWithDate(platform::Clock::now(), kCacheTimeFormat);
    Store::cacheZiXuanDataDictionary(NUV_ZiXuanRes::ziXuanResToDictionary(reply, 1), kCacheFileName);
}

// ---- replies ----

void NUV_ZiXuanViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    if (!reply) return;
    // Cloud replies are offered first and end here once handled, so they never reach the quote
    // branches.
    if (handleCloudReply(*reply)) return;
    auto selected = reply->messageAs<protobuf::multi_selectedStocks_rep>();
    // Both the message type and the tag must fit; any other reply belongs to the base class.
    if (!selected || (reply->responseTag != kListRequestTag && reply->responseTag != kStripRequestTag)) {
        NUV_BaseListTableViewController::URLDataReceiverDidFinish(reply);
        return;
    }
    stopActivity();
    if (selected->reps_size() == 0) {
        showEmptyView(true);
        return;
    }
    if (reply->responseTag == kStripRequestTag) {
        std::vector<std::shared_ptr<R>> rows;
        auto* page = selected->mutable_reps(0)->mutable_rep();
        // Each row shares ownership of the whole reply, so MiddleData and LeftData stay valid
        // after this handler has returned.
        for (int i = 0; i < page->dataarr_size(); ++i) rows.emplace_back(selected, page->mutable_dataarr(i));
        refreshZiXuanGuHeadMenuView(rows);
        return;
    }
    showListReply(reply);
}

void NUV_ZiXuanViewController::showListReply(const std::shared_ptr<ReceiverData>& reply) {
    receiverData = reply;
    // The row builder reads the table's present rows, so they must still be in place when it runs;
    // the table takes the merged result afterwards.
    hqListTableView_->reLoadListTableViewData(listTextDataArray(reply), titleListTextArray(listTitleFont_),
                                              nLeftListColCount_);
    auto& defaults = platform::UserDefaults::standard();
    // A flag for one use: after a stock was added, the next list reply scrolls to the top and
    // clears it, so later refreshes leave the scroll position alone.
    if (defaults.boolean(Store::kAddedKey)) {
        hqListTableView_->tableScrollToTop();
        defaults.set(Store::kAddedKey, platform::Value(false));
        defaults.synchronize();
    }
}

// ---- taps ----

void NUV_ZiXuanViewController::NUV_ZhiShuHeadMenuViewDidSelected(int64_t index) {
    std::shared_ptr<R> row = index == 0 ? MiddleData : index == 1 ? LeftData : nullptr;
    auto navigation = navigationController();
    // Other positions, an index whose quote has not arrived yet, and a screen without a navigation
    // controller all make the tap do nothing.
    if (!row || !navigation) return;
    StockDetailOpener::open(
        navigation.get(), {.stock = row,
                           .list = std::dynamic_pointer_cast<NUV_FSKLineVerViewControllerDelegate>(shared_from_this()),
                           .pushFirst = true});
}
