#include "news/lists/NewsColumnScreen.h"

#include "news/NewsDetailScreen.h"
#include "news/NewsTopicScreen.h"
#include "news/cells/NUV_NewsCellBigImage.h"
#include "news/cells/NUV_NewsCellCommon.h"
#include "news/cells/NUV_NewsCellLeftImage.h"
#include "news/cells/NUV_NewsCellThreeImage.h"
#include "news/cells/NUV_NewsRightImageCell.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/NUV_NewsListRequestParam.h"
#include "news/lists/NewsListPages.h"
#include "news/lists/UQ_NewsTablevView.h"
#include "platform/ui/NavigationController.h"
#include "skin/UIView+UQ_Skin.h"
#include "skin/UQ_SkinCollector.h"

namespace {

// The item type of a topic.
constexpr const char* kTopicNewsType = "2";

} // namespace

NewsColumnScreen::NewsColumnScreen() = default;
NewsColumnScreen::~NewsColumnScreen() = default;

void NewsColumnScreen::viewDidLoad() {
    UQ_Skin::setUq_backgroundColorCollector(
        *listTableView(),
        UQ_SkinCollector::skinCollectorWithCollectorKey("HangQing_BackColor_ListTableCell", UQ_SkinResolverTypeColor));
    auto& table = *listTableView();
    table.registerClass<NUV_NewsCellCommon>(kNewsCellTypeCommon);
    table.registerClass<NUV_NewsCellLeftImage>(kNewsCellTypeLeftImage);
    table.registerClass<NUV_NewsRightImageCell>(kNewsCellTypeRightImage);
    table.registerClass<NUV_NewsCellThreeImage>(kNewsCellTypeThreeImage);
    table.registerClass<NUV_NewsCellBigImage>(kNewsCellTypeBigImage);
    NUV_NewsListBaseViewController::viewDidLoad();
    mayHavePicture = true;
}

void NewsColumnScreen::loadNewsListDataWithPageNumber(int64_t page) {
    NUV_NewsListBaseViewController::loadNewsListDataWithPageNumber(page);
    auto param = NUV_NewsListRequestParam::create();
    param->req_funType = reqFunType;
    if (auto size = pageSize()) param->req_count = size;
    param->req_sinceId = sinceIdForPage(page);
    NewsListPages::load(*this, param, page, true);
}

int64_t NewsColumnScreen::tableViewNumberOfRowsInSection(platform::ui::TableView&, int64_t) {
    return int64_t(newsListModelArray.size());
}

std::shared_ptr<platform::ui::TableViewCell>
NewsColumnScreen::tableViewCellForRowAtIndexPath(platform::ui::TableView& tableView,
                                                 const platform::IndexPath& indexPath) {
    auto& item = newsListModelArray[size_t(indexPath.row)];
    // Plain rows only: a picture row only for a stock item.
    item->layout = "0";
    auto cell = std::dynamic_pointer_cast<NUV_BaseNewsListCell>(
        tableView.dequeueReusableCellWithIdentifier(NUV_BaseNewsListCell::reuseIdForModel(*item), indexPath));
    if (cell) cell->setupWithModel(item);
    return cell;
}

std::optional<double> NewsColumnScreen::tableViewHeightForRowAtIndexPath(platform::ui::TableView&,
                                                                         const platform::IndexPath&) {
    return kRowHeight;
}

void NewsColumnScreen::tableViewDidSelectRowAtIndexPath(platform::ui::TableView& tableView,
                                                        const platform::IndexPath& indexPath) {
    tableView.deselectRowAtIndexPath(indexPath, true);
    if (indexPath.row < 0 || size_t(indexPath.row) >= newsListModelArray.size()) return;
    auto item = newsListModelArray[size_t(indexPath.row)];
    auto param = NUV_NewsDetailRequestParam::create();
    param->newsID = item->newsId;
    param->type = reqFunType;
    if (item->newsType == kTopicNewsType) {
        param->topic = item->topic;
        jumpToTopicViewControllerWithParam(param);
    } else {
        jumpToDetailViewControllerWithParam(param);
    }
    item->isReaded = true;
    tableView.reloadRowsAtIndexPaths({indexPath}, platform::ui::TableViewRowAnimation::None);
    NUV_NewsListDataTool::markNewsToReadWithNewsID(item->newsId.value_or(""), reqFunType.value_or(""));
}

// Both pages are made by class name: until one is in the app, a tap only marks the item read.
void NewsColumnScreen::jumpToDetailViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    auto object = platform::ClassRegistry::create(NewsDetailScreen::kClassName);
    auto detail = std::dynamic_pointer_cast<NewsDetailScreen>(object);
    if (!detail) return;
    detail->setCellType(0);
    detail->setReqParam(param);
    detail->setSourceList(0);
    push(std::dynamic_pointer_cast<platform::ui::ViewController>(object));
}

void NewsColumnScreen::jumpToTopicViewControllerWithParam(const std::shared_ptr<NUV_NewsDetailRequestParam>& param) {
    auto object = platform::ClassRegistry::create(NewsTopicScreen::kClassName);
    auto topic = std::dynamic_pointer_cast<NewsTopicScreen>(object);
    if (!topic) return;
    topic->setTopicDetailParam(param);
    topic->setCellType(0);
    push(std::dynamic_pointer_cast<platform::ui::ViewController>(object));
}

void NewsColumnScreen::push(const std::shared_ptr<platform::ui::ViewController>& screen) {
    auto navigation = navigationController();
    if (!screen || !navigation) return;
    screen->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(screen, true);
}
