// The page, its layout by login state, the rebuild, the function list with its rows, the hotline and sharing. The
// service shortcuts and the business hall are in TavMyRootViewController+Services.cpp.

#include "me/root/TavMyRootViewController.h"

#include <algorithm>
#include <cmath>

#include "account/NUV_ShareBox.h"
#include "account/RegisterScreenSetup.h"
#include "account/TavBranchSpecLoginViewController.h"
#include "account/analytics/UQ_BaiduManager.h"
#include "foundation/NSArray+UQ_SafeAccess.h"
#include "foundation/NUV_LocalizedText.h"
#include "foundation/NUV_PublicMethod.h"
#include "foundation/UIColor+NUV_HexToUIColor.h"
#include "home/TavServiceShortcutButton.h"
#include "home/TavShortcutMenuModel.h"
#include "me/MeAccountHeader.h"
#include "me/MeMarketWeather.h"
#include "me/MeServiceActions.h"
#include "me/TavAssetContainerView.h"
#include "me/TavServiceShortMenuView.h"
#include "platform/core/Bundle.h"
#include "platform/core/Device.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/WebView.h"
#include "skin/NUV_CustomSVGImage.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "web/NUV_BaseTradeWebViewController.h"
#include "web/NUV_TradeEntrace.h"
#include "web/TavServiceHallWebController.h"
#include "widgets/DesignScale.h"
#include "widgets/NUV_AlertView.h"
#include "widgets/NUV_PullRefresh.h"

APP_REGISTER_CLASS(TavMyRootViewController);

namespace ui = platform::ui;
using platform::Rect;
using platform::Value;

namespace {

// Share of the short screen side, not of the current width: 375 points give a header 165 high.
constexpr double kHeaderRatio = 0.44;
// Share of the banner's own width, which is the screen less 15 points on each side: at 375 points,
// 345 wide and about 90 high.
constexpr double kBannerRatio = 0.261;
// The app's blue, which white reads on (the lighter #4898F6 gave white under 3:1).
constexpr const char* kExitButtonColor = "#2B6DE5";

// The seven rows the list dispatches, by their simplified names.
constexpr const char* kRowBranch = "我的开户网点";
// Compared byte for byte with the simplified name of a configuration entry; a changed character
// leaves the row visible but its tap without effect.
constexpr const char* kRowFootPrint = "我的足迹";
constexpr const char* kRowCollection = "我的收藏";
constexpr const char* kRowSetting = "设置";
constexpr const char* kRowHotline = "客服热线";
constexpr const char* kRowShare = "分享给好朋友";
constexpr const char* kRowPersonalCenter = "个人中心";

// Class names looked up at run time by screenNamed. They must match the registered names exactly,
// since the compiler cannot check them and a failed lookup just opens nothing.
constexpr const char* kFootPrintScreen = "TavMyFootPrintViewController";
constexpr const char* kBranchScreen = "TavBranchInfoViewController";
constexpr const char* kCollectionScreen = "TavCollectionNewsListViewController";
constexpr const char* kSettingScreen = "TavSettingViewController";
constexpr const char* kPersonalCenterScreen = "TavPersonalCenterViewController";

double screenWidth() { return ui::Screen::main().bounds().size.width; }

// The width lengths scale by: the short side, so on its side the page keeps its upright sizes and shows more of
// itself instead of one header.
double designWidth() {
    // A screen of 667 by 375 points gives 375 either way up.
    const auto size = ui::Screen::main().bounds().size;
    return std::min(size.width, size.height);
}

// The whole-number part of x scaled to the screen from 375 points up; x as given below.
double widthScaled(double x) { return design_scale::scaledFor(designWidth(), x); }

// The configuration's title and description in the interface's script, for the title row; the rest as it is.
Value shownTitles(const Value& configuration) {
    // Works on a copy, so the stored configuration keeps its own texts and a later rebuild
    // converts from those again.
    Value shown = configuration;
    if (!shown.isDictionary()) return shown;
    for (const char* key : {"title", "description"})
        if (auto text = UQ_SafeAccess::stringForKey(configuration, key))
            shown.set(key, Value(NUV_LocalizedText(*text)));
    return shown;
}

std::shared_ptr<ui::ViewController> screenNamed(const std::string& name) {
    // The cast also yields null for a registered class that is not a view controller; callers test
    // for it.
    return std::dynamic_pointer_cast<ui::ViewController>(platform::ClassRegistry::create(name));
}

// A configuration file of the resources as a JSON object; an empty one when it is missing or not an object.
Value resourceJson(const std::string& name) {
    auto path = platform::Bundle::main()->pathForResource(name, "json");
    if (!path) return Value(platform::ValueDictionary{});
    auto data = platform::files::readFile(*path);
    if (!data.ok()) return Value(platform::ValueDictionary{});
    auto value = NUV_PublicMethod::JsonRes(*data);
    return value && value->isDictionary() ? *value : Value(platform::ValueDictionary{});
}

std::shared_ptr<platform::Image> rowIcon(const std::string& path) {
    // A leading slash marks a file on disk, anything else the name of a bundled image. SVG files
    // are drawn at 25 by 25 points, while other images keep their own size.
    const bool absolute = !path.empty() && path.front() == '/';
    if (NUV_ConfigManager::isSvgWithPath(path)) {
        const platform::Size size(25, 25);
        return absolute ? NUV_CustomSVGImage::imageWithContentsOfFile(path, std::nullopt, std::nullopt, size)
                        : NUV_CustomSVGImage::nuv_imageNamed(path, size);
    }
    return absolute ? platform::Image::fromFile(path) : platform::Image::named(path);
}

} // namespace

