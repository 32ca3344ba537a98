/*
 * Builds the paged news tab and keeps three moving parts in step: the pages, the picture carousel
 * above them and the collapsing header. The stored channel list feeds parallel arrays of titles,
 * page classes, request values and picture names, in which one index means one column. A drag of
 * the pages moves the carousel under scrollLock_, while a turn of the carousel selects a page. The
 * header scrolls while canScroll is true, then hands scrolling to the lists by notification and
 * waits for one back. viewDidLoad makes the scroll view before the bar, and the bar and picture
 * names before the carousel.
 */
#include "news/tab/NUV_NewsMainViewController.h"

#include "account/analytics/UQ_BaiduManager.h"
#include "foundation/NUV_LocalizedText.h"
#include "news/data/NUV_TagMenuDataSource.h"
#include "news/data/NUV_WMPageVCDataModel.h"
#include "news/data/UQ_NewsEditorModel.h"
#include "news/lists/NUV_NewsListBaseViewController.h"
#include "news/lists/NUV_NewsListCommonViewController.h"
#include "news/tab/NUV_NewsEditViewController.h"
#include "news/tab/NewsPageController.h"
#include "news/tab/UQ_NewsMainScrollView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/PageMenuView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StatusBar.h"
#include "skin/UIButton+UQ_Skin.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "widgets/DesignScale.h"
#include "widgets/UIFont+NUV_FontHandle.h"

#include <cmath>

namespace ui = platform::ui;
using platform::Rect;

APP_REGISTER_CLASS(NUV_NewsMainViewController);

namespace {

constexpr const char* kReqFunTypeKey = "reqFunType";
constexpr const char* kImportantFunType = "N1";
constexpr const char* kSelfChoiceFunType = "S4";
constexpr const char* kNoTypeName = "无";
constexpr double kNavigationBarHeight = 44;
// The column the tab opens on, whatever the channel order.
constexpr int64_t kFirstColumn = 2;
// The content view's top while the header moves, and once it is up.
constexpr double kContentTopMoving = 105, kContentTopMovingNotch = 129, kContentTopCollapsed = 86;
constexpr int64_t kFilmImageTag = 1;

std::shared_ptr<UQ_SkinCollector> color(const char* key) { return UQ_SkinCollector::colorCollector(key); }

// Read afresh on every question: the editor rewrites the stored list.
std::vector<std::shared_ptr<UQ_NewsEditorModel>> channels() {
    return NUV_TagMenuDataSource::dataSource()->selectedList();
}

} // namespace

// Undoes the addObserver of viewDidLoad. The raw pointer is passed because shared_from_this() no
// longer works once destruction has begun.
NUV_NewsMainViewController::~NUV_NewsMainViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

double NUV_NewsMainViewController::tabBarHeight() { return 49 + design_scale::bottomInset(); }
double NUV_NewsMainViewController::statusBarHeight() { return design_scale::topInset(); }

// Columns --------------------------------------------------------------------------------------------------------

std::vector<std::string> NUV_NewsMainViewController::viewControllerClassArrayFromModelArray(
    const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& list) {
    // Adds exactly one class name for each channel, so position i here matches position i in the
    // titles and values. An absent or unknown funType falls through to the common list and never
    // drops a column, which would shift all those after it.
    std::vector<std::string> classes;
    for (const auto& channel : list) {
        const std::string funType = channel->funType.value_or("");
        if (funType == kImportantFunType)
            classes.emplace_back("NUV_NewsListImportantViewController");
        else if (funType == kSelfChoiceFunType)
            classes.emplace_back("NUV_NewsListSelfChoiceViewController");
        else if (funType == "N12" || funType == "N5")
            classes.emplace_back("UQ_NewsBKTTListViewController");
        else if (funType == "N3")
            classes.emplace_back("NUV_NewsListRollViewController");
        else
            classes.emplace_back("NUV_NewsListCommonViewController");
    }
    return classes;
}

