/*
 * Loads one topic and shows it as a banner header over numbered sections of news rows. An
 * appearance without sections starts the load, and the answer replaces the section and header
 * arrays, from which the table callbacks then read. The picture mode taken at view load selects
 * both cell class and row height, so the two stay in step. A tap opens the article, then marks the
 * item read in memory and in the store and redraws its row.
 */
#include "news/lists/NUV_NewsTopicViewController.h"

#include "foundation/NUV_LocalizedText.h"
#include "foundation/UIImage+NUV_Category.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/cells/NUV_NewsCellTopic.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsNightThemeManager.h"
#include "news/data/NUV_NewsTopic.h"
#include "news/data/NUV_NoPictureModeManager.h"
#include "news/data/NUV_TopicNewsDataTool.h"
#include "news/lists/NUV_NewsTopicHeaderView.h"
#include "news/lists/NewsColumnPages.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/core/Text.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "skin/NUV_Skin.h"

APP_REGISTER_CLASS(NUV_NewsTopicViewController);

namespace {
// The topic table of the news store.
constexpr int64_t kTopicTableType = 1;
// Applied to the section title only; the band behind it starts at the left edge.
constexpr double kSectionTitleIndent = 20;
} // namespace

NUV_NewsTopicViewController::NUV_NewsTopicViewController() = default;
NUV_NewsTopicViewController::~NUV_NewsTopicViewController() = default;

// The width is the table's at the first call, and later calls return the same view. The model can
// thus be set through this accessor at any time once the table exists.
const std::shared_ptr<NUV_NewsTopicHeaderView>& NUV_NewsTopicViewController::tableHeaderView() {
    if (!tableHeaderView_)
        tableHeaderView_ =
            NUV_NewsTopicHeaderView::create(platform::Rect(0, 0, listTableView()->bounds().size.width, kHeaderHeight));
    return tableHeaderView_;
}

void NUV_NewsTopicViewController::viewDidLoad() {
    auto& table = *listTableView();
    // Both classes are registered because the cell callback picks between them by noPictureMode.
    table.registerClass<NUV_NewsCellTopic>(kTopicCellIdentifier);
    table.registerClass<NUV_NewsCellCommon>(kNewsCellTypeCommon);
    NUV_NewsListBaseViewController::viewDidLoad();
    mayHavePicture = true;
    auto frame = table.frame();
    // Done after the base set-up, which gives the table the frame that is enlarged here.
    frame.size.height += kTableHeightAddition;
    table.setFrame(frame);
    setTitle(NUV_LocalizedText("News_Topic_Title"));
    // A topic is one page.
    platform::ui::RefreshFooter::attach(table, nullptr);
    table.setTableHeaderView(tableHeaderView());
    // Cell class and row height both follow this value, so changing one use without the other
    // would put cells in rows of the wrong height.
    noPictureMode = NUV_NoPictureModeManager::isNoPictureMode();
}

void NUV_NewsTopicViewController::viewWillAppear(bool animated) {
    NUV_NewsListBaseViewController::viewWillAppear(animated);
    auto navigation = navigationController();
    if (navigation) {
        navigation->setNavigationBarHidden(false, animated);
        platform::TextAttributes title;
        title.foregroundColor = NUV_Skin::color("NavigationBar_Color_JYTitleColor");
        navigation->navigationBar()->setTitleTextAttributes(title);
    }
    // Sets the same model again on purpose: the header takes its text colour at each call, so a
    // night mode changed while the page was hidden shows now.
    if (!headerModelArray.empty()) tableHeaderView()->setHeaderModel(headerModelArray.front());
    // After a failed or empty load there are still no sections, so the next appearance tries
    // again; a filled topic is kept as it is.
    if (listModelArray.empty()) loadNewsListDataWithPageNumber(0);
}

void NUV_NewsTopicViewController::viewDidAppear(bool animated) {
    NUV_NewsListBaseViewController::viewDidAppear(animated);
    // The bar's background is an image made from one colour, clear if the skin has none. Without a
    // navigation controller nothing is done.
    if (auto navigation = navigationController())
        navigation->navigationBar()->setBackgroundImage(
            NUV_Category::nuv_imageWithColor(
                NUV_Skin::color("NavigationBar_Color_JYBackground").value_or(platform::Color::clearColor())),
            platform::ui::BarMetrics::Default);
}

void NUV_NewsTopicViewController::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    // Held weakly, so an answer that arrives after the page is gone is ignored. The page number
    // goes to the base alone; the topic request does not carry it.
    std::weak_ptr<NUV_NewsTopicViewController> weak = sharedAs<NUV_NewsTopicViewController>();
    NUV_TopicNewsDataTool::getTopicNewsListWithParam(
        topicDetailParam, cellType,
        [weak](const std::shared_ptr<NUV_NewsTopic>& topic) {
            if (auto self = weak.lock()) self->reloadTableViewWithModel(topic);
        },
        [weak](const std::optional<platform::Error>&) {
            if (auto self = weak.lock()) self->endRefreshAnimationWithNoMoreData();
        });
}