// --- Lifecycle ------------------------------------------------------------------------------------------------------

void TavMyRootViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    // Kept apart from viewDidLoad because createView runs the same building step again after
    // tearDownPage.
    buildPage();
}

void TavMyRootViewController::buildPage() {
    // The bar's title only: as the tab's root the screen's own title would rename the tab item too.
    navigationItem()->setTitle(std::string("我"));
    // Set before the parts are made: the status band, the grid and the exit area copy this colour
    // from the view.
    view()->setBackgroundColor(NUV_Skin::color("General_View_BG_Color"));
    // The three configurations come first, since the banner's images, the grid's items and the
    // table's height are all taken from them below.
    readBannerConfiguration();
    readServiceConfiguration();
    readFuncListConfiguration();
    const double W = screenWidth();
    // Handed out as delegate and target to the parts below; it needs the controller to be owned by
    // a shared pointer.
    auto self = sharedAs<TavMyRootViewController>();

    // From here the page is stacked from top to bottom, with y as the lower edge of what has been
    // placed. These frames are provisional: ajustSubViewsFrame moves the parts again before the
    // page appears and after a rebuild.
    scrollview_ = ui::ScrollView::create(view()->bounds());
    scrollview_->setBackgroundColor(platform::Color::clearColor());
    // The header's image is meant to reach under the status bar; with automatic adjustment the
    // system would push the content down by the safe area.
    scrollview_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    scrollview_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    scrollview_->setShowsVerticalScrollIndicator(false);
    scrollview_->setDelegate(std::static_pointer_cast<ui::ScrollViewDelegate>(self));
    view()->addSubview(scrollview_);
    // Covers the status bar's strip once the header has scrolled away, so that rows do not run
    // under the clock. It is added to the view after the scroll view and therefore stays in place
    // above the moving content. It takes no touches, and updateStatusBand decides when it shows.
    statusBand_ = ui::View::create(Rect(0, 0, W, design_scale::topInset()));
    statusBand_->setBackgroundColor(view()->backgroundColor());
    statusBand_->setAutoresizingMask(ui::AutoresizingFlexibleWidth);
    statusBand_->setUserInteractionEnabled(false);
    statusBand_->setHidden(true);
    view()->addSubview(statusBand_);
    // Pulling down calls reloadAssetWebURL; the spinner stays until assetPanelEndRefreshing is
    // called.
    ui::RefreshHeader::attach(
        *scrollview_, NUV_PullRefresh::headerWithRefreshingTarget(self, &TavMyRootViewController::reloadAssetWebURL));

    topView_ = TavAccountTopView::create(Rect(0, 0, W, designWidth() * kHeaderRatio));
    topView_->bgImageView()->setImage(platform::Image::named(TavAccountTopView::kInitialImage));
    topView_->delegate = std::static_pointer_cast<TavAccountTopViewDelegate>(self);
    scrollview_->addSubview(topView_);
    double y = topView_->frame().size.height;

    // The panel is made whether or not there is a trade login, because a login may come while the
    // page exists. Its view joins the scroll view, and counts in y, only with a login; otherwise
    // ajustSubViewsFrame adds it later.
    assetPanel_ = MeAssetPanel::create(y, W);
    assetPanel_->delegate = std::static_pointer_cast<MeAssetPanelDelegate>(self);
    assetPanel_->topView = topView_;
    // userName is a member that tearDownPage leaves alone, so a rebuilt panel starts with the last
    // known name.
    assetPanel_->userName = userName;
    assetPanel_->screen = self;
    assetBGView_ = assetPanel_->assetBGView();
    if (isAppAccountLogined()) {
        scrollview_->addSubview(assetBGView_);
        y += assetBGView_->frame().size.height;
    }

    // Only prepared here: it is not added to the scroll view and y does not grow.
    // ajustSubViewsFrame places it when there is a login and a banner to show.
    adScrollView_ = NUV_AdScrollView::create(Rect(15, y + 30, W - 30, (W - 30) * kBannerRatio));
    adScrollView_->pageControl()->setHidden(true);
    adScrollView_->setTimeInterval(3);
    adScrollView_->delegate = std::static_pointer_cast<NUV_AdScrollViewDelegate>(self);
    std::vector<std::string> images;
    if (const auto* items = UQ_SafeAccess::arrayForKey(adBannerDic_, "itemList"))
        for (const auto& item : *items->arrayPtr())
            if (auto address = UQ_SafeAccess::stringForKey(item, "imageUrl")) images.push_back(*address);
    adScrollView_->setImageUrlArr(images);

    headerView0_ = TavTitleHeaderView::create(shownTitles(serviceMenuDic_), true, Rect(0, y, W, kTitleRowHeight));
    headerView0_->delegate = std::static_pointer_cast<TavTitleHeaderViewDelegate>(self);
    // The tag is what onHeaderViewDidClick tests. The second title row gets tag 1 and no delegate,
    // so it does not react to taps.
    headerView0_->setTag(0);
    scrollview_->addSubview(headerView0_);
    y += headerView0_->frame().size.height;

    // Created with height 0 because the grid works out its own height from the items; the frame is
    // set from fMenuViewHeight a few lines below.
    shortcutMenuView_ = TavServiceShortMenuView::create(Rect(0, y, W, 0), getShortcutMenuDataArray(), 2, 3);
    shortcutMenuView_->delegate = std::static_pointer_cast<TavServiceShortMenuViewDelegate>(self);
    shortcutMenuView_->setBackgroundColor(view()->backgroundColor());
    scrollview_->addSubview(shortcutMenuView_);
    shortcutMenuView_->setPageControlIndicatorTintColor(NUV_Skin::color("HomeMenu_Color_PageNomal"),
                                                        NUV_Skin::color("HomeMenu_Color_PageCurrent"));
    // Must come after the grid is made and before y moves on, or the parts below would start at
    // the grid's top and overlap it.
    shortcutMenuView_->setFrame(Rect(0, y, W, shortcutMenuView_->fMenuViewHeight));
    y += shortcutMenuView_->frame().size.height;

    headerView1_ = TavTitleHeaderView::create(Value(platform::ValueDictionary{{"title", Value("其他")}}), false,
                                              Rect(0, y, W, kTitleRowHeight));
    headerView1_->setTag(1);
    scrollview_->addSubview(headerView1_);
    y += headerView1_->frame().size.height;

    // As high as all rows together and not scrollable itself, so the list moves with the page as
    // one piece. A change in the number of rows must change this height too.
    tableView_ =
        ui::TableView::create(Rect(0, y, W, double(funcDataList_.size()) * kRowHeight), ui::TableViewStyle::Plain);
    tableView_->setDataSource(std::static_pointer_cast<ui::TableViewDataSource>(self));
    tableView_->setDelegate(std::static_pointer_cast<ui::TableViewDelegate>(self));
    tableView_->setScrollEnabled(false);
    // The lines end as far from the right edge as they start from the left, as the title rows' do.
    tableView_->setSeparatorInset(platform::EdgeInsets{0, 15, 0, 15});
    tableView_->setShowsVerticalScrollIndicator(false);
    tableView_->setBackgroundColor(platform::Color::clearColor());
    scrollview_->addSubview(tableView_);
    y += tableView_->frame().size.height;

    // The area is created once and kept across rebuilds, which is why its colour and frame are set
    // again on each build.
    auto& exitArea = exitAreaView();
    exitArea->setBackgroundColor(view()->backgroundColor());
    exitArea->setFrame(Rect(0, y, W, kExitAreaHeight));
    scrollview_->addSubview(exitArea);
    scrollview_->setContentSize(platform::Size(W, y + kExitAreaHeight));
}