std::vector<std::string>
NUV_NewsMainViewController::titleArrayFromModelArray(const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& list) {
    std::vector<std::string> titles;
    // The list names its channels in simplified script; the menu shows them in the app's language.
    for (const auto& channel : list) titles.push_back(NUV_LocalizedText(channel->titleName.value_or("")));
    return titles;
}

std::vector<std::string>
NUV_NewsMainViewController::imageNamesFromModelArray(const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& list) {
    std::vector<std::string> names;
    for (const auto& channel : list) names.push_back(channel->imageName.value_or(""));
    return names;
}

// Reads the stored list itself instead of taking one, so its pairs match titles and classes only
// when those were also made from the stored list. The key is the same for each page; the value is
// that channel's funType, or an empty string if it has none.
std::shared_ptr<NUV_WMPageVCDataModel> NUV_NewsMainViewController::pageViewControllerKeyValues() {
    auto model = NUV_WMPageVCDataModel::create();
    for (const auto& channel : channels()) {
        model->keysArray.emplace_back(kReqFunTypeKey);
        model->valuesArray.push_back(channel->funType.value_or(""));
    }
    return model;
}

std::shared_ptr<NUV_WMPageVCDataModel> NUV_NewsMainViewController::pageViewControllerInitData() {
    auto model = pageViewControllerKeyValues();
    const auto list = channels();
    model->titlesArray = titleArrayFromModelArray(list);
    model->controllersArray = viewControllerClassArrayFromModelArray(list);
    return model;
}

// Built on first use, then the same object is handed out each time. The arrays are filled from the
// stored list here; later changes to the list come in through pageViewControllerReloadData.
const std::shared_ptr<NewsPageController>& NUV_NewsMainViewController::pageViewController() {
    if (pageViewController_) return pageViewController_;
    auto data = pageViewControllerInitData();
    auto pages = NewsPageController::create();
    pages->viewControllerClasses = data->controllersArray;
    pages->titles = data->titlesArray;
    pages->keys = data->keysArray;
    pages->values = data->valuesArray;
    // Carries a channel's funType from the values array into its page. Pages that do not derive
    // from the list base are left alone, as is any key other than reqFunType.
    pages->pageSetUp = [](ui::ViewController& page, const std::string& key, const std::string& value) {
        if (key != kReqFunTypeKey) return;
        if (auto* list = dynamic_cast<NUV_NewsListBaseViewController*>(&page)) list->reqFunType = value;
    };
    pages->menuViewStyle = ui::PageMenuViewStyle::Default;
    pages->menuBackgroundCollector = color("NavigationBar_Color_HQBackground");
    pages->menuHeight = kMenuHeight;
    pages->menuItemWidth = kMenuItemWidth;
    pages->titleNormalCollector = color("News_SegmentFontColor_Nor");
    pages->titleSelectedCollector = color("News_SegmentFontColor_Sel");
    pages->titleSizeNormal = pages->titleSizeSelected = 16;
    pages->bounces = false;
    pages->setDelegate(std::dynamic_pointer_cast<ui::PageControllerDelegate>(shared_from_this()));
    // Kept before view() is touched, because loading the view can call back into this class. A
    // nested call to this getter then finds these pages and does not build a second set.
    pageViewController_ = pages;
    UQ_Skin::setUq_backgroundColorCollector(*pages->view(), color("FSKLine_Detail_FQ_Back_Color_Nor"));
    UQ_Skin::setUq_backgroundColorCollector(*pages->scrollView(), color("FSKLine_Detail_FQ_Back_Color_Nor"));
    pages->view()->setFrame(Rect(0, 0, view()->bounds().size.width, design_scale::screenHeight() - tabBarHeight()));
    return pageViewController_;
}

void NUV_NewsMainViewController::pageViewControllerReloadData(
    const std::vector<std::shared_ptr<UQ_NewsEditorModel>>& list) {
    // The list passed in must be the one in store, as the keys and values below are read from
    // there. All four arrays are replaced before reloadData, so that the rebuilt pages never pair
    // a new title with an old value.
    auto& pages = pageViewController();
    pages->titles = titleArrayFromModelArray(list);
    pages->viewControllerClasses = viewControllerClassArrayFromModelArray(list);
    auto keyValues = pageViewControllerKeyValues();
    pages->keys = keyValues->keysArray;
    pages->values = keyValues->valuesArray;
    pages->reloadData();
}

