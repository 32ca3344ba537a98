// The card stack: filing the panel, the card builders, stacking, the live-news height and the page's life cycle.
// The bar and its badge are in TavHomePageViewController+Bar.cpp.

#include "home/TavHomePageViewController.h"

#include "home/TavAdRollingView.h"
#include "home/TavCourseBannerRolView.h"
#include "home/TavRollingNoticeView.h"
#include "home/TavShortcutMenuModel.h"
#include "me/personal/TavBottomImageButton.h"
#include "news/lists/TavMajorNewsCardViewController.h"
#include "news/lists/TavMarketLiveNewsListViewController.h"
#include "platform/core/Clock.h"
#include "platform/core/DateFormatter.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "skin/NUV_Skin.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "web/NUV_WebInterface.h"
#include "web/UQ_FunctionHandleH5.h"
#include "web/UQ_FunctionHandleTrade.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <algorithm>
#include <cmath>

APP_REGISTER_CLASS(TavHomePageViewController);

namespace ui = platform::ui;
using platform::Rect;
using platform::Value;
using platform::ValueArray;

namespace {

constexpr const char* kShortcutMenu = "ShortcutMenu";
constexpr const char* kAdBanner = "AdBanner";
constexpr const char* kNewsLive = "NewsLive";
constexpr const char* kEmbedWeb = "EmbedWeb";
constexpr const char* kNews = "News";
constexpr const char* kCourse = "Course";
constexpr const char* kBottomShortcutMenu = "BottomShortcutMenu";
constexpr double kCarouselTop = 89;
constexpr double kLiveCardInitialHeight = 344;

double screenWidth() { return ui::Screen::main().bounds().size.width; }

bool isEmptyEntry(const Value& entry) { return !entry.dictionaryPtr() || entry.dictionaryPtr()->empty(); }

ValueArray arrayOf(const Value& value) { return value.arrayPtr() ? *value.arrayPtr() : ValueArray{}; }

std::optional<platform::Color> skinColor(const char* key) { return NUV_Skin::color(key); }

// The customise entry the page appends after the chosen shortcuts.
Value customiseEntry() {
    return Value::dictionary({{"title", "自定义"},
                              {"content", ""},
                              {"functionCode", "UQ_SM_ZDY"},
                              {"imageUrl", "shortcut_custom"},
                              {"hasNativeTitle", "1"},
                              {"userType", "0"}});
}

} // namespace

ValueArray TavHomePageViewController::indexRows() {
    return {Value::dictionary({{"stockName", "上证指数"}, {"stockCode", "999999"}}),
            Value::dictionary({{"stockName", "深证成指"}, {"stockCode", "399001"}}),
            Value::dictionary({{"stockName", "创业板指"}, {"stockCode", "399006"}})};
}

TavHomePageViewController::~TavHomePageViewController() {
    if (marketLiveNewsVC && marketLiveNewsVC->tableview) marketLiveNewsVC->tableview->removeScrollObserver(this);
    stopRepeatingViews();
}

// --- Filing the panel ---------------------------------------------------------------------------------------------

const ValueArray& TavHomePageViewController::homePageList() {
    if (homePageList_) return *homePageList_;
    auto panel = NUV_ConfigManager::getInstance()->functionArrForTavConfigWithPanelID(kPanel);
    homePageList_ = panel ? arrayOf(*panel) : ValueArray{};
    for (const auto& entry : *homePageList_) fileEntry(entry);
    return *homePageList_;
}

void TavHomePageViewController::fileEntry(const Value& entry) {
    const std::string type = entry["cardType"].asString();
    if (type == kShortcutMenu)
        shortcutMenuDic = entry;
    else if (type == kAdBanner)
        adBannerDic = validAdverts(entry);
    else if (type == kNewsLive)
        newsLiveDic = entry;
    else if (type == kEmbedWeb)
        embedWebDic = entry;
    else if (type == kNews)
        newsDic = entry;
    else if (type == kCourse)
        courseDic = entry;
    else if (type == kBottomShortcutMenu)
        bottomShortcutMenuDic = entry;
}

