#include "news/lists/GAOFeedRows.h"

#include "news/GAONewsDetailScreen.h"
#include "news/data/NUV_BaseNewsListModel.h"
#include "news/data/NUV_NewsListDataTool.h"
#include "news/data/TavGAONewsDetailRequestParam.h"
#include "news/data/TavGAONewsListItemModel.h"
#include "platform/core/Object.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"

#include <map>

namespace GAOFeedRows {

std::string getGAOTimeTypeFromNewsFlag(uint64_t code) {
    static const std::map<uint64_t, const char*> names = {
        {221766, "盘中快讯"},
        {221769, "盘中点评"},
        {221772, "每日新股"},
        {221775, "市场纵览"},
        {221778, "港股通"},
        {221781, "策略点睛"},
        {221784, "行业动态"},
        {221789, "每日快讯"},
        {227731, "市场观点"},
        {3030101, "新闻速递"},
        {3030102, "盘中快讯"},
        {3030103, "盘中智能选股"},
        {3030107, "盘后评论"},
        {3030108, "行情量化分析与交易指导"},
        {3030109, "晚间突发新闻简评"},
    };
    auto found = names.find(code);
    return found == names.end() ? std::string() : found->second;
}

std::shared_ptr<NUV_BaseNewsListModel> convertGAOListModeToNUVListModelFrom(const TavGAONewsListItemModel& item) {
    auto row = NUV_BaseNewsListModel::create();
    row->sTime = item.occurTime;
    row->title = TavGAONewsListItemModel::filterContentXml(item.abstract());
    row->source = getGAOTimeTypeFromNewsFlag(item.type);
    row->isReaded = item.isReaded;
    return row;
}

void openItem(const std::shared_ptr<platform::ui::NavigationController>& navigation, TavGAONewsListItemModel& item,
              platform::ui::TableView& table, int64_t row) {
    auto param = TavGAONewsDetailRequestParam::create();
    param->newsID = item.newsID;
    auto object = platform::ClassRegistry::create(GAONewsDetailScreen::kClassName);
    auto screen = std::dynamic_pointer_cast<platform::ui::ViewController>(object);
    auto detail = std::dynamic_pointer_cast<GAONewsDetailScreen>(object);
    if (screen && detail && navigation) {
        screen->setHidesBottomBarWhenPushed(true);
        detail->setReqParam(param);
        navigation->pushViewController(screen, true);
    }
    item.isReaded = true;
    table.reloadRowsAtIndexPaths({platform::IndexPath::forRow(row, 0)}, platform::ui::TableViewRowAnimation::None);
    NUV_NewsListDataTool::markNewsToReadWithNewsID(item.newsID.value_or(""), TavGAONewsListItemModel::kFunType);
}

} // namespace GAOFeedRows