// Column choice --------------------------------------------------------------------------------------------------

void NUV_NewsMainViewController::setSelectedAtImportNews() {
    NUV_SettingManager::shareInstance()->isNewsSourceGet = false;
    // Selects the page directly and not through setPageViewControllerIndex, so this call itself
    // logs no click. The page goes first: once the carousel arrives at the same index,
    // carouselDidScroll finds nothing left to select.
    pageViewController()->setSelectIndex(kFirstColumn);
    filmCarousel()->scrollToItemAtIndex(kFirstColumn, true);
}

void NUV_NewsMainViewController::setPageViewControllerAtSelected() {
    NUV_SettingManager::shareInstance()->isNewsSourceGet = false;
    // Stays 0 when no channel has the S4 type, so the first column is chosen. The loop does not
    // stop at a match: for the types N1, S4, N3 the index is 1, and if S4 came twice the later one
    // would win.
    int64_t index = 0;
    const auto list = channels();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->funType.value_or("") == kSelfChoiceFunType) index = int64_t(i);
    pageViewController()->setSelectIndex(index);
    filmCarousel()->scrollToItemAtIndex(index, true);
}

// The selection reached by turning the carousel, and the one that is counted. A column outside the
// five counted names is still selected but logs no event.
void NUV_NewsMainViewController::setPageViewControllerIndex(int64_t index) {
    pageViewController()->setSelectIndex(index);
    const std::string name = typeNameWithCurrentIndex(index);
    if (name != kNoTypeName)
        UQ_BaiduManager::setBaiduEventWithLogStringWithEventWithDictionary("news001", "默认五个栏目分别点击量",
                                                                           {{"1", platform::Value(name)}});
}

// Works back from the shown title: each counted name is put through the same localization that
// titleArrayFromModelArray used, and the two results are compared. An index of -1, or one equal to
// the number of titles, gives the same "无" as an uncounted channel.
std::string NUV_NewsMainViewController::typeNameWithCurrentIndex(int64_t index) {
    const auto& titles = pageViewController()->titles;
    if (index < 0 || index >= int64_t(titles.size())) return kNoTypeName;
    const std::string& title = titles[size_t(index)];
    // The event names the channel as the list does, whatever language the menu shows.
    for (const char* counted : {"公司新闻", "股市直播", "要闻", "自选", "上市利好"})
        if (title == NUV_LocalizedText(counted)) return counted;
    return kNoTypeName;
}

void NUV_NewsMainViewController::onPageControllerMoreButtonClick() {
    UQ_BaiduManager::setBaiduEventWithLogString("news002", "编辑按钮");
    auto editor = NUV_NewsEditViewController::create();
    // Held weakly, so the editor's completion does not keep the tab alive and does nothing if the
    // tab has gone by then.
    std::weak_ptr<NUV_NewsMainViewController> weak = sharedAs<NUV_NewsMainViewController>();
    editor->setCompletionBlcok([weak](bool saved) {
        auto self = weak.lock();
        if (!self || !saved) return;
        // Must be emptied first, because setFilmImageSourceArr returns at once when names are
        // present and the carousel would keep the old pictures. The names are refilled before the
        // carousel reloads, as its item count is read from them.
        self->filmImageNameArr.clear();
        self->pageViewControllerReloadData(channels());
        self->setFilmImageSourceArr();
        self->filmCarousel()->reloadData();
    });
    // Set before the push, since the push is what reads it.
    editor->setHidesBottomBarWhenPushed(true);
    if (auto navigation = navigationController()) navigation->pushViewController(editor, true);
}

// Views ----------------------------------------------------------------------------------------------------------