// The entry with the adverts valid now: from the start of the "startTime" day to the end of the "endTime" day,
// both ends excluded. An advert whose dates cannot be read is not shown.
Value TavHomePageViewController::validAdverts(const Value& entry) const {
    Value copy = entry;
    if (!copy.dictionaryPtr()) return copy;
    const platform::Date now = platform::Clock::now();
    ValueArray valid;
    for (const auto& item : arrayOf(entry["itemList"])) {
        auto start = platform::DateFormatter::parse(item["startTime"].asString(), "yyyy-MM-dd");
        auto end = platform::DateFormatter::parse(item["endTime"].asString(), "yyyy-MM-dd");
        if (!start || !end) continue;
        if (now > *start && now < end->addingSeconds(86400)) valid.push_back(item);
    }
    copy.set("itemList", Value(valid));
    return copy;
}

// --- The shortcut lists ---------------------------------------------------------------------------------------------

ValueArray TavHomePageViewController::shortcutMenuSelectList() {
    homePageList();
    const auto stored = platform::UserDefaults::standard().object(kSelectKey);
    if (stored && stored->arrayPtr()) return *stored->arrayPtr();
    return arrayOf(shortcutMenuDic["itemList"]);
}

ValueArray TavHomePageViewController::shortcutMenuUnselectList() {
    homePageList();
    const auto stored = platform::UserDefaults::standard().object(kUnselectKey);
    if (stored && stored->arrayPtr()) return *stored->arrayPtr();
    // The configuration lists all its shortcuts there, the chosen ones too: those are left out, so that the editor
    // does not offer an entry it already shows, nor stores it twice.
    const ValueArray chosen = shortcutMenuSelectList();
    ValueArray others;
    for (const auto& entry : arrayOf(shortcutMenuDic["allItemList"]))
        if (std::find(chosen.begin(), chosen.end(), entry) == chosen.end()) others.push_back(entry);
    return others;
}

std::vector<std::shared_ptr<TavShortcutMenuModel>> TavHomePageViewController::getShortcutMenuDataArray() {
    const auto font =
        NUV_FontHandle::nuv_fontWithName(NUV_Skin::FontName("FontName_Two"), NUV_Skin::FontSize("FontSize_7"));
    const auto color = skinColor("Gen_Label_Text_level2");
    std::vector<std::shared_ptr<TavShortcutMenuModel>> models;
    auto add = [&](const Value& entry) {
        auto model = TavShortcutMenuModel::create();
        model->bClip = false;
        model->font = font;
        model->color = color;
        model->funDic = entry;
        models.push_back(model);
    };
    for (const auto& entry : shortcutMenuSelectList()) add(entry);
    add(customiseEntry());
    return models;
}

// --- The cards ------------------------------------------------------------------------------------------------------

std::shared_ptr<TavTitleHeaderView> TavHomePageViewController::makeHeader(const Value& entry, bool clickable,
                                                                          int32_t tag, bool delegateIsPage) {
    auto header = TavTitleHeaderView::create(entry, clickable, Rect(0, kHeaderTop, screenWidth(), kHeaderHeight));
    header->setTag(tag);
    if (delegateIsPage)
        header->delegate = std::static_pointer_cast<TavTitleHeaderViewDelegate>(sharedAs<TavHomePageViewController>());
    return header;
}

void TavHomePageViewController::establishAllCardViews() {
    homePageList();
    cardViewShortMenu = createShortcutMenuViewCard();
    cardViewAdBanner = createAdBannerViewCard();
    cardViewLiveNews = createLiveNewsViewCard();
    cardViewCourse = createLanLanCourseViewCard();
    cardViewFeedBack = createFeedBackViewCard();
    cardViewMajorNews = createMajorNewsViewCard();
}

