/*
 * Lists the collected news page by page from the local collection and opens or clears them. The
 * collection holds two kinds of entries, told apart by `funType`: GAO entries are converted to the
 * common row model, the others map to it directly. `collectedEntries` keeps the raw entries and
 * decides row count, cells and taps, while `newsListModelArray` holds a model for each of them. A
 * row of the common kind is shown at once and gets its excerpt later, when its article's detail
 * arrives.
 */
#include "news/lists/TavCollectionNewsListViewController.h"

#include "news/GAONewsDetailScreen.h"
#include "news/NewsDetailScreen.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsCollectionDataTool.h"
#include "news/data/NUV_NewsDetailDataTool.h"
#include "news/data/NUV_NewsDetailModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsDetailRequestResult.h"
#include "news/data/TavGAONewsDetailRequestParam.h"
#include "news/data/TavGAONewsListItemModel.h"
#include "news/lists/NewsColumnPages.h"
#include "news/lists/TavCollectionNewsCell.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/JsonMapper.h"
#include "platform/core/Text.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "widgets/NUV_AlertView.h"

#include <algorithm>

APP_REGISTER_CLASS(TavCollectionNewsListViewController);

namespace ui = platform::ui;

namespace {

// The bytes of a multi-byte UTF-8 character are all 0x80 or above and match none of these, so a
// test byte by byte cannot split a character.
bool isSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

} // namespace

// Set in the constructor, so that it already holds when the base's `viewDidLoad` runs.
TavCollectionNewsListViewController::TavCollectionNewsListViewController() { notShowNetworkSettingBar = true; }

void TavCollectionNewsListViewController::viewDidLoad() {
    NUV_NewsListBaseViewController::viewDidLoad();
    // No shadow image of our own: the bar shows the toolkit's hairline.
    if (auto navigation = navigationController()) navigation->navigationBar()->setShadowImage(nullptr);
    setTitle(std::string("我的收藏"));
    createRightBarButton();
    auto& table = *listTableView();
    table.registerClass<TavCollectionNewsCell>(kCellID);
    view()->setBackgroundColor(platform::Color::whiteColor());
    ui::RefreshHeader::attach(table, nullptr);
    // The table fills the view now, and the mask lets it follow later changes of the view's size.
    table.setFrame(view()->bounds());
    table.setAutoresizingMask(ui::AutoresizingFlexibleWidth | ui::AutoresizingFlexibleHeight);
    // The footer is looked up on the table and may be missing; only its idle text is blanked.
    if (auto footer = ui::RefreshFooter::of(table)) footer->setTitle("", ui::RefreshState::Idle);
}

void TavCollectionNewsListViewController::createRightBarButton() {
    auto button = ui::Button::buttonWithType(ui::ButtonType::Custom);
    button->setFrame(platform::Rect(0, 0, 44, 44));
    button->setImage(platform::Image::named("cleanup_icon"), ui::ControlStateNormal);
    button->addTarget(sharedAs<TavCollectionNewsListViewController>(),
                      &TavCollectionNewsListViewController::navCleanupRightButtonClick, ui::ControlEventTouchUpInside);
    navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(button));
}

void TavCollectionNewsListViewController::viewWillAppear(bool animated) {
    NUV_NewsListBaseViewController::viewWillAppear(animated);
    if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
    // Page 0 is read again on each appearance, so a change made to the collection on a detail page
    // shows on return. The list then starts over from its first page.
    loadNewsListDataWithPageNumber(0);
}

void TavCollectionNewsListViewController::navCleanupRightButtonClick() {
    // This only asks. The clearing happens in `alertViewOK`, which knows this alert by its tag.
    showAlertView(std::string("提示"), std::string("确定清空我的收藏"), nullptr,
                  int64_t(platform::TextAlignment::Center), std::string("取消"), std::string("确定"), kCleanupAlertTag);
}

void TavCollectionNewsListViewController::alertViewOK(const std::vector<std::string>& texts, NUV_AlertView& alertView) {
    // Alerts with another tag belong to the base class.
    if (alertView.tag() != kCleanupAlertTag) {
        NUV_NewsListBaseViewController::alertViewOK(texts, alertView);
        return;
    }
    // The store is emptied along with both arrays. The row count comes from `collectedEntries`, so
    // it has to be empty before the reload.
    NUV_NewsCollectionDataTool::truncateCollectedNews();
    collectedEntries.clear();
    newsListModelArray.clear();
    reloadTableView();
}

// ---- pages ----

