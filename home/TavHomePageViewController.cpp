// The card stack: the table of card kinds, filing the panel, the card builders, stacking, the live-news height and
// the page's life cycle. The bar and its badge are in TavHomePageViewController+Bar.cpp.

#include "home/TavHomePageViewController.h"

#include "home/HomeListSizeObserver.h"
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

// Reads an ordered panel of cards once, files each entry under its kind, then builds, measures and
// stacks one view per kind. The build runs in a fixed order in buildPage: background, bar, scroll
// view, cards, stacking. A changed screen width or a createView call tears the views down and runs
// it again from the filed entries. Card heights come from the table's rules applied to the shared
// measures, so code that changes a measure must remeasure the card and lay the stack out again.
// Timers and the list observer are detached before their views are dropped.
APP_REGISTER_CLASS(TavHomePageViewController);

namespace ui = platform::ui;
using platform::Rect;
using platform::Value;
using platform::ValueArray;
using namespace home_cards;

namespace {

constexpr double kContentBottom = 10;

// Read afresh on every call, so it follows a rotation; buildPage keeps the value it built with for
// viewWillAppear to compare.
double screenWidth() { return ui::Screen::main().bounds().size.width; }

// True also for a value that is no dictionary, so a builder that tests it makes no card from a
// malformed entry.
bool isEmptyEntry(const Value& entry) { return !entry.dictionaryPtr() || entry.dictionaryPtr()->empty(); }

// Returns a copy, and an empty array for a missing or wrongly typed value, so callers can loop
// without a check.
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

// --- The kinds of card ----------------------------------------------------------------------------------------------

std::span<const HomeCardRow> TavHomePageViewController::cardTable() {
    using Page = TavHomePageViewController;
    // remeasure indexes this table by the kind's value, so each row must stand at the position of
    // its kind. The order here decides only the building; the order on screen comes from the
    // panel. Header tags are separate from positions: the last row has tag 3.
    static const std::array<HomeCardRow, kHomeCardKindCount> rows = {{
        {"ShortcutMenu", HomeCardKind::ShortcutMenu, 0, false, false, &Page::createShortcutMenuViewCard,
         &shortcutMenuHeight, std::nullopt},
        {"AdBanner", HomeCardKind::AdBanner, 1, false, false, &Page::createAdBannerViewCard, &adBannerHeight,
         std::nullopt},
        {"NewsLive", HomeCardKind::NewsLive, 2, true, true, &Page::createLiveNewsViewCard, &liveNewsHeight,
         liveNewsTap()},
        {"Course", HomeCardKind::Course, 4, false, true, &Page::createLanLanCourseViewCard, &courseHeight,
         std::nullopt},
        {"BottomShortcutMenu", HomeCardKind::BottomShortcutMenu, 5, false, false, &Page::createFeedBackViewCard,
         &serviceButtonsHeight, std::nullopt},
        {"News", HomeCardKind::News, 3, true, true, &Page::createMajorNewsViewCard, &majorNewsHeight, majorNewsTap()},
    }};
    return rows;
}

const HomeCardRow* TavHomePageViewController::cardRow(const std::string& cardType) {
    for (const auto& row : cardTable())
        if (cardType == row.cardType) return &row;
    return nullptr;
}

ValueArray TavHomePageViewController::indexRows() {
    return {Value::dictionary({{"stockName", "上证指数"}, {"stockCode", "999999"}}),
            Value::dictionary({{"stockName", "深证成指"}, {"stockCode", "399001"}}),
            Value::dictionary({{"stockName", "创业板指"}, {"stockCode", "399006"}})};
}

TavHomePageViewController::~TavHomePageViewController() {
    // By now the observer's weak pointer to the page can no longer be locked, so a late callback
    // would do nothing; removing it keeps a table that outlives the page from carrying a dead
    // observer.
    if (marketLiveNewsVC && marketLiveNewsVC->tableview)
        marketLiveNewsVC->tableview->removeScrollObserver(liveListObserver_.get());
    stopRepeatingViews();
}

// --- Filing the panel ---------------------------------------------------------------------------------------------

const ValueArray& TavHomePageViewController::homePageList() {
    if (homePageList_) return *homePageList_;
    auto panel = NUV_ConfigManager::getInstance()->functionArrForTavConfigWithPanelID(kPanel);
    // A missing panel is kept as an empty list, so it is not asked for again during the life of
    // this page object.
    homePageList_ = panel ? arrayOf(*panel) : ValueArray{};
    for (const auto& entry : *homePageList_) fileEntry(entry);
    return *homePageList_;
}

// A kind listed twice is filed from its later entry; a kind the table does not know ("EmbedWeb") builds nothing.
void TavHomePageViewController::fileEntry(const Value& entry) {
    const HomeCardRow* row = cardRow(entry["cardType"].asString());
    if (!row) return;
    // The adverts are filtered at filing, by the clock of that moment; a rebuild shows the same
    // filtered list.
    cardOf(row->kind).entry = row->kind == HomeCardKind::AdBanner ? validAdverts(entry) : entry;
}

// The entry with the adverts valid now: from the start of the "startTime" day to the end of the "endTime" day,
// both ends excluded. An advert whose dates cannot be read is not shown.
Value TavHomePageViewController::validAdverts(const Value& entry) const {
    // The filter works on a copy, so the panel list keeps the entry with all its adverts.
    Value copy = entry;
    if (!copy.dictionaryPtr()) return copy;
    const platform::Date now = platform::Clock::now();
    ValueArray valid;
    for (const auto& item : arrayOf(entry["itemList"])) {
        auto start = platform::DateFormatter::parse(item["startTime"].asString(), "yyyy-MM-dd");
        auto end = platform::DateFormatter::parse(item["endTime"].asString(), "yyyy-MM-dd");
        if (!start || !end) continue;
        // The added 86400 seconds move the end to the midnight after the "endTime" day. An advert
        // from the 1st to the 3rd shows from just after the midnight that opens the 1st until just
        // before the one that opens the 4th.
        if (now > *start && now < end->addingSeconds(86400)) valid.push_back(item);
    }
    // Set even when nothing is valid: the empty list is what makes createAdBannerViewCard leave
    // the card out.
    copy.set("itemList", Value(valid));
    return copy;
}

// --- The shortcut lists ---------------------------------------------------------------------------------------------

ValueArray TavHomePageViewController::shortcutMenuSelectList() {
    // Called for its effect: the shortcut card's entry is empty until the panel has been filed.
    homePageList();
    const auto stored = platform::UserDefaults::standard().object(kSelectKey);
    // A stored empty array counts as the user's choice and is returned as it is; the configuration
    // is used only when no array is stored.
    if (stored && stored->arrayPtr()) return *stored->arrayPtr();
    return arrayOf(card(HomeCardKind::ShortcutMenu).entry["itemList"]);
}

ValueArray TavHomePageViewController::shortcutMenuUnselectList() {
    homePageList();
    const auto stored = platform::UserDefaults::standard().object(kUnselectKey);
    // A stored list is returned unfiltered; only the configuration's list is reduced by the chosen
    // entries.
    if (stored && stored->arrayPtr()) return *stored->arrayPtr();
    // The configuration lists all its shortcuts there, the chosen ones too: those are left out, so that the editor
    // does not offer an entry it already shows, nor stores it twice.
    const ValueArray chosen = shortcutMenuSelectList();
    ValueArray others;
    // Whole entries are compared, so two that differ in a single field count as different. With A,
    // B and C configured and A and C chosen, B is left.
    for (const auto& entry : arrayOf(card(HomeCardKind::ShortcutMenu).entry["allItemList"]))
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
    // Added to the models and not to the selection list, and always last, so even an empty
    // selection leaves the grid one entry.
    add(customiseEntry());
    return models;
}

// --- The cards ------------------------------------------------------------------------------------------------------

std::shared_ptr<ui::View> TavHomePageViewController::openCard(HomeCard& card, const HomeCardRow& row, double height,
                                                              std::optional<platform::Color> background) {
    // The height may be provisional: the shortcut card opens at 0 and sets its frame once its grid
    // has been measured.
    auto view = ui::View::create(Rect(0, 0, screenWidth(), height));
    view->setBackgroundColor(background);
    card.header =
        TavTitleHeaderView::create(card.entry, row.headerClickable, Rect(0, kHeaderTop, screenWidth(), kHeaderHeight));
    card.header->setTag(row.headerTag);
    // The delegate is set only for rows that ask for it. sharedAs needs the page to be owned by a
    // shared pointer, so no card can be built from the constructor.
    if (row.headerToPage)
        card.header->delegate =
            std::static_pointer_cast<TavTitleHeaderViewDelegate>(sharedAs<TavHomePageViewController>());
    view->addSubview(card.header);
    return view;
}

void TavHomePageViewController::establishAllCardViews() {
    homePageList();
    // The width must be set before the loop, because most builders already apply their height rule
    // to the measures.
    measures_.width = screenWidth();
    for (const auto& row : cardTable()) {
        HomeCard& card = cardOf(row.kind);
        card.view = (this->*row.build)(card, row);
        // Taken after the build, since the shortcut builder fills in the grid height and the
        // notice flag its rule depends on. A kind whose builder returned null is skipped here and
        // in stackCards.
        if (card.view) card.height = row.height(measures_);
    }
}

std::shared_ptr<ui::View> TavHomePageViewController::createShortcutMenuViewCard(HomeCard& card,
                                                                                const HomeCardRow& row) {
    const double W = screenWidth();
    // Unlike the other builders this one does not test for an empty entry: the grid still has the
    // customise entry to show. The card reaches the screen only if the panel lists its kind.
    auto view = openCard(card, row, 0, this->view()->backgroundColor());

    shortcutMenuView_ = TavShortcutMenuView::create(Rect(0, kCardTop, W, 0), getShortcutMenuDataArray(), 1, 4);
    shortcutMenuView_->homeShortcutMenuDelegate =
        std::static_pointer_cast<TavShortcutMenuViewDelegate>(sharedAs<TavHomePageViewController>());
    shortcutMenuView_->setBackgroundColor(this->view()->backgroundColor());
    shortcutMenuView_->setPageControlIndicatorTintColor(skinColor("HomeMenu_Color_PageNomal"),
                                                        skinColor("HomeMenu_Color_PageCurrent"));
    // The grid works out its own height from its entries, so it is created with height 0 and
    // framed again with the result.
    const double gridHeight = shortcutMenuView_->fMenuViewHeight;
    shortcutMenuView_->setFrame(Rect(0, kCardTop, W, gridHeight));
    view->addSubview(shortcutMenuView_);

    rollingNoticeView = TavRollingNoticeView::create(Rect(15, kCardTop + gridHeight, W - 30, kNoticeHeight), Value(),
                                                     indexRows(), TavRollingNoticeView::kTypeIndices);
    rollingNoticeView->layer()->setCornerRadius(5);
    rollingNoticeView->setBackgroundColor(skinColor("Home_Notice_View_Backgroud"));
    rollingNoticeView->interval = TavRollingNoticeView::kDefaultInterval;
    rollingNoticeView->delegate =
        std::static_pointer_cast<TavRollingNoticeViewDelegate>(sharedAs<TavHomePageViewController>());
    // The timer runs from here on; stopRepeatingViews has to stop it before the view is dropped.
    rollingNoticeView->startTimer();
    view->addSubview(rollingNoticeView);

    // Both measures must be stored before the height rule below is applied, or the card would be
    // sized without its grid and notice.
    measures_.gridHeight = gridHeight;
    measures_.noticeShown = true;
    view->setFrame(Rect(0, 0, W, row.height(measures_)));
    return view;
}

std::shared_ptr<ui::View> TavHomePageViewController::createAdBannerViewCard(HomeCard& card, const HomeCardRow& row) {
    // The card is left out both when the panel has no such entry and when the date filter has left
    // no advert.
    if (isEmptyEntry(card.entry) || arrayOf(card.entry["itemList"]).empty()) return nullptr;
    const double W = screenWidth();
    const double carouselHeight = (W - TavAdRollingView::kSideRoom) * TavAdRollingView::kPageRatio;
    auto view = openCard(card, row, row.height(measures_), this->view()->backgroundColor());
    adRollingView = TavAdRollingView::create(Rect(0, kCarouselTop, W, carouselHeight));
    adRollingView->timeInterval = 3.0;
    adRollingView->delegate = std::static_pointer_cast<TavAdRollingViewDelegate>(sharedAs<TavHomePageViewController>());
    adRollingView->setAdItemInfoArr(arrayOf(card.entry["itemList"]));
    view->addSubview(adRollingView);
    return view;
}

std::shared_ptr<ui::View> TavHomePageViewController::createLiveNewsViewCard(HomeCard& card, const HomeCardRow& row) {
    if (isEmptyEntry(card.entry)) return nullptr;
    auto view = openCard(card, row, row.height(measures_), this->view()->backgroundColor());
    marketLiveNewsVC = TavMarketLiveNewsListViewController::create();
    // The list gets the card's height less the room above kCardTop. This is only a starting size:
    // liveListSizeChanged sets it again when the list reports its content.
    embedList(marketLiveNewsVC, *view, row.height(measures_) - kCardTop);
    // The rows' lines end where the header's hairline does, 15 points in from both edges, not at the right edge.
    if (marketLiveNewsVC->tableview) marketLiveNewsVC->tableview->setSeparatorInset({0, 15, 0, 15});
    if (marketLiveNewsVC->tableview) {
        // Created once and used again after a rebuild, as tearDownPage takes it off the old table
        // but keeps it. The page owns the list, so the callback holds the page weakly; a strong
        // pointer would keep both alive for ever.
        if (!liveListObserver_)
            liveListObserver_ = std::make_shared<HomeListSizeObserver>(
                [page = std::weak_ptr<TavHomePageViewController>(sharedAs<TavHomePageViewController>())](
                    ui::ScrollView& list) {
                    if (auto self = page.lock()) self->liveListSizeChanged(list);
                });
        marketLiveNewsVC->tableview->addScrollObserver(liveListObserver_);
    }
    return view;
}

std::shared_ptr<ui::View> TavHomePageViewController::createMajorNewsViewCard(HomeCard& card, const HomeCardRow& row) {
    if (isEmptyEntry(card.entry)) return nullptr;
    auto view = openCard(card, row, row.height(measures_), this->view()->backgroundColor());
    majorNewsCardVC = TavMajorNewsCardViewController::create();
    // This list has a fixed height and no observer, so its card does not grow with its content.
    embedList(majorNewsCardVC, *view, kListMinHeight);
    return view;
}

void TavHomePageViewController::embedList(const std::shared_ptr<ui::ViewController>& list, ui::View& card,
                                          double height) {
    // The containment order matters: the list becomes a child first, then its view is added, and
    // last it is told that the move is complete.
    addChildViewController(list);
    auto listView = list->view();
    listView->setFrame(Rect(0, kCardTop, screenWidth(), height));
    card.addSubview(listView);
    list->didMoveToParentViewController(this);
}

void TavHomePageViewController::removeList(ui::ViewController& list) {
    // The mirror of embedList: the list is told it is leaving before its view goes, and is dropped
    // as a child last.
    list.willMoveToParentViewController(nullptr);
    list.view()->removeFromSuperview();
    list.removeFromParentViewController();
}

std::shared_ptr<ui::View> TavHomePageViewController::createLanLanCourseViewCard(HomeCard& card,
                                                                                const HomeCardRow& row) {
    if (isEmptyEntry(card.entry)) return nullptr;
    const double W = screenWidth();
    // Sized like the advert carousel at the same width, plus kExtraHeight.
    const double carouselHeight =
        (W - TavAdRollingView::kSideRoom) * TavAdRollingView::kPageRatio + TavCourseBannerRolView::kExtraHeight;
    auto view = openCard(card, row, row.height(measures_), platform::Color::clearColor());
    courseRollingView = TavCourseBannerRolView::create(Rect(0, kCarouselTop, W, carouselHeight));
    courseRollingView->timeInterval = 1.0;
    courseRollingView->delegate =
        std::static_pointer_cast<TavCourseBannerRolViewDelegate>(sharedAs<TavHomePageViewController>());
    courseRollingView->setItemInfoArr(arrayOf(card.entry["itemList"]));
    view->addSubview(courseRollingView);
    return view;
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
    // The tag is all onBottomButtonClickAction has to tell the two buttons apart.
    button->setTag(tag);
    button->setBackgroundColor(skinColor("Lanlan_View_Background"));
    auto layer = button->layer();
    layer->setCornerRadius(5);
    layer->setBorderWidth(0.5);
    // A skin without this colour leaves the layer's own border and shadow colours in place; the
    // shadow's shape is set either way.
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

std::shared_ptr<ui::View> TavHomePageViewController::createFeedBackViewCard(HomeCard& card, const HomeCardRow& row) {
    if (isEmptyEntry(card.entry)) return nullptr;
    const double W = screenWidth();
    auto view = openCard(card, row, row.height(measures_), this->view()->backgroundColor());
    bottomBgView = ui::View::create(Rect(0, kCardTop, W, kServiceRoomHeight));
    bottomBgView->setBackgroundColor(platform::Color::clearColor());
    view->addSubview(bottomBgView);
    // The 45 points are three gaps of 15: left edge, middle and right edge. At a width of 375 each
    // button is 165 wide, the first from 15 to 180 and the second from 195 to 360.
    const double width = (W - 45) / 2;
    const double height = design_scale::scaled(105);
    const auto items = arrayOf(card.entry["itemList"]);
    // A missing item leaves its place empty.
    if (items.size() > 0) {
        bottomButton0 = makeServiceButton(items[0], 0, Rect(15, 25, width, height));
        bottomBgView->addSubview(bottomButton0);
    }
    if (items.size() > 1) {
        bottomButton1 = makeServiceButton(items[1], 1, Rect(W - width - 15, 25, width, height));
        bottomBgView->addSubview(bottomButton1);
    }
    return view;
}

void TavHomePageViewController::reloadShorcutMenuViewCard() {
    // Does nothing until the grid exists. viewWillAppear calls it each time, so a selection
    // changed on another screen shows on return.
    if (shortcutMenuView_) shortcutMenuView_->reSetShortcutMenuDataArray(getShortcutMenuDataArray(), 1, 4);
}

// --- Stacking
// ---------------------------------------------------------------------------------------------------------

double TavHomePageViewController::cardHeight(const ui::View& view) const {
    // Cards are matched by identity. A view that belongs to no card keeps the height of its own
    // frame.
    for (const auto& card : cards_)
        if (card.view.get() == &view) return card.height;
    return view.frame().size.height;
}

void TavHomePageViewController::remeasure(HomeCardKind kind) {
    HomeCard& card = cardOf(kind);
    // Only the stored height changes; nothing moves on screen until layoutCards runs.
    card.height = cardTable()[size_t(kind)].height(measures_);
}

double TavHomePageViewController::shortcutCardFullHeight() const {
    // Works on a copy, so asking for the full height does not bring a hidden notice back into the
    // real measures.
    HomeCardMeasures full = measures_;
    full.noticeShown = true;
    return shortcutMenuHeight(full);
}

void TavHomePageViewController::createScrollView() {
    const auto screen = ui::Screen::main().bounds().size;
    const bool notch = (screen.width == 375 && screen.height == 812) || (screen.width == 812 && screen.height == 375);
    // Gives the first frame only. A 375 by 812 screen leaves 812 - 171 = 641 points and a 375 by
    // 667 one 667 - 113 = 554; the page's bounds replace this as soon as the view is added.
    const double bars = notch ? 88 + 83 : 64 + 49;
    scrollView_ = ui::ScrollView::create(Rect(0, 0, screen.width, screen.height - bars));
    scrollView_->setShowsVerticalScrollIndicator(false);
    // Keeps the system from adding insets of its own, so the first card starts at the very top of
    // the scroll view.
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
        const std::string type = list[i]["cardType"].asString();
        const HomeCardRow* row = cardRow(type);
        // Null for a kind the table does not know and for a card whose builder found nothing to
        // show; both are passed over.
        auto card = row ? cards_[size_t(row->kind)].view : nullptr;
        if (!card) continue;
        // For a panel of News, Course, News the first entry is skipped and the stack is Course,
        // News. Placing both would add the same view twice and count its height twice.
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
    // There is no scroll view before the first build or after tearDownPage.
    if (!scrollView_) return;
    const double W = view()->bounds().size.width;
    double y = 0;
    for (const auto& card : placedCards_) {
        const double height = cardHeight(*card);
        card->setFrame(Rect(0, y, W, height));
        y += height;
    }
    // Two cards of 100 and 200 points lie at 0 and 100 and give a content height of 310; with no
    // cards it is 0, without the margin.
    scrollView_->setContentSize(platform::Size(W, placedCards_.empty() ? 0 : y + kContentBottom));
}

// The live-news card follows its list.
void TavHomePageViewController::liveListSizeChanged(ui::ScrollView& scrollView) {
    // Reports from the page's own scroll view are ignored, as are those that come while the list
    // or its card does not exist.
    if (!marketLiveNewsVC || scrollView_.get() == &scrollView || !card(HomeCardKind::NewsLive).view) return;
    // The order matters: the measure feeds the height rule, the new height sizes the list, and
    // only then are the cards below moved.
    measures_.liveListContentHeight = scrollView.contentSize().height;
    remeasure(HomeCardKind::NewsLive);
    marketLiveNewsVC->view()->setFrame(
        Rect(0, kCardTop, screenWidth(), card(HomeCardKind::NewsLive).height - kCardTop));
    layoutCards();
}

// --- Life cycle
// --------------------------------------------------------------------------------------------------------

void TavHomePageViewController::viewDidLoad() {
    TavBaseViewController::viewDidLoad();
    // Made here and not in buildPage, so a rebuild keeps the same objects.
    interface_ = NUV_WebInterface::create();
    functionHandleH5_ = UQ_FunctionHandleH5::create();
    functionHandleTrade_ = UQ_FunctionHandleTrade::create();
    buildPage();
}

// The set-up a rebuild repeats.
void TavHomePageViewController::buildPage() {
    builtWidth_ = screenWidth();
    sendMessageCenterRequest();
    // Must come before the cards are built, because most builders copy the page's background
    // colour into their card.
    if (auto background = skinColor("General_View_BG_Color")) view()->setBackgroundColor(*background);
    createNavBarView();
    // Needed before stackCards, which adds the cards to the scroll view without checking that it
    // exists.
    createScrollView();
    establishAllCardViews();
    stackCards();
    // Asked for last, when the notice that shows the index rows has been built.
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
    // These run on every appearance and after any rebuild, so they work on the views now on
    // screen.
    refreshViewAndFrame();
    sendIPOListRequestWithStartNum(0);
    reloadShorcutMenuViewCard();
}

// The repeating timers hold their views: stop them before the views go.
void TavHomePageViewController::stopRepeatingViews() {
    // Each view may be missing, when the panel lacks its card or the page was never loaded; the
    // destructor calls this in either case.
    if (rollingNoticeView) rollingNoticeView->stopTimer();
    if (adRollingView && adRollingView->pageFlowView) adRollingView->pageFlowView->stopTimer();
    if (courseRollingView && courseRollingView->pageFlowView) courseRollingView->pageFlowView->stopTimer();
}

void TavHomePageViewController::tearDownPage() {
    stopRepeatingViews();
    for (const auto& card : placedCards_) card->removeFromSuperview();
    if (scrollView_) scrollView_->removeFromSuperview();
    if (marketLiveNewsVC) {
        // Must happen while the list is still held: once the pointer is cleared below, the table
        // can no longer be reached from here.
        if (marketLiveNewsVC->tableview) marketLiveNewsVC->tableview->removeScrollObserver(liveListObserver_.get());
        removeList(*marketLiveNewsVC);
    }
    if (majorNewsCardVC) removeList(*majorNewsCardVC);
    // Clearing the pointers lets the null checks elsewhere, such as those in liveListSizeChanged
    // and reloadShorcutMenuViewCard, turn late calls away until the next build.
    marketLiveNewsVC = nullptr;
    majorNewsCardVC = nullptr;
    scrollView_ = nullptr;
    navTitleView_ = nullptr;
    shortcutMenuView_ = nullptr;
    rollingNoticeView = nullptr;
    adRollingView = nullptr;
    courseRollingView = nullptr;
    bottomBgView = nullptr;
    bottomButton0 = bottomButton1 = nullptr;
    // The filed entries stay, since homePageList does not file them a second time and the next
    // build reads them.
    for (auto& card : cards_) {
        card.view = nullptr;
        card.header = nullptr;
        card.height = 0;
    }
    // Without the reset the new live-news card would start from the old list's content height.
    measures_ = HomeCardMeasures{};
    placedCards_.clear();
}

void TavHomePageViewController::createView(const Rect&) {
    // A page whose view is not loaded has nothing to rebuild; viewDidLoad will build it later. The
    // frame passed in is not used, as the build measures the screen itself.
    if (!isViewLoaded()) return;
    tearDownPage();
    buildPage();
}