void NUV_NewsTopicViewController::reloadTableViewWithModel(const std::shared_ptr<NUV_NewsTopic>& model) {
    // A null topic, or one without news, empties both arrays, so the data of an earlier load does
    // not outlive a new answer.
    const auto news = model ? model->news : nullptr;
    listModelArray = news ? news->sections : decltype(listModelArray)();
    headerModelArray = news ? news->header : decltype(headerModelArray)();
    if (!headerModelArray.empty()) tableHeaderView()->setHeaderModel(headerModelArray.front());
    if (!listModelArray.empty()) reloadTableView();
    // Runs for an empty answer as well, so the refresh animation ends either way.
    endRefreshAnimation();
}

// Returns null for a section or row outside the arrays, which lets a tap on a row that no longer
// exists end quietly.
std::shared_ptr<NUV_BaseNewsListModel> NUV_NewsTopicViewController::itemAt(const platform::IndexPath& indexPath) const {
    if (indexPath.section < 0 || size_t(indexPath.section) >= listModelArray.size()) return nullptr;
    const auto& list = listModelArray[size_t(indexPath.section)]->list;
    if (indexPath.row < 0 || size_t(indexPath.row) >= list.size()) return nullptr;
    return list[size_t(indexPath.row)];
}

int64_t NUV_NewsTopicViewController::numberOfSectionsInTableView(platform::ui::TableView&) {
    return int64_t(listModelArray.size());
}

int64_t NUV_NewsTopicViewController::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t section) {
    if (section < 0 || size_t(section) >= listModelArray.size()) return 0;
    return int64_t(listModelArray[size_t(section)]->list.size());
}

std::shared_ptr<platform::ui::TableViewCell>
NUV_NewsTopicViewController::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                            const platform::IndexPath& indexPath) {
    auto item = itemAt(indexPath);
    if (!noPictureMode) {
        auto cell = std::dynamic_pointer_cast<NUV_NewsCellTopic>(
            tableView.dequeueReusableCellWithIdentifier(kTopicCellIdentifier, indexPath));
        if (cell) cell->setTopicModel(item);
        return cell;
    }
    // The layout is written to the shared item, not to a copy, and before the cell is set up from
    // it.
    if (item) item->layout = "0";
    auto cell = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
        tableView.dequeueReusableCellWithIdentifier(kNewsCellTypeCommon, indexPath));
    if (cell) cell->setupWithModel(item);
    return cell;
}

std::optional<double> NUV_NewsTopicViewController::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                                    const platform::IndexPath&) {
    // 70 without pictures and 85 with them, by the same flag that chooses the cell.
    return noPictureMode ? kNoPictureRowHeight : kRowHeight;
}

std::optional<double> NUV_NewsTopicViewController::tableViewHeightForHeaderInSection(platform::ui::TableView&,
                                                                                     int64_t) {
    return kSectionHeaderHeight;
}

std::shared_ptr<platform::ui::View>
NUV_NewsTopicViewController::tableViewViewForHeaderInSection(platform::ui::TableView&, int64_t section) {
    const double width = view()->bounds().size.width;
    auto header = platform::ui::View::create(platform::Rect(0, 0, width, kSectionHeaderHeight));
    header->setBackgroundColor(NUV_NewsNightThemeManager::topicHeaderViewBackGroundColor());
    auto label = platform::ui::Label::create(platform::Rect(kSectionTitleIndent, 0, width, kSectionHeaderHeight));
    label->setFont(platform::Font::systemFont(12));
    label->setTextColor(NUV_NewsNightThemeManager::topicHeaderLabelTextColor());
    const std::string title =
        size_t(section) < listModelArray.size() ? listModelArray[size_t(section)]->section.value_or("") : "";
    // Sections count from one for the reader: the first of three, titled "Markets", reads "1/3
    // Markets". A section without a title still shows its number.
    label->setText(std::to_string(section + 1) + "/" + std::to_string(listModelArray.size()) + "  " + title);
    header->addSubview(label);
    return header;
}

void NUV_NewsTopicViewController::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                                   const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    auto item = itemAt(indexPath);
    if (!item) return;
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = item->newsId;
    // The article is identified by its id together with the item's own type, and the store below
    // is marked with the same pair.
    param->type = item->funType;
    jumpToDetailViewControllerWithParam(param);
    // The item must be marked before the row reloads, since the cell is built again from it; the
    // store keeps the mark beyond this list.
    item->isReaded = true;
    NUV_TopicNewsDataTool::markTopicNewsToReadWithNewsID(item->newsId.value_or(""), item->funType.value_or(""),
                                                         kTopicTableType);
    tableView.reloadRowsAtIndexPaths({indexPath}, platform::ui::TableViewRowAnimation::None);
}

void NUV_NewsTopicViewController::jumpToDetailViewControllerWithParam(
    const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    // Passes the same table type as the read mark, so article and mark refer to one table of the
    // store.
    news_columns::pushDetail(*this, param, kTopicTableType);
}