void TavCollectionNewsListViewController::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    // The collection is read directly, without a callback, so the load also ends within this call.
    // A negative page is read as page 0, and `takeEntries` treats it as a first page too.
    const auto entries =
        NUV_NewsCollectionDataTool::getCollectedNewsListWithPage(std::max<int64_t>(page, 0), kPageNewsCount);
    takeEntries(page, entries);
    if (!entries.empty()) {
        reloadTableView();
        // Ends the animation as for a list that goes on; a page even one entry short of
        // `kPageNewsCount` then closes it.
        endRefreshAnimation();
        // A full page may have another after it.
        if (int64_t(entries.size()) < kPageNewsCount) endRefreshAnimationWithNoMoreData();
    } else {
        endRefreshAnimationWithNoMoreData();
    }
}

// Keeps both arrays in step: a first page replaces them, a later one appends, and each entry adds
// exactly one model, so an index means the same item in both.
void TavCollectionNewsListViewController::takeEntries(int64_t page, const platform::ValueArray& entries) {
    if (page < 1) {
        collectedEntries = entries;
        newsListModelArray.clear();
    } else {
        collectedEntries.insert(collectedEntries.end(), entries.begin(), entries.end());
    }
    for (const auto& entry : entries) {
        // An entry that fails the common mapping is also tried as a GAO item. If that fails too,
        // an empty model takes its place, as skipping the entry would shift the later rows.
        auto model = isGAOEntry(entry) ? nullptr : platform::json::toModel<NUV_BaseNewsListModel>(entry);
        if (!model) {
            auto item = platform::json::toModel<TavGAONewsListItemModel>(entry);
            model = item ? convertGAOListModeToNUVListModelFrom(*item) : NUV_BaseNewsListModel::create();
        }
        newsListModelArray.push_back(model);
    }
}

bool TavCollectionNewsListViewController::isGAOEntry(const platform::Value& entry) {
    // An entry without a string under `funType` counts as a common one.
    const auto* funType = entry["funType"].stringPtr();
    return funType && *funType == TavGAONewsListItemModel::kFunType;
}

// ---- rows ----

std::string
TavCollectionNewsListViewController::filterHTMLFlagFromNewsDetailDataStr(const std::optional<std::string>& text) {
    std::string plain;
    // Without a text, `source` refers to the still empty `plain`. That holds because `source` is
    // read only in the first loop, before `plain` receives anything.
    const std::string& source = text ? *text : plain;
    // Tags out: every "<" up to the next ">" (a "<" with no ">" after it stays).
    std::string untagged;
    untagged.reserve(source.size());
    for (size_t i = 0; i < source.size();) {
        if (source[i] == '<') {
            // In "a<b>c" the "<" is at 1 and the ">" at 3, so the scan goes on at 4 and gives
            // "ac". A bare "<>" has nothing inside and stays in the text.
            const size_t close = source.find('>', i + 1);
            if (close != std::string::npos && close > i + 1) {
                i = close + 1;
                continue;
            }
        }
        untagged.push_back(source[i++]);
    }
    // Words stay apart: each run of white space becomes one space.
    plain.reserve(untagged.size());
    for (size_t i = 0; i < untagged.size(); ++i) {
        if (isSpace(static_cast<unsigned char>(untagged[i]))) {
            // White space at the start adds nothing, as `plain` is still empty, and at the end at
            // most one space is left for the trimming: " a \n b " becomes "a b " and then "a b".
            if (!plain.empty() && plain.back() != ' ') plain.push_back(' ');
            continue;
        }
        plain.push_back(untagged[i]);
    }
    return platform::text::trimming(plain);
}

// The row carries only what is displayed. Neither an id nor a `funType` is set, so opening the
// item has to go back to the raw entry.
std::shared_ptr<NUV_BaseNewsListModel>
TavCollectionNewsListViewController::convertGAOListModeToNUVListModelFrom(const TavGAONewsListItemModel& item) {
    auto row = NUV_BaseNewsListModel::create();
    // "yyyy-MM-dd HH:mm:ss" loses its seconds; a time without them is shown as it is.
    std::string time = item.occurTime.value_or("");
    const size_t length = platform::text::length(time);
    // At 19 characters the colon before the seconds is at index 16, and the first 16 characters
    // are kept. The length test matters: "yyyy-MM-dd HH:mm" has a colon third from its end as well
    // and would otherwise lose its minutes.
    if (length >= 19 && platform::text::substring(time, length - 3, 1) == ":")
        time = platform::text::substringTo(time, length - 3);
    row->sTime = time;
    row->title = item.title;
    row->descrip = item.abstract().value_or("") + "\r\r";
    row->source = std::string("资讯");
    row->isReaded = item.isReaded;
    return row;
}