std::shared_ptr<ui::View> TavHomePageViewController::createShortcutMenuViewCard() {
    const double W = screenWidth();
    auto card = ui::View::create(Rect(0, 0, W, 0));
    card->setBackgroundColor(view()->backgroundColor());
    titleHeader0 = makeHeader(shortcutMenuDic, false, 0, false);
    card->addSubview(titleHeader0);

    shortcutMenuView_ = TavShortcutMenuView::create(Rect(0, kCardTop, W, 0), getShortcutMenuDataArray(), 1, 4);
    shortcutMenuView_->homeShortcutMenuDelegate =
        std::static_pointer_cast<TavShortcutMenuViewDelegate>(sharedAs<TavHomePageViewController>());
    shortcutMenuView_->setBackgroundColor(view()->backgroundColor());
    shortcutMenuView_->setPageControlIndicatorTintColor(skinColor("HomeMenu_Color_PageNomal"),
                                                        skinColor("HomeMenu_Color_PageCurrent"));
    const double gridHeight = shortcutMenuView_->fMenuViewHeight;
    shortcutMenuView_->setFrame(Rect(0, kCardTop, W, gridHeight));
    card->addSubview(shortcutMenuView_);

    rollingNoticeView = TavRollingNoticeView::create(Rect(15, kCardTop + gridHeight, W - 30, kNoticeHeight), Value(),
                                                     indexRows(), TavRollingNoticeView::kTypeIndices);
    rollingNoticeView->layer()->setCornerRadius(5);
    rollingNoticeView->setBackgroundColor(skinColor("Home_Notice_View_Backgroud"));
    rollingNoticeView->interval = TavRollingNoticeView::kDefaultInterval;
    rollingNoticeView->delegate =
        std::static_pointer_cast<TavRollingNoticeViewDelegate>(sharedAs<TavHomePageViewController>());
    rollingNoticeView->startTimer();
    card->addSubview(rollingNoticeView);

    cardViewShortcutMenuMaxHeight = kCardTop + gridHeight + kNoticeHeight;
    card->setFrame(Rect(0, 0, W, cardViewShortcutMenuMaxHeight));
    cardHeights_.emplace_back(card, cardViewShortcutMenuMaxHeight);
    return card;
}

std::shared_ptr<ui::View> TavHomePageViewController::createAdBannerViewCard() {
    if (isEmptyEntry(adBannerDic) || arrayOf(adBannerDic["itemList"]).empty()) return nullptr;
    const double W = screenWidth();
    const double carouselHeight = (W - TavAdRollingView::kSideRoom) * TavAdRollingView::kPageRatio;
    auto card = ui::View::create(Rect(0, 0, W, kCarouselTop + carouselHeight));
    card->setBackgroundColor(view()->backgroundColor());
    titleHeader1 = makeHeader(adBannerDic, false, 1, false);
    card->addSubview(titleHeader1);
    adRollingView = TavAdRollingView::create(Rect(0, kCarouselTop, W, carouselHeight));
    adRollingView->timeInterval = 3.0;
    adRollingView->delegate = std::static_pointer_cast<TavAdRollingViewDelegate>(sharedAs<TavHomePageViewController>());
    adRollingView->setAdItemInfoArr(arrayOf(adBannerDic["itemList"]));
    card->addSubview(adRollingView);
    cardHeights_.emplace_back(card, card->frame().size.height);
    return card;
}

std::shared_ptr<ui::View> TavHomePageViewController::createLiveNewsViewCard() {
    if (isEmptyEntry(newsLiveDic)) return nullptr;
    const double W = screenWidth();
    auto card = ui::View::create(Rect(0, 0, W, kLiveCardInitialHeight));
    card->setBackgroundColor(view()->backgroundColor());
    titleHeader2 = makeHeader(newsLiveDic, true, 2, true);
    card->addSubview(titleHeader2);
    marketLiveNewsVC = TavMarketLiveNewsListViewController::create();
    addChildViewController(marketLiveNewsVC);
    auto list = marketLiveNewsVC->view();
    list->setFrame(Rect(0, kCardTop, W, kLiveCardInitialHeight - kCardTop));
    card->addSubview(list);
    marketLiveNewsVC->didMoveToParentViewController(this);
    // The rows' lines end where the header's hairline does, 15 points in from both edges, not at the right edge.
    if (marketLiveNewsVC->tableview) marketLiveNewsVC->tableview->setSeparatorInset({0, 15, 0, 15});
    if (marketLiveNewsVC->tableview)
        marketLiveNewsVC->tableview->addScrollObserver(
            std::static_pointer_cast<ui::ScrollViewObserver>(sharedAs<TavHomePageViewController>()));
    cardHeights_.emplace_back(card, kLiveCardInitialHeight);
    return card;
}