void NUV_NewsMainViewController::setNavigationBarView() {
    const double width = design_scale::screenWidth();
    navigationBarView = ui::View::create(Rect(0, 0, width, kNavigationBarHeight));
    UQ_Skin::setUq_backgroundColorCollector(*navigationBarView, color("NavigationBar_Color_HQBackground"));

    auto title = ui::Button::buttonWithType(ui::ButtonType::Custom);
    title->setFrame(Rect(10, 0, design_scale::scaled(48), design_scale::scaled(34)));
    title->setTitle(NUV_LocalizedText("News_TitleName"), ui::ControlStateNormal);
    UQ_Skin::uq_setTitleColorCollector(*title, color("News_FontColor_ListCellTitle"), ui::ControlStateNormal);
    title->titleLabel()->setFont(NUV_FontHandle::nuv_fontWithName("PingFangSC-Medium", design_scale::scaled(24)));
    navigationBarView->addSubview(title);

    moreButton_ = ui::Button::buttonWithType(ui::ButtonType::Custom);
    // Leaves 10 points at the right edge: on a 375-point screen the button runs from 345 to 365.
    moreButton_->setFrame(Rect(width - 30, 10, 20, 20));
    UQ_Skin::uq_setImageCollector(
        *moreButton_,
        UQ_SkinCollector::skinCollectorWithCollectorKey("news_navigationBar_more", UQ_SkinResolverTypeImage),
        ui::ControlStateNormal);
    moreButton_->addTarget(sharedAs<NUV_NewsMainViewController>(),
                           &NUV_NewsMainViewController::onPageControllerMoreButtonClick, ui::ControlEventTouchUpInside);
    navigationBarView->addSubview(moreButton_);

    auto line = ui::View::create(Rect(0, kNavigationBarHeight - 1, width, 1));
    UQ_Skin::setUq_backgroundColorCollector(*line, color("News_List_SeparatorLine_Color"));
    navigationBarView->addSubview(line);
    mainScrollView_->addSubview(navigationBarView);
}

// Fills the names only when there are none, so a caller that wants fresh ones clears the array
// first. A channel without a picture name still adds an entry, ".png", which keeps the carousel's
// indices equal to the columns'.
void NUV_NewsMainViewController::setFilmImageSourceArr() {
    if (!filmImageNameArr.empty()) return;
    for (const auto& name : imageNamesFromModelArray(channels())) filmImageNameArr.push_back(name + ".png");
}

const std::shared_ptr<ui::Carousel>& NUV_NewsMainViewController::filmCarousel() {
    if (filmCarousel_) return filmCarousel_;
    // With the bar at 0 to 44 the carousel starts at 45, one point below it. The other branch
    // gives the same 45 when no bar has been made yet.
    const double top = navigationBarView ? navigationBarView->frame().maxY() + 1 : kNavigationBarHeight + 1;
    filmCarousel_ = ui::Carousel::create(Rect(0, top, view()->bounds().size.width, kCarouselHeight));
    filmCarousel_->setDelegate(std::dynamic_pointer_cast<ui::CarouselDelegate>(shared_from_this()));
    UQ_Skin::setUq_backgroundColorCollector(*filmCarousel_, color("NavigationBar_Color_Background"));
    filmCarousel_->setBounces(false);
    filmCarousel_->setPagingEnabled(true);
    // From here the carousel can ask for its items, so the picture names should be in place before
    // the first call of this getter.
    filmCarousel_->setDataSource(std::dynamic_pointer_cast<ui::CarouselDataSource>(shared_from_this()));
    return filmCarousel_;
}

