#include "app/Openers.h"

#include "news/NewsDetailScreen.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_TagMenuDataSource.h"
#include "news/data/UQ_NewsEditorModel.h"
#include "news/lists/NUV_NewsListBaseViewController.h"
#include "platform/core/JsonMapper.h"
#include "startup/NUV_SettingManager.h"

#include <map>

namespace app {

namespace {

// The channel's name in the channel list the app ships, as the news tab titles its column; none for a code the
// list does not hold.
std::optional<std::string> channelTitle(const std::string& code) {
    auto document = NUV_TagMenuDataSource::defaultMenuData();
    const auto* channels = document ? (*document)["myChannel"].arrayPtr() : nullptr;
    if (!channels) return std::nullopt;
    for (const auto& entry : *channels) {
        auto channel = platform::json::toModel<UQ_NewsEditorModel>(entry);
        if (channel && channel->funType == code) return channel->titleName;
    }
    return std::nullopt;
}

// A news column as the news tab or the home page opens it: its column code and the channel's title.
std::optional<std::string> setUpNewsColumn(platform::ui::ViewController& screen, const std::string& code) {
    auto* list = dynamic_cast<NUV_NewsListBaseViewController*>(&screen);
    if (!list) return std::string("not a news list");
    if (code.empty()) return std::string("needs its column code (N1, S4, ...)");
    list->reqFunType = code;
    screen.setTitle(channelTitle(code));
    return std::nullopt;
}

// A sector-headline column as the news tab shows it: the tab's headline column has fetched its first page, which the
// sector list waits for before it loads.
std::optional<std::string> setUpSectorColumn(platform::ui::ViewController& screen, const std::string& code) {
    auto wrong = setUpNewsColumn(screen, code);
    if (!wrong) NUV_SettingManager::shareInstance()->isNewsSourceGet = true;
    return wrong;
}

// An article as a column opens it: "CODE:ID" (the column's code and the news id), or an id of the headlines.
std::optional<std::string> setUpNewsDetail(platform::ui::ViewController& screen, const std::string& argument) {
    auto* detail = dynamic_cast<NewsDetailScreen*>(&screen);
    if (!detail) return std::string("not the news detail page");
    if (argument.empty()) return std::string("needs the article: CODE:ID or ID");
    const auto colon = argument.find(':');
    auto param = NUV_NewsDetailRequestParam::create();
    param->type = colon == std::string::npos ? "N1" : argument.substr(0, colon);
    param->newsID = colon == std::string::npos ? argument : argument.substr(colon + 1);
    detail->setCellType(0);
    detail->setReqParam(param);
    detail->setSourceList(0);
    return std::nullopt;
}

using Table = std::map<std::string, Opener>;

void addMaintenanceOpeners(Table& table) {
    table["NUV_SuperUserViewController"] = {Opening::Bare, {}};
    for (const char* name :
         {"TavSwitchSiteViewController", "NUV_MeSysSetSwitchSiteViewController", "TavChangeENVViewController"})
        table[name] = {Opening::Pushed, {}};
}

void addNewsOpeners(Table& table) {
    for (const char* name :
         {"NUV_NewsListImportantViewController", "NUV_NewsListCommonViewController",
          "NUV_NewsListSelfChoiceViewController", "NUV_NewsListRollViewController", "TavLiveNewsListViewController"})
        table[name] = {Opening::Pushed, setUpNewsColumn};
    table["UQ_NewsBKTTListViewController"] = {Opening::Pushed, setUpSectorColumn};
    for (const char* name : {"TavMarketLiveNewsListViewController", "TavMajorNewsCardViewController"})
        table[name] = {Opening::InCardHost, {}};
    table[NewsDetailScreen::kClassName] = {Opening::Pushed, setUpNewsDetail};
}

// One function per area adds its screens' rows.
Table makeTable() {
    Table table;
    addMaintenanceOpeners(table);
    addNewsOpeners(table);
    return table;
}

} // namespace

const Opener* openerOf(const std::string& className) {
    static const Table table = makeTable();
    const auto found = table.find(className);
    return found == table.end() ? nullptr : &found->second;
}

} // namespace app