// Brings the page in line with the current login, and is also called directly by alertViewOK after
// a trade logout. The layout runs before the reload because it is the step that configures the
// panel's web view after a new login.
void TavMyRootViewController::viewWillAppear(bool animated) {
    TavBaseViewController::viewWillAppear(animated);
    // The page draws its own header, so the bar is hidden here and brought back in
    // viewWillDisappear for the screen that follows.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    hidenNavigationBar = true;
    checkTopViewStatus();
    setUserNameOfTopView();
    ajustSubViewsFrame();
    reloadAssetWebURL();
}

void TavMyRootViewController::viewWillDisappear(bool animated) {
    TavBaseViewController::viewWillDisappear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void TavMyRootViewController::createView(const platform::Rect& frame) {
    TavBaseViewController::createView(frame);
    // The old parts have to go first: buildPage assigns new ones to the same members, and the
    // previous views would otherwise stay on screen with nothing left pointing to them.
    tearDownPage();
    buildPage();
    ajustSubViewsFrame();
}

// Takes every part off the screen. The scroll view, the status band and the panel are also
// released, and the layout methods test for the scroll view, so a callback arriving before the
// next build does nothing. The exit area is only detached, for buildPage to use again.
void TavMyRootViewController::tearDownPage() {
    // Parts may still be null when no page has been built, hence the test in the loop.
    for (const auto& part : std::initializer_list<std::shared_ptr<ui::View>>{
             topView_, assetBGView_, headerView0_, headerView1_, shortcutMenuView_, adScrollView_, tableView_})
        if (part) part->removeFromSuperview();
    if (exitAreaView_) exitAreaView_->removeFromSuperview();
    if (assetPanel_) {
        // The observation ends while the panel still exists; after the reset it could no longer be
        // reached from here.
        assetPanel_->stopObserving();
        assetPanel_->assetWebView()->removeFromSuperview();
        assetPanel_.reset();
    }
    if (scrollview_) scrollview_->removeFromSuperview();
    scrollview_.reset();
    if (statusBand_) statusBand_->removeFromSuperview();
    statusBand_.reset();
}

void TavMyRootViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // This object is the table's delegate as well, so movement of any scroller but the page's own
    // is ignored.
    if (&scrollView == scrollview_.get()) updateStatusBand();
}