int64_t TavCollectionNewsListViewController::tableViewNumberOfRowsInSection(ui::TableView&, int64_t) {
    return int64_t(collectedEntries.size());
}

std::optional<double>
TavCollectionNewsListViewController::tableViewHeightForRowAtIndexPath(ui::TableView&, const platform::IndexPath&) {
    return TavCollectionNewsCell::kRowHeight;
}

std::shared_ptr<ui::TableViewCell>
TavCollectionNewsListViewController::tableViewCellForRowAtIndexPath(ui::TableView& tableView,
                                                                    const platform::IndexPath& indexPath) {
    auto cell = std::dynamic_pointer_cast<TavCollectionNewsCell>(
        tableView.dequeueReusableCellWithIdentifier(kCellID, indexPath));
    const size_t row = size_t(indexPath.row);
    // A row outside the entries gets its cell back unfilled.
    if (!cell || indexPath.row < 0 || row >= collectedEntries.size()) return cell;
    const auto& entry = collectedEntries[row];
    if (isGAOEntry(entry)) {
        auto item = platform::json::toModel<TavGAONewsListItemModel>(entry);
        // A GAO row is complete with the item's own abstract and asks for no detail.
        cell->setupWithModel(item ? convertGAOListModeToNUVListModelFrom(*item) : NUV_BaseNewsListModel::create());
        return cell;
    }
    auto model = platform::json::toModel<NUV_BaseNewsListModel>(entry);
    if (!model) model = NUV_BaseNewsListModel::create();
    // Shows the entry's own texts first. This model is made for this one fill, so its pointer also
    // serves to recognise the cell's content when the answer comes.
    cell->setupWithModel(model);
    auto param = NUV_NewsDetailRequestParam::create();
    param->type = model->funType;
    param->newsID = model->newsId;
    std::weak_ptr<TavCollectionNewsCell> weakCell = cell;
    NUV_NewsDetailDataTool::getNewsDetailWithParam(
        param, 0,
        [weakCell, model](const std::shared_ptr<NUV_NewsDetailRequestResult>& result) {
            auto asked = weakCell.lock();
            // The cell may show another row by the time the detail comes.
            if (!asked || asked->model() != model) return;
            const auto& detail = result ? result->detailModel : nullptr;
            if (!detail || !detail->news) return;
            // The same model object is filled and set again, so the cell's `model()` stays the one
            // compared above. When the request fails or brings no article, the first text stays.
            model->descrip = filterHTMLFlagFromNewsDetailDataStr(detail->news->body);
            asked->setupWithModel(model);
        },
        nullptr);
    return cell;
}

void TavCollectionNewsListViewController::tableViewDidSelectRowAtIndexPath(ui::TableView& tableView,
                                                                           const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    const size_t row = size_t(indexPath.row);
    if (indexPath.row < 0 || row >= collectedEntries.size()) return;
    // Holds the screen until the method ends, whatever the push does to its owners. The entry is
    // likewise kept by value, so it does not depend on `collectedEntries` staying unchanged.
    auto keep = shared_from_this();
    const auto entry = collectedEntries[row];
    if (isGAOEntry(entry)) {
        if (auto item = platform::json::toModel<TavGAONewsListItemModel>(entry))
            jumpToGAODetailViewControllerWithModel(*item);
    } else if (auto model = platform::json::toModel<NUV_BaseNewsListModel>(entry)) {
        jumpToDetailViewControllerWithModel(*model);
    }
    // The row is set up again even if nothing was opened, and for a common entry that asks for its
    // detail once more.
    tableView.reloadRowsAtIndexPaths({indexPath}, ui::TableViewRowAnimation::None);
}

void TavCollectionNewsListViewController::jumpToDetailViewControllerWithModel(const NUV_BaseNewsListModel& model) {
    news_columns::pushCollectedDetail(*this, model);
}

void TavCollectionNewsListViewController::jumpToGAODetailViewControllerWithModel(const TavGAONewsListItemModel& model) {
    auto param = TavGAONewsDetailRequestParam::create();
    param->newsID = model.newsID;
    // GAO pages have their own class and request type, so they do not go through
    // `pushCollectedDetail`. As there, nothing is pushed when the class yields no such page or the
    // screen has no navigation controller.
    auto object = platform::ClassRegistry::create(GAONewsDetailScreen::kClassName);
    auto screen = std::dynamic_pointer_cast<ui::ViewController>(object);
    auto detail = std::dynamic_pointer_cast<GAONewsDetailScreen>(object);
    auto navigation = navigationController();
    if (!screen || !detail || !navigation) return;
    screen->setHidesBottomBarWhenPushed(true);
    detail->setReqParam(param);
    navigation->pushViewController(screen, true);
}