std::shared_ptr<ui::View> TavHomePageViewController::createMajorNewsViewCard() {
    if (isEmptyEntry(newsDic)) return nullptr;
    const double W = screenWidth();
    auto card = ui::View::create(Rect(0, 0, W, kCardTop + kListMinHeight));
    card->setBackgroundColor(view()->backgroundColor());
    titleHeader3 = makeHeader(newsDic, true, 3, true);
    card->addSubview(titleHeader3);
    majorNewsCardVC = TavMajorNewsCardViewController::create();
    addChildViewController(majorNewsCardVC);
    auto list = majorNewsCardVC->view();
    list->setFrame(Rect(0, kCardTop, W, kListMinHeight));
    card->addSubview(list);
    majorNewsCardVC->didMoveToParentViewController(this);
    cardHeights_.emplace_back(card, kCardTop + kListMinHeight);
    return card;
}

std::shared_ptr<ui::View> TavHomePageViewController::createLanLanCourseViewCard() {
    if (isEmptyEntry(courseDic)) return nullptr;
    const double W = screenWidth();
    const double carouselHeight =
        (W - TavAdRollingView::kSideRoom) * TavAdRollingView::kPageRatio + TavCourseBannerRolView::kExtraHeight;
    auto card = ui::View::create(Rect(0, 0, W, kCarouselTop + carouselHeight + 10));
    card->setBackgroundColor(platform::Color::clearColor());
    titleHeader4 = makeHeader(courseDic, false, 4, true);
    card->addSubview(titleHeader4);
    courseRollingView = TavCourseBannerRolView::create(Rect(0, kCarouselTop, W, carouselHeight));
    courseRollingView->timeInterval = 1.0;
    courseRollingView->delegate =
        std::static_pointer_cast<TavCourseBannerRolViewDelegate>(sharedAs<TavHomePageViewController>());
    courseRollingView->setItemInfoArr(arrayOf(courseDic["itemList"]));
    card->addSubview(courseRollingView);
    cardHeights_.emplace_back(card, card->frame().size.height);
    return card;
}

// A service button of the bottom card: the item's icon, title and description on a raised ground.
std::shared_ptr<ui::Button> TavHomePageViewController::makeServiceButton(const Value& item, int32_t tag,
                                                                         const Rect& frame) {
    // Its layout follows the width it is made with.
    auto button = TavBottomImageButton::create(frame);
    button->setBottomButtonInfo(item);
    // The description (the hotline's number) in the secondary text colour: the tertiary grey is too faint on the
    // button's ground.
    if (auto colour = skinColor("Gen_Label_Text_level2")) button->titleLabel2()->setTextColor(*colour);
    button->setTag(tag);
    button->setBackgroundColor(skinColor("Lanlan_View_Background"));
    auto layer = button->layer();
    layer->setCornerRadius(5);
    layer->setBorderWidth(0.5);
    if (auto shadow = skinColor("Home_Shawdow_Color")) {
        layer->setBorderColor(*shadow);
        layer->setShadowColor(*shadow);
    }
    layer->setShadowOpacity(1.0);
    layer->setShadowRadius(3);
    layer->setShadowOffset(platform::Size(1, 6));
    button->addTarget(sharedAs<TavHomePageViewController>(), &TavHomePageViewController::onBottomButtonClickAction,
                      ui::ControlEventTouchUpInside);
    return button;
}