// Compares the header's lower edge on screen with the band's. With a header 165 high and a top
// inset of 44, the band appears from offset 121, where 165 - 121 = 44 is no longer greater than
// 44, and goes again when the page is scrolled back.
void TavMyRootViewController::updateStatusBand() {
    if (!statusBand_ || !scrollview_ || !topView_) return;
    const double headerBottom = topView_->frame().maxY() - scrollview_->contentOffset().y;
    const bool hidden = headerBottom > statusBand_->frame().maxY();
    // Runs at each scroll step, so it leaves early unless the state flips; the status bar is asked
    // to redraw only at the crossing.
    if (statusBand_->hidden() == hidden) return;
    statusBand_->setHidden(hidden);
    setNeedsStatusBarAppearanceUpdate();
}

// White text over the header's image, and the navigation controller's style once the band covers
// the strip. Without a navigation controller it stays light.
ui::StatusBarStyle TavMyRootViewController::preferredStatusBarStyle() const {
    if (statusBand_ && !statusBand_->hidden())
        if (auto navigation = navigationController()) return navigation->preferredStatusBarStyle();
    return ui::StatusBarStyle::LightContent;
}

void TavMyRootViewController::reloadAssetWebURL() {
    // With no panel nobody would report the end of loading, so the refresh spinner is stopped at
    // once.
    if (assetPanel_)
        assetPanel_->reloadAssetWebURL();
    else
        assetPanelEndRefreshing();
}

// The panel's height enters the position of everything below it, so a change needs the full layout
// pass.
void TavMyRootViewController::assetPanelHeightDidChange() { ajustSubViewsFrame(); }

void TavMyRootViewController::assetPanelEndRefreshing() {
    if (!scrollview_) return;
    if (auto header = ui::RefreshHeader::of(*scrollview_)) header->endRefreshing();
}

// --- Layout
// -----------------------------------------------------------------------------------------------------------