void NUV_NewsMainViewController::viewDidLoad() {
    NUV_NewsBaseViewController::viewDidLoad();
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, false);
    const Rect bounds = view()->bounds();
    const double screenHeight = design_scale::screenHeight();
    // The tab's view reaches under the status bar once the navigation bar is hidden; the header starts below it, as
    // every other screen's content does, and the strip above keeps the tab's background.
    const double statusBar = ui::StatusBar::shared().height();
    mainScrollView_ =
        UQ_NewsMainScrollView::create(Rect(0, statusBar, bounds.size.width, bounds.size.height - statusBar));
    mainScrollView_->setShowsVerticalScrollIndicator(false);
    mainScrollView_->setShowsHorizontalScrollIndicator(false);
    mainScrollView_->setBounces(false);
    mainScrollView_->setBackgroundColor(platform::Color::clearColor());
    mainScrollView_->setDelegate(std::dynamic_pointer_cast<ui::ScrollViewDelegate>(shared_from_this()));
    // The height leaves room for the header to travel its full 65 points. With a screen and view
    // of 812 and a status bar of 44, the content is 877 against a frame of 768, so the offset
    // could reach 109; scrollViewDidScroll holds it at 65. A width of 0 rules out sideways
    // scrolling.
    mainScrollView_->setContentSize({0, screenHeight + kHeaderHeight});
    // scrollViewDidScroll takes offset 0 as the header at rest. An automatic inset would move that
    // resting point and upset the fade and the carousel's position.
    mainScrollView_->setContentInsetAdjustmentBehavior(ui::ScrollViewContentInsetAdjustmentBehavior::Never);
    mainScrollView_->setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    view()->addSubview(mainScrollView_);
    setNavigationBarView();
    UQ_Skin::setUq_backgroundColorCollector(*view(), color("NavigationBar_Color_Background"));
    // Comes before the first filmCarousel() call, whose data source answers from these names.
    setFilmImageSourceArr();
    mainScrollView_->addSubview(filmCarousel());

    // The carousel ends at 45 + 100 = 145, so a top inset of 44 gives 145 - 59 + 44 = 130. This
    // holds only until the first header scroll, which sets one of the fixed tops instead.
    const double contentTop = filmCarousel()->frame().maxY() - kMenuHeight + statusBarHeight();
    contentView = ui::View::create(Rect(0, contentTop, bounds.size.width, screenHeight - tabBarHeight()));
    mainScrollView_->addSubview(contentView);
    auto& pages = pageViewController();
    // Containment order matters: the child is added before its view goes in, and told that it has
    // moved only afterwards.
    addChildViewController(pages);
    contentView->addSubview(pages->view());
    pages->view()->setFrame(Rect(0, 0, bounds.size.width, screenHeight - tabBarHeight()));
    pages->didMoveToParentViewController(this);
    // The content starts above the carousel's lower edge, at 130 against 145 in the example above,
    // and was added later. Without this the pages would cover the foot of the pictures.
    mainScrollView_->bringSubviewToFront(filmCarousel().get());

    setSelectedAtImportNews();
    canScroll = true;
    // A strong capture would let the notification centre keep the tab alive, and the destructor
    // that removes the observer would not run.
    std::weak_ptr<NUV_NewsMainViewController> weak = sharedAs<NUV_NewsMainViewController>();
    platform::NotificationCenter::defaultCenter().addObserver(shared_from_this(), kHomeLeaveTopNotification,
                                                              [weak](const platform::Notification& n) {
                                                                  if (auto self = weak.lock()) self->acceptMsg(n);
                                                              });
    // Last, because it colours the pages' menu and does nothing while there are no pages.
    createView(bounds);
}

void NUV_NewsMainViewController::createView(const Rect& frame) {
    NUV_NewsBaseViewController::createView(frame);
    // Tests the member and not the getter, so that a call for colours alone does not build the
    // pages.
    if (!pageViewController_) return;
    if (auto menu = pageViewController_->menuView()) {
        UQ_Skin::setUq_backgroundColorCollector(*menu, color("NavigationBar_Color_HQBackground"));
        // A colour worked out now, not a collector like the background above, so it has to be
        // assigned again by another call here after the skin changes.
        menu->progressColor = UQ_SkinCollector::currentColor("News_List_SeparatorLine_Color");
        menu->updateTitleColors();
    }
    pageViewController_->progressColor = UQ_SkinCollector::currentColor("News_List_SeparatorLine_Color");
}

void NUV_NewsMainViewController::viewWillAppear(bool animated) {
    NUV_NewsBaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
    // Coming back (from an article, another tab) keeps the columns as they were, each with its rows and place; the
    // editor and a switch rebuild them themselves. Only a tab whose column is not built yet builds it.
    auto& pages = pageViewController();
    if (!pages->currentViewController()) pages->reloadData();
}