std::shared_ptr<ui::View> TavHomePageViewController::createFeedBackViewCard() {
    if (isEmptyEntry(bottomShortcutMenuDic)) return nullptr;
    const double W = screenWidth();
    auto card = ui::View::create(Rect(0, 0, W, kCardTop + 168));
    card->setBackgroundColor(view()->backgroundColor());
    titleHeader5 = makeHeader(bottomShortcutMenuDic, false, 5, false);
    card->addSubview(titleHeader5);
    bottomBgView = ui::View::create(Rect(0, kCardTop, W, 168));
    bottomBgView->setBackgroundColor(platform::Color::clearColor());
    card->addSubview(bottomBgView);
    const double width = (W - 45) / 2;
    const double height = design_scale::scaled(105);
    const auto items = arrayOf(bottomShortcutMenuDic["itemList"]);
    // A missing item leaves its place empty.
    if (items.size() > 0) {
        bottomButton0 = makeServiceButton(items[0], 0, Rect(15, 25, width, height));
        bottomBgView->addSubview(bottomButton0);
    }
    if (items.size() > 1) {
        bottomButton1 = makeServiceButton(items[1], 1, Rect(W - width - 15, 25, width, height));
        bottomBgView->addSubview(bottomButton1);
    }
    cardHeights_.emplace_back(card, kCardTop + 168);
    return card;
}

std::shared_ptr<ui::View> TavHomePageViewController::getCardViewFromCardType(const std::string& cardType) const {
    if (cardType == kShortcutMenu) return cardViewShortMenu;
    if (cardType == kAdBanner) return cardViewAdBanner;
    if (cardType == kNewsLive) return cardViewLiveNews;
    if (cardType == kNews) return cardViewMajorNews;
    if (cardType == kCourse) return cardViewCourse;
    if (cardType == kBottomShortcutMenu) return cardViewFeedBack;
    return nullptr;
}

void TavHomePageViewController::reloadShorcutMenuViewCard() {
    if (shortcutMenuView_) shortcutMenuView_->reSetShortcutMenuDataArray(getShortcutMenuDataArray(), 1, 4);
}

// --- Stacking
// ---------------------------------------------------------------------------------------------------------

double TavHomePageViewController::cardHeight(const ui::View& card) const {
    for (const auto& [view, height] : cardHeights_)
        if (view.get() == &card) return height;
    return card.frame().size.height;
}

void TavHomePageViewController::createScrollView() {
    const auto screen = ui::Screen::main().bounds().size;
    const bool notch = (screen.width == 375 && screen.height == 812) || (screen.width == 812 && screen.height == 375);
    const double bars = notch ? 88 + 83 : 64 + 49;
    scrollView_ = ui::ScrollView::create(Rect(0, 0, screen.width, screen.height - bars));
    scrollView_->setShowsVerticalScrollIndicator(false);
    scrollView_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    view()->addSubview(scrollView_);
    // Pinned to the page's edges, whatever size the bars leave the page.
    scrollView_->setFrame(view()->bounds());
    scrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
}

// A kind listed twice shows once, at the place of its later entry (the one its card was built from).
void TavHomePageViewController::stackCards() {
    placedCards_.clear();
    const auto& list = homePageList();
    for (size_t i = 0; i < list.size(); ++i) {
        auto card = getCardViewFromCardType(list[i]["cardType"].asString());
        if (!card) continue;
        const std::string type = list[i]["cardType"].asString();
        const bool later = std::any_of(list.begin() + long(i) + 1, list.end(),
                                       [&](const Value& e) { return e["cardType"].asString() == type; });
        if (later) continue;
        scrollView_->addSubview(card);
        placedCards_.push_back(card);
    }
    layoutCards();
}

// The cards touch, top to bottom; the content ends 10 points below the last.
void TavHomePageViewController::layoutCards() {
    if (!scrollView_) return;
    const double W = view()->bounds().size.width;
    double y = 0;
    for (const auto& card : placedCards_) {
        const double height = cardHeight(*card);
        card->setFrame(Rect(0, y, W, height));
        y += height;
    }
    scrollView_->setContentSize(platform::Size(W, placedCards_.empty() ? 0 : y + kContentBottom));
}