void TavMyRootViewController::ajustSubViewsFrame() {
    // Recomputes the stack for the current login state and can be run at any time: it starts again
    // from the header's height and does not depend on where the parts were. Appearance, a rebuild
    // and a new panel height all lead here.
    if (!scrollview_) return;
    const double W = screenWidth();
    double y = topView_->frame().size.height;
    // Changes only the vertical position; width and height stay as the part was built.
    auto moveTop = [](ui::View& part, double top) {
        Rect frame = part.frame();
        frame.origin.y = top;
        part.setFrame(frame);
    };
    // Example at width 375 with a panel 200 high: 165 + 200 + 35 puts the service title row at 400
    // without a banner, and at about 490 with one. Without a login it stands at 165 + 35 = 200.
    if (isAppAccountLogined()) {
        Rect panel = assetBGView_->frame();
        // Asked from the panel on each pass, since its content can grow or shrink while the page
        // is open.
        panel.size.height = assetPanel_->assetHeight();
        assetBGView_->setFrame(panel);
        assetBGView_->setHidden(false);
        // Needed when the login came after the page was built, as buildPage adds the view only if
        // the login was already there.
        if (!assetBGView_->superview()) scrollview_->addSubview(assetBGView_);
        y += panel.size.height;
        // The layout runs many times during one login, but the web view is to be configured once;
        // the flag is cleared in the logged-out branch below.
        if (!isLoadURL_) {
            assetPanel_->configAssetWebView();
            isLoadURL_ = true;
        }
        if (isMePageHaveBanner()) {
            adScrollView_->setFrame(Rect(15, y, W - 30, (W - 30) * kBannerRatio));
            adScrollView_->setHidden(false);
            if (!adScrollView_->superview()) scrollview_->addSubview(adScrollView_);
            y = adScrollView_->frame().origin.y + adScrollView_->frame().size.height;
        } else {
            // Hidden and not counted in y, so the rows below close up.
            adScrollView_->setHidden(true);
        }
        y += 35;
        headerView0_->setFrame(Rect(0, y, W, kTitleRowHeight));
        y += kTitleRowHeight;
        moveTop(*shortcutMenuView_, y);
        y += shortcutMenuView_->frame().size.height + 20;
        moveTop(*headerView1_, y);
        y += headerView1_->frame().size.height;
        moveTop(*tableView_, y);
        y += tableView_->frame().size.height;
        auto& exitArea = exitAreaView();
        exitArea->setHidden(false);
        exitArea->setFrame(Rect(0, y, W, kExitAreaHeight));
        // tearDownPage detaches the area, and a page may also come here without it attached;
        // adding it again is limited to that case.
        if (!exitArea->superview()) scrollview_->addSubview(exitArea);
        y += kExitAreaHeight;
    } else {
        assetBGView_->setHidden(true);
        // Lets the next login configure the web view anew.
        isLoadURL_ = false;
        // No room for the banner, which shows only with trade login: the title row keeps the logged-in page's
        // distance from the part above it, not a 65-point hole under the header.
        adScrollView_->setHidden(true);
        y += 35;
        moveTop(*headerView0_, y);
        y += headerView0_->frame().size.height;
        moveTop(*shortcutMenuView_, y);
        y += shortcutMenuView_->frame().size.height + 20;
        moveTop(*headerView1_, y);
        y += headerView1_->frame().size.height;
        moveTop(*tableView_, y);
        // Ten points of bottom margin stand in for the exit area, which is hidden without a trade
        // login and takes no height.
        y += tableView_->frame().size.height + 10;
        exitAreaView()->setHidden(true);
    }
    scrollview_->setContentSize(platform::Size(W, y));
    // A page that got shorter (the trade logout hides the panel and the exit area) must not stay scrolled past its
    // end.
    const double top = -scrollview_->contentInset().top;
    // The largest offset that still fills the screen. With no insets, a content height of 900 in a
    // view of 700 gives 200, so an offset of 500 is drawn back to 200. For a height of 500 the
    // difference is -200, and the maximum with top keeps the result at 0.
    const double end = std::max(top, y + scrollview_->contentInset().bottom - scrollview_->bounds().size.height);
    auto offset = scrollview_->contentOffset();
    // Only an offset beyond the end is corrected; one above the top, as during a pull to refresh,
    // is left alone so the gesture is not cut off.
    if (offset.y > end) {
        offset.y = end;
        scrollview_->setContentOffset(offset);
    }
    // Last, because both the header's position and the offset it depends on may have changed
    // above.
    updateStatusBand();
}

// --- Login state
// --------------------------------------------------------------------------------------------------------

bool TavMyRootViewController::isAppAccountLogined() const {
    // Throughout this page "logged in" means the trade login. A registered phone is a separate
    // state, answered by isRecordPhoneForAppTrade.
    return NUV_TradeEntrace::getInstance()->tradeLoginStatus();
}

bool TavMyRootViewController::isRecordPhoneForAppTrade() const {
    // A stored identifier counts as a registered phone; an empty one sends the user to
    // registration.
    return !NUV_SettingManager::shareInstance()->sIdentifierId().empty();
}

bool TavMyRootViewController::isMePageHaveBanner() const {
    // The login is part of the condition, so a configured banner still disappears when the user
    // leaves the trade account.
    if (!adBannerDic_.isDictionary() || adBannerDic_.dictionaryPtr()->empty()) return false;
    const auto* items = UQ_SafeAccess::arrayForKey(adBannerDic_, "itemList");
    return items && !items->arrayPtr()->empty() && isAppAccountLogined();
}

// --- Configurations
// -----------------------------------------------------------------------------------------------------

void TavMyRootViewController::readBannerConfiguration() {
    if (bannerConfigRead_) return;
    // Set before the reading, so that a panel missing at this moment is not looked for again;
    // later builds use what the first one found.
    bannerConfigRead_ = true;
    adBannerDic_ = Value(platform::ValueDictionary{});
    auto panel = NUV_ConfigManager::getInstance()->functionArrForTavConfigWithPanelID(kBannerPanel);
    if (!panel) return;
    if (const auto* entries = panel->arrayPtr())
        for (const auto& entry : *entries)
            if (entry.isDictionary()) adBannerDic_ = entry;
}

// Read again at every build, unlike the banner and the function list, which are read once per
// controller.
void TavMyRootViewController::readServiceConfiguration() { serviceMenuDic_ = resourceJson(kServiceConfigName); }