void NUV_NewsMainViewController::viewWillDisappear(bool animated) {
    NUV_NewsBaseViewController::viewWillDisappear(animated);
    // Gives the bar back to the screen that comes next, such as the pushed editor, since the
    // hidden state belongs to the shared navigation controller.
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}

void NUV_NewsMainViewController::viewDidAppear(bool animated) {
    NUV_NewsBaseViewController::viewDidAppear(animated);
    auto settings = NUV_SettingManager::shareInstance();
    // A request left in the settings to open the S4 column. It is cleared once served, so that
    // later appearances keep the column the user was on.
    if (settings->isSelectedSelf) {
        setPageViewControllerAtSelected();
        settings->isSelectedSelf = false;
    }
}

// The way back from a collapsed header: a dictionary whose canScroll is the string "1" frees the
// header again. Anything else, a missing key or a number included, changes nothing; this method
// never sets canScroll to false, which is left to scrollViewDidScroll.
void NUV_NewsMainViewController::acceptMsg(const platform::Notification& notification) {
    if (notification.name != kHomeLeaveTopNotification) return;
    const auto* info = notification.userInfo.dictionaryPtr();
    if (!info) return;
    auto it = info->find("canScroll");
    if (it != info->end() && it->second.stringPtr() && *it->second.stringPtr() == "1") canScroll = true;
}

// Paging controller ----------------------------------------------------------------------------------------------

void NUV_NewsMainViewController::pageControllerWillEnterViewController(ui::PageController&, ui::ViewController& page,
                                                                       const platform::Value&) {
    // The cast also matches classes derived from the common list, so they hide their source too.
    if (auto* common = dynamic_cast<NUV_NewsListCommonViewController*>(&page)) common->isHideSource = true;
}

void NUV_NewsMainViewController::pageControllerDidEnterViewController(ui::PageController&, ui::ViewController&,
                                                                      const platform::Value& info) {
    // Once the pages have settled, the carousel is put exactly on their column, whatever fraction
    // the drag left it at.
    filmCarousel()->setCurrentItemIndex(info["index"].asInteger());
}

void NUV_NewsMainViewController::pageControllerSlideMenuAtProgress(ui::PageController&, double progress) {
    if (scrollLock_) return;
    // setScrollOffset can call carouselDidScroll before it returns. The lock makes that call
    // return early; otherwise the carousel would move the pages while the finger is still dragging
    // them. Progress counts in columns, so 1.5 is halfway between the second and the third.
    scrollLock_ = true;
    filmCarousel()->setScrollOffset(progress);
    scrollLock_ = false;
}

// The header -----------------------------------------------------------------------------------------------------

void NUV_NewsMainViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
    // The pages and lists scroll as well; only the outer view drives the header.
    if (&scrollView != mainScrollView_.get()) return;
    const double y = scrollView.contentOffset().y;
    const double width = view()->bounds().size.width;
    const double pagesHeight = design_scale::screenHeight() - tabBarHeight();
    if (canScroll) {
        // Fades in proportion to the distance: at 32.5 of 65 points the alpha is 0.5, and at 65 it
        // is 0.
        filmCarousel()->setAlpha(1 - y / kHeaderHeight);
        // The carousel rises with the header from where it stands under the bar.
        filmCarousel()->setFrame(Rect(0, navigationBarView->frame().maxY() + 1 - y, width, kCarouselHeight));
        const double top = ui::Screen::main().hasNotch() ? kContentTopMovingNotch : kContentTopMoving;
        // The test spares a new layout of the pages on each scroll event, as the top changes only
        // on leaving or entering the collapsed state.
        if (contentView->frame().origin.y != top) contentView->setFrame(Rect(0, top, width, pagesHeight));
    }
    if (y >= kHeaderHeight) {
        // Put back to the header's height; that change comes round here again and finishes the collapse.
        if (y > kHeaderHeight) {
            scrollView.setContentOffset({0, kHeaderHeight});
            return;
        }
        // Tells the listeners that the header is up. It is sent on each event that lands on 65,
        // also when the header has already collapsed, so a listener must cope with repeats.
        platform::NotificationCenter::defaultCenter().post(kHomeGoTopNotification, nullptr,
                                                           platform::Value::dictionary({{"canScroll", "1"}}));
        // Seen on screen this is 86 - 65 = 21 points below the top of the scroll view.
        if (contentView->frame().origin.y != kContentTopCollapsed)
            contentView->setFrame(Rect(0, kContentTopCollapsed, width, pagesHeight));
        canScroll = false;
    } else if (!canScroll) {
        // While the lists have the scrolling, a pull to, say, 40 is put back to 65. The header
        // stays up until acceptMsg sets canScroll.
        scrollView.setContentOffset({0, kHeaderHeight});
    }
}