// The live-news card follows its list: the content plus the header, never below 345.
void TavHomePageViewController::scrollViewContentSizeDidChange(ui::ScrollView& scrollView) {
    if (!marketLiveNewsVC || scrollView_.get() == &scrollView || !cardViewLiveNews) return;
    const double h = scrollView.contentSize().height;
    const double height = h > kListMinHeight ? std::ceil(h) + 65 : kLiveCardHeight;
    for (auto& [card, cardHeight] : cardHeights_)
        if (card == cardViewLiveNews) cardHeight = height;
    marketLiveNewsVC->view()->setFrame(Rect(0, kCardTop, screenWidth(), height - kCardTop));
    layoutCards();
}

// --- Life cycle
// --------------------------------------------------------------------------------------------------------

void TavHomePageViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    interface_ = NUV_WebInterface::create();
    functionHandleH5_ = UQ_FunctionHandleH5::create();
    functionHandleTrade_ = UQ_FunctionHandleTrade::create();
    buildPage();
}

// The set-up a rebuild repeats.
void TavHomePageViewController::buildPage() {
    builtWidth_ = screenWidth();
    sendMessageCenterRequest();
    if (auto background = skinColor("General_View_BG_Color")) view()->setBackgroundColor(*background);
    createNavBarView();
    createScrollView();
    establishAllCardViews();
    stackCards();
    requestIndexMarketData();
}

void TavHomePageViewController::viewWillAppear(bool animated) {
    TavBaseViewController::viewWillAppear(animated);
    // The cards are laid out for the screen width they were built at: a screen that turned the device while it
    // covered the page leaves them too wide or too narrow.
    if (builtWidth_ != screenWidth()) {
        tearDownPage();
        buildPage();
    }
    refreshViewAndFrame();
    sendIPOListRequestWithStartNum(0);
    reloadShorcutMenuViewCard();
}

// The repeating timers hold their views: stop them before the views go.
void TavHomePageViewController::stopRepeatingViews() {
    if (rollingNoticeView) rollingNoticeView->stopTimer();
    if (adRollingView && adRollingView->pageFlowView) adRollingView->pageFlowView->stopTimer();
    if (courseRollingView && courseRollingView->pageFlowView) courseRollingView->pageFlowView->stopTimer();
}

void TavHomePageViewController::tearDownPage() {
    stopRepeatingViews();
    for (const auto& card : placedCards_) card->removeFromSuperview();
    if (scrollView_) scrollView_->removeFromSuperview();
    if (marketLiveNewsVC) {
        if (marketLiveNewsVC->tableview) marketLiveNewsVC->tableview->removeScrollObserver(this);
        marketLiveNewsVC->willMoveToParentViewController(nullptr);
        marketLiveNewsVC->view()->removeFromSuperview();
        marketLiveNewsVC->removeFromParentViewController();
    }
    if (majorNewsCardVC) {
        majorNewsCardVC->willMoveToParentViewController(nullptr);
        majorNewsCardVC->view()->removeFromSuperview();
        majorNewsCardVC->removeFromParentViewController();
    }
    marketLiveNewsVC = nullptr;
    majorNewsCardVC = nullptr;
    scrollView_ = nullptr;
    navTitleView_ = nullptr;
    titleHeader0 = titleHeader1 = titleHeader2 = titleHeader3 = titleHeader4 = titleHeader5 = nullptr;
    shortcutMenuView_ = nullptr;
    rollingNoticeView = nullptr;
    adRollingView = nullptr;
    courseRollingView = nullptr;
    bottomBgView = nullptr;
    bottomButton0 = bottomButton1 = nullptr;
    cardViewShortMenu = cardViewAdBanner = cardViewLiveNews = cardViewMajorNews = cardViewCourse = cardViewFeedBack =
        nullptr;
    placedCards_.clear();
    cardHeights_.clear();
}

void TavHomePageViewController::createView(const Rect&) {
    if (!isViewLoaded()) return;
    tearDownPage();
    buildPage();
}