void TavMyRootViewController::readFuncListConfiguration() {
    if (funcListRead_) return;
    funcListRead_ = true;
    const Value configuration = resourceJson(kFuncListConfigName);
    if (const auto* entries = UQ_SafeAccess::arrayForKey(configuration, kFuncListConfigName))
        sourceFuncArr_ = *entries->arrayPtr();
    // The table works on this copy, while sourceFuncArr_ keeps the list as it was read.
    funcDataList_ = sourceFuncArr_;
}

// --- Header, login and registration
// -------------------------------------------------------------------------------------

void TavMyRootViewController::checkTopViewStatus() { MeMarketWeather::requestIndexMarketData(this); }

void TavMyRootViewController::setUserNameOfTopView() {
    if (!topView_) return;
    // The callback may run after the grid has been replaced by a rebuild. A weak pointer neither
    // keeps the old grid alive nor touches it once it is gone.
    std::weak_ptr<TavServiceShortMenuView> grid = shortcutMenuView_;
    auto name = MeAccountHeader::setUserNameOfTopView(
        *topView_, isAppAccountLogined(), [grid](const std::string& expiration, const std::string& serverDate) {
            auto menu = grid.lock();
            if (!menu) return;
            // The button is found by its tag and the cast confirms its type; a grid without such a
            // button simply shows no expiry date.
            if (auto button = std::dynamic_pointer_cast<TavServiceShortcutButton>(
                    menu->viewWithTag(MeAccountHeader::kRiskButtonTag)))
                button->setExpirationDate(expiration, serverDate);
        });
    // No name in the answer leaves the previous one standing; the panel then gets whichever name
    // is current.
    if (name) userName = *name;
    if (assetPanel_) assetPanel_->userName = userName;
}

void TavMyRootViewController::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& reply) {
    // Replies are handed on without a check of what they answer, so a further request made with
    // this controller as receiver would have to be told apart here.
    if (topView_) MeMarketWeather::processReply(reply, *topView_);
}

void TavMyRootViewController::onHeaderLoginButtonClick() {
    // Three states: with a trade login the tap does nothing, with a registered phone the trade
    // login page opens, and without one registration has to come first.
    if (isAppAccountLogined()) return;
    if (isRecordPhoneForAppTrade())
        enterTradeWebLoginView();
    else
        registerAndLoginProcess();
}

void TavMyRootViewController::enterTradeWebLoginView() {
    UQ_BaiduManager::setBaiduEventWithLogString("account001", "个人中心登录");
    auto login = NUV_BaseTradeWebViewController::create();
    login->fileName = kTradeLoginPage;
    login->bShowRefreshItem = false;
    pushHidingBottomBar(login);
}

void TavMyRootViewController::registerAndLoginProcess() {
    // The controller passes itself as delegate and hears of completion through
    // registerViewControllerComplete. If no registration screen can be made, nothing is pushed.
    if (auto registration = RegisterScreenSetup::make(sharedAs<NUV_RegisterViewControllerDelegate>()))
        pushHidingBottomBar(registration);
}

void TavMyRootViewController::registerViewControllerComplete() { handleRegisterCompleteZiXuanSyn(); }

void TavMyRootViewController::tavChangePhoneViewControllerComplete() { handleRegisterCompleteZiXuanSyn(); }

// The common way out of this tab. The flag has to be set before the push, because the navigation
// controller reads it while pushing; setting it later would leave the tab bar on the new screen.
void TavMyRootViewController::pushHidingBottomBar(const std::shared_ptr<ui::ViewController>& screen) {
    auto navigation = navigationController();
    if (!navigation || !screen) return;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}

void TavMyRootViewController::pushRegisteredScreen(const std::string& className) {
    if (auto screen = screenNamed(className)) pushHidingBottomBar(screen);
}

// --- Banner and title rows
// ----------------------------------------------------------------------------------------------

void TavMyRootViewController::NUV_AdScrollViewDidClick(int64_t index) {
    const auto* items = UQ_SafeAccess::arrayForKey(adBannerDic_, "itemList");
    if (!items || index < 0 || size_t(index) >= items->arrayPtr()->size()) return;
    auto page = TavServiceHallWebController::create();
    page->urlPath = UQ_SafeAccess::stringForKey((*items->arrayPtr())[size_t(index)], "srcUrl").value_or("");
    page->setCanShare(true);
    pushHidingBottomBar(page);
}

// --- Exit area
// --------------------------------------------------------------------------------------------------------