// Carousel -------------------------------------------------------------------------------------------------------

int64_t NUV_NewsMainViewController::numberOfItemsInCarousel(ui::Carousel&) { return int64_t(filmImageNameArr.size()); }

// Expects an index below numberOfItemsInCarousel, as the name is looked up without a test; the
// carousel must therefore be reloaded whenever the names change. The picture is set on new and
// reused items alike, so a reused one does not show its former channel.
std::shared_ptr<ui::View> NUV_NewsMainViewController::viewForItemAtIndex(ui::Carousel&, int64_t index,
                                                                         const std::shared_ptr<ui::View>& reusingView) {
    const Rect frame(0, 0, design_scale::scaled(66), design_scale::scaled(49));
    auto item = reusingView;
    std::shared_ptr<ui::ImageView> picture =
        item ? std::dynamic_pointer_cast<ui::ImageView>(item->viewWithTag(kFilmImageTag)) : nullptr;
    // A reused view that lacks the tagged picture is replaced by a new one, so picture is never
    // null below.
    if (!item || !picture) {
        item = ui::View::create(frame);
        item->setBackgroundColor(platform::Color::clearColor());
        picture = ui::ImageView::create(frame);
        picture->setTag(kFilmImageTag);
        picture->layer()->setCornerRadius(10);
        // Without clipping, the rounded corners would not cut the image itself.
        picture->setClipsToBounds(true);
        item->addSubview(picture);
    }
    picture->setImage(platform::Image::named(filmImageNameArr[size_t(index)]));
    return item;
}

std::optional<platform::Transform3D>
NUV_NewsMainViewController::carouselItemTransformForOffset(ui::Carousel& carousel, double offset,
                                                           const platform::Transform3D& base) {
    // Worked out in single precision, as the pictures were designed.
    const float x = float(offset);
    // The item in the middle is drawn at 1.5 times its size, one half a step away at 1.25, and
    // those a whole step or more away at 1. Both cases give 1 at a distance of 1, so the size does
    // not jump there.
    const float scale = x >= -1 && x <= 1 ? 1 + 0.5f * (1 - std::fabs(x)) : 1;
    // Offset is the distance from the middle in items. For an item width of 66, the next neighbour
    // is moved by 66 * 1 * 1.4 = 92.4 points, which leaves room for the enlarged one.
    return base.scaled(scale, scale, 1).translated(carousel.itemWidth() * offset * 1.4, 1, 0);
}

void NUV_NewsMainViewController::carouselDidScroll(ui::Carousel& carousel) {
    // A move that follows the pages' drag leaves the pages alone: they select their column when they stop.
    if (scrollLock_) return;
    auto& pages = pageViewController();
    const int64_t current = carousel.currentItemIndex();
    // Acts only when another picture has become the current one; small moves around the selected
    // picture, and the carousel catching up with a page already chosen, end here.
    if (current == pages->selectIndex()) return;
    // The carousel's offset counts in items and the pages' in points: 1.6 on a width of 375 gives
    // 600. The pages are brought level without animation before the new column is selected.
    pages->scrollView()->setContentOffset({carousel.scrollOffset() * view()->bounds().size.width, 0}, false);
    setPageViewControllerIndex(current);
}