const std::shared_ptr<ui::View>& TavMyRootViewController::exitAreaView() {
    // Built on first use and then kept, so the button and its target are set up once. Callers give
    // the area its position and colour.
    if (exitAreaView_) return exitAreaView_;
    const double W = screenWidth();
    exitAreaView_ = ui::View::create(Rect(0, 0, W, kExitAreaHeight));
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(Rect(30, 37, W - 60, 45));
    button->layer()->setCornerRadius(22);
    button->setTitle(NUV_LocalizedText("退出交易"), ui::ControlStateNormal);
    button->setTitleColor(platform::Color::whiteColor(), ui::ControlStateNormal);
    button->setBackgroundColor(NUV_HexToUIColor::nuv_colorWithHexString(kExitButtonColor));
    button->addTarget(sharedAs<TavMyRootViewController>(), &TavMyRootViewController::onExitButtonClick,
                      ui::ControlEventTouchUpInside);
    exitAreaView_->addSubview(button);
    return exitAreaView_;
}

// Only asks. The logout itself happens in alertViewOK, which recognises this alert by its tag.
void TavMyRootViewController::onExitButtonClick() {
    UQ_BaiduManager::setBaiduEventWithLogString("account007", "退出交易");
    showAlertView(std::string("提示"), std::string("确定要退出当前交易账号？"), nullptr, 1, std::string("取消"),
                  std::string("确定"), kExitTradeAlertTag);
}

void TavMyRootViewController::showServiceHotlineAlertView(
    const std::optional<std::string>& title, const std::optional<std::string>& message, int64_t labelTextAlignment,
    const std::optional<std::string>& buttonTitle, const std::optional<std::string>& otherButtonTitle, int32_t tag) {
    showAlertView(title, message, nullptr, labelTextAlignment, buttonTitle, otherButtonTitle, tag);
}

void TavMyRootViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    TavBaseViewController::alertViewOK(texts, alertView);
    if (alertView.tag() == kExitTradeAlertTag) {
        // The logout comes before the refresh, because the layout and the name both read the trade
        // login status; in the other order the page would be drawn as still logged in.
        NUV_TradeEntrace::getInstance()->exitTrade();
        viewWillAppear(true);
    } else if (alertView.tag() == kHotlineAlertTag) {
        dialServiceHotline();
    }
}

// --- The function list
// --------------------------------------------------------------------------------------------------

int64_t TavMyRootViewController::tableViewNumberOfRowsInSection(ui::TableView& tableView, int64_t) {
    // A plain table draws separator lines for empty space too, so an empty list turns them off.
    tableView.setSeparatorStyle(funcDataList_.empty() ? ui::TableViewCellSeparatorStyle::None
                                                      : ui::TableViewCellSeparatorStyle::SingleLine);
    return int64_t(funcDataList_.size());
}

// Fonts and colours are set once, when a cell is created; image, texts and accessory are set for
// each row because a reused cell still carries those of its former row.
std::shared_ptr<ui::TableViewCell>
TavMyRootViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                        const platform::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCellWithIdentifier(kCellIdentifier);
    if (!cell) {
        cell = ui::TableViewCell::create(ui::TableViewCellStyle::Value1, std::string(kCellIdentifier));
        cell->setSelectionStyle(ui::TableViewCellSelectionStyle::None);
        cell->setBackgroundColor(platform::Color::clearColor());
        cell->textLabel()->setTextColor(
            NUV_Skin::color("Gen_Label_Text_level1").value_or(platform::Color::blackColor()));
        cell->textLabel()->setFont(platform::Font::systemFont(16));
        cell->detailTextLabel()->setTextColor(
            NUV_Skin::color("Gen_Label_Text_level3").value_or(platform::Color::grayColor()));
        cell->detailTextLabel()->setFont(platform::Font::systemFont(14));
    }
    const size_t row = size_t(indexPath.row);
    // A row beyond the list gets the bare cell, since the table must be given one.
    if (row >= funcDataList_.size()) return cell;
    const Value& entry = funcDataList_[row];

    // Each row starts with an arrow, and the hotline and sharing branches below take it off again,
    // as their taps open no further screen.
    auto arrow = ui::ImageView::create(platform::Image::named("home_jiantou"));
    arrow->setFrame(Rect(0, 0, widthScaled(8), widthScaled(13)));
    cell->setAccessoryView(arrow);
    cell->imageView()->setImage(rowIcon(NUV_ConfigManager::functionNolPicPath(entry).value_or("")));
    cell->textLabel()->setText(NUV_ConfigManager::functionName(entry).value_or(""));

    const std::string name = NUV_ConfigManager::functionSimplifiedName(entry).value_or("");
    if (name == kRowHotline) {
        if (!NUV_SettingManager::shareInstance()->sServiceHotline.empty())
            cell->detailTextLabel()->setText(NUV_SettingManager::shareInstance()->sCustomerServiceTel());
        cell->setAccessoryView(nullptr);
    } else if (name == kRowShare) {
        cell->setAccessoryView(nullptr);
        // Clears the phone number that a cell reused from the hotline row would still show.
        cell->detailTextLabel()->setText(std::string());
    } else {
        cell->detailTextLabel()->setText(std::string());
    }
    return cell;
}

void TavMyRootViewController::tableViewDidSelectRowAtIndexPath(ui::TableView&, const platform::IndexPath& indexPath) {
    const size_t row = size_t(indexPath.row);
    // A negative row turns into a huge value in the cast to size_t, so this one comparison covers
    // both ends.
    if (row >= funcDataList_.size()) return;
    // By the entry's simplified name, so that the rows work in either language.
    const std::string name = NUV_ConfigManager::functionSimplifiedName(funcDataList_[row]).value_or("");
    if (name == kRowBranch) {
        openBranchInformation();
    } else if (name == kRowFootPrint) {
        pushRegisteredScreen(kFootPrintScreen);
    } else if (name == kRowCollection) {
        pushRegisteredScreen(kCollectionScreen);
    } else if (name == kRowSetting) {
        pushRegisteredScreen(kSettingScreen);
    } else if (name == kRowHotline) {
        const std::string number = NUV_SettingManager::shareInstance()->sCustomerServiceTel();
        // Below system version 10.2 the page asks first, and the call is made in alertViewOK under
        // the hotline tag; from 10.2 on the tap dials directly.
        if (!platform::Device::systemVersionAtLeast("10.2"))
            showServiceHotlineAlertView("客服电话：" + number, std::string("您确定要拨打电话?"), 1,
                                        NUV_LocalizedText("nuv_Cancel"), NUV_LocalizedText("nuv_CallNumber"),
                                        kHotlineAlertTag);
        else
            dialServiceHotline();
    } else if (name == kRowShare) {
        showShareBox();
    } else if (name == kRowPersonalCenter) {
        openPersonalCenter();
    }
}

// With a trade login the branch page opens at once; without a registered phone, registration comes
// first. In the remaining case the user has to log in to trade before seeing the page, which the
// rest of the method arranges.
void TavMyRootViewController::openBranchInformation() {
    if (isAppAccountLogined()) {
        pushRegisteredScreen(kBranchScreen);
        return;
    }
    if (!isRecordPhoneForAppTrade()) {
        registerAndLoginProcess();
        return;
    }
    auto navigation = navigationController();
    auto branch = screenNamed(kBranchScreen);
    if (!navigation || !branch) return;
    auto login = TavBranchSpecLoginViewController::create();
    login->fileName = kTradeLoginPage;
    login->bShowRefreshItem = false;
    branch->setHidesBottomBarWhenPushed(true);
    login->setHidesBottomBarWhenPushed(true);
    // Both screens go onto the stack in one step: from [Me] it becomes [Me, branch, login]. The
    // user sees the login page, and leaving it uncovers the branch page already waiting below. Two
    // separate pushes would run two transitions.
    auto stack = navigation->viewControllers();
    stack.push_back(branch);
    stack.push_back(login);
    navigation->setViewControllers(stack, true);
}

void TavMyRootViewController::openPersonalCenter() {
    // A registered phone is enough here; the trade login is not asked for.
    if (isRecordPhoneForAppTrade())
        pushRegisteredScreen(kPersonalCenterScreen);
    else
        registerAndLoginProcess();
}

void TavMyRootViewController::dialServiceHotline() {
    // The number is a setting: encoded, so that no text of it can become another part of the address.
    const std::string number = NUV_SettingManager::shareInstance()->sCustomerServiceTel();
    // A "#" in the setting, as in "123#4", goes out as "123%234" and so remains part of the
    // number.
    NUV_PublicMethod::openTelphone(
        platform::text::percentEncode(number, platform::text::AllowedCharacters::unreserved()));
}

// --- Sharing
// ------------------------------------------------------------------------------------------------------------

void TavMyRootViewController::showShareBox() {
    UQ_BaiduManager::setBaiduEventWithLogString("account006", "分享好友");
    // The share box keeps the block for as long as it likes, so a strong pointer could hold the
    // whole page in memory; if the page is gone when a choice is made, nothing happens.
    std::weak_ptr<TavMyRootViewController> weak = sharedAs<TavMyRootViewController>();
    NUV_ShareBox::shareBox()->showWithShareBlock([weak](int64_t type) {
        // The box counts its buttons in its own way; the value is converted first because
        // shareWithType compares with the share SDK's types.
        if (auto self = weak.lock()) self->shareWithType(int32_t(NUV_ShareBox::switchShareBoxTypeToShareSDKType(type)));
    });
}

void TavMyRootViewController::shareWithType(int32_t type) {
    // Only the chat and the timeline have an action here; any other type passes both tests and the
    // call ends without effect.
    if (type == NUV_ShareBox::kShareWeChatSession) shareDownloadPage(DownloadPageScene::Session);
    if (type == NUV_ShareBox::kShareWeChatTimeline) shareDownloadPage(DownloadPageScene::Timeline);
}
