#include "app/Openers.h"

#include "account/TavBranchSpecLoginViewController.h"
#include "account/TavChangePhoneViewController.h"
#include "home/NUV_HomeShortMenuManager.h"
#include "home/TavShortcutMenuController.h"
#include "me/settings/NUV_MeSystemSettingViewController.h"
#include "messages/centre/UQ_MeMessageCenterController.h"
#include "new_shares/UQ_NewStockNewsViewController.h"
#include "news/GAONewsDetailScreen.h"
#include "news/NewsDetailScreen.h"
#include "news/data/NUV_NewsDetailRequestParam.h"
#include "news/data/NUV_TagMenuDataSource.h"
#include "news/data/TavGAONewsDetailRequestParam.h"
#include "news/data/UQ_NewsEditorModel.h"
#include "news/lists/NUV_NewsListBaseViewController.h"
#include "news/older/NUV_NewsSourceViewController.h"
#include "news/tab/NUV_NewsViewController.h"
#include "news/web/NUV_NewsWebViewController.h"
#include "news/web/NewsWebPages.h"
#include "platform/core/JsonMapper.h"
#include "platform/core/UserDefaults.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <algorithm>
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
    // The collected news as the Me tab pushes them.
    table["TavCollectionNewsListViewController"] = {Opening::Pushed, {}};
}

// An H5 news column as the older news container opens it: a page of the bundle's news folder.
std::optional<std::string> setUpNewsPage(platform::ui::ViewController& screen, const std::string& page) {
    auto* web = dynamic_cast<NUV_NewsWebViewController*>(&screen);
    if (!web) return std::string("not an H5 news screen");
    if (page.empty()) return std::string("needs its page (yaowenTitle.html, zixuanTitle.html, hangyeTitle.html)");
    web->fileName = NewsWebPages::kNewsPageFolder + page;
    return std::nullopt;
}

// An older news column as the older news layout opens it: the entry of its function code in the configured
// columns, message 0; "MyNews" the collected news as the Me tab opens them.
std::optional<std::string> setUpNewsSource(platform::ui::ViewController& screen, const std::string& code) {
    auto* page = dynamic_cast<NUV_NewsSourceViewController*>(&screen);
    if (!page) return std::string("not a news source page");
    if (code == "MyNews") {
        page->isFromMyNews = true;
        return std::nullopt;
    }
    const auto columns = NUV_ConfigManager::getInstance()->functionsArrWithPanelID("NUV_News_FunctionList");
    if (columns && columns->isArray())
        for (size_t i = 0; i < columns->size(); ++i) {
            const auto& entry = (*columns)[i];
            if (NUV_ConfigManager::functionFunKey(entry) != code) continue;
            screen.setTitle(NUV_ConfigManager::functionName(entry));
            page->reciveData(entry, 0);
            return std::nullopt;
        }
    return std::string("needs a configured older news column (NUV_News_YaoWen, ...) or MyNews");
}

// An outside feed's item as its card or list opens it: the item's id.
std::optional<std::string> setUpGAONewsDetail(platform::ui::ViewController& screen, const std::string& id) {
    auto* detail = dynamic_cast<GAONewsDetailScreen*>(&screen);
    if (!detail) return std::string("not the outside feed's detail page");
    if (id.empty()) return std::string("needs the item's id (7000000, 6999999, ...)");
    auto param = TavGAONewsDetailRequestParam::create();
    param->newsID = id;
    detail->setReqParam(param);
    return std::nullopt;
}

// An older news item as the news source page opens it: its titleID, message 0.
std::optional<std::string> setUpOlderNewsDetail(platform::ui::ViewController& screen, const std::string& titleID) {
    auto* detail = dynamic_cast<NUV_BaseViewController*>(&screen);
    if (!detail) return std::string("not the older news detail page");
    if (titleID.empty()) return std::string("needs the item's titleID (N1-0, ...)");
    detail->reciveData(platform::Value(titleID), 0);
    return std::nullopt;
}

// The news root as the news tab makes it; "old" the segmented layout it shows when the paged tab is switched off.
std::optional<std::string> setUpNewsRoot(platform::ui::ViewController& screen, const std::string& layout) {
    auto* root = dynamic_cast<NUV_NewsViewController*>(&screen);
    if (!root) return std::string("not the news root");
    if (layout.empty()) return std::nullopt;
    if (layout != "old") return std::string("its layout is old (or none: the paged tab)");
    root->olderLayout = true;
    return std::nullopt;
}

void addNewsPageOpeners(Table& table) {
    table["NUV_NewsViewController"] = {Opening::Pushed, setUpNewsRoot};
    table["TavGaoListCardViewController"] = {Opening::InCardHost, {}};
    table["TavGAOTimeNewsListViewController"] = {Opening::Pushed, {}};
    table["NUV_NewsWebViewController"] = {Opening::Pushed, setUpNewsPage};
    table["NUV_NewsSourceViewController"] = {Opening::Pushed, setUpNewsSource};
    table[GAONewsDetailScreen::kClassName] = {Opening::Pushed, setUpGAONewsDetail};
    table[NUV_NewsSourceViewController::kDetailClassName] = {Opening::Pushed, setUpOlderNewsDetail};
}

// The fund-account unbind screen as the personal centre pushes it, for the stored fund account the argument names.
std::optional<std::string> setUpUnbind(platform::ui::ViewController&, const std::string& fundAccount) {
    if (fundAccount.empty()) return std::string("needs the bound fund account (10 digits)");
    NUV_SettingManager::shareInstance()->sFundId = fundAccount;
    return std::nullopt;
}

// The change-phone screen as the Me tab pushes it, of the type the argument names (0 when none).
std::optional<std::string> setUpChangePhone(platform::ui::ViewController& screen, const std::string& type) {
    auto* form = dynamic_cast<TavChangePhoneViewController*>(&screen);
    if (!form) return std::string("not the change-phone screen");
    if (type.empty()) return std::nullopt;
    if (type != "0" && type != "1" && type != "2") return std::string("its type is 0, 1 or 2");
    form->controllerType = std::stoull(type);
    return std::nullopt;
}

// The branch's trade login as the Me tab pushes it: the trade login page without the refresh item.
std::optional<std::string> setUpBranchLogin(platform::ui::ViewController& screen, const std::string&) {
    auto* login = dynamic_cast<TavBranchSpecLoginViewController*>(&screen);
    if (!login) return std::string("not the branch's trade login");
    login->fileName = "trade/views/ptjy/login/login.html";
    login->bShowRefreshItem = false;
    return std::nullopt;
}

void addAccountOpeners(Table& table) {
    table["TavTradeUnbindViewController"] = {Opening::Pushed, setUpUnbind};
    for (const char* name : {"TavNickNameViewController", "TavSelectAvatarViewController"})
        table[name] = {Opening::Pushed, {}};
    table["TavBranchSpecLoginViewController"] = {Opening::Pushed, setUpBranchLogin};
    table["TavChangePhoneViewController"] = {Opening::Pushed, setUpChangePhone};
}

// The new-share calendar as its openers push it, titled.
std::optional<std::string> setUpNewShareCalendar(platform::ui::ViewController& screen, const std::string&) {
    auto* calendar = dynamic_cast<UQ_NewStockNewsViewController*>(&screen);
    if (!calendar) return std::string("not the new-share calendar");
    calendar->setTitleName(UQ_NewStockNewsViewController::kTitle);
    return std::nullopt;
}

void addNewShareOpeners(Table& table) {
    table["UQ_NewStockNewsViewController"] = {Opening::Pushed, setUpNewShareCalendar};
}

// The message centre as the home page pushes it: on its first tab, or on the tab given (1 from a rolling notice).
std::optional<std::string> setUpMessageCentre(platform::ui::ViewController& screen, const std::string& tab) {
    auto* centre = dynamic_cast<UQ_MeMessageCenterController*>(&screen);
    if (!centre) return std::string("not the message centre");
    if (tab.empty()) return std::nullopt;
    if (tab != "0" && tab != "1" && tab != "2") return std::string("the tab is 0, 1 or 2");
    centre->setCurrentSegmentIndex(tab[0] - '0');
    return std::nullopt;
}

// The price-alert chat has no opener in the app yet: pushed as a message list would push it, on the price alerts.
void addMessageOpeners(Table& table) {
    table["UQ_MeMessageCenterController"] = {Opening::Pushed, setUpMessageCentre};
    table["NUV_MeMessageDetailViewController"] = {Opening::Pushed, {}};
}

// The custom shortcut-menu editor as the framework home page's customise entry pushes it: titled with the entry's
// name, on the store's lists.
std::optional<std::string> setUpCustomMenuEditor(platform::ui::ViewController& screen, const std::string&) {
    for (const auto& entry : NUV_HomeShortMenuManager::getHomeAddShortMenuArray())
        if (NUV_ConfigManager::functionFunKey(entry) == "NUV_SM_ZDY")
            screen.setTitle(NUV_ConfigManager::functionName(entry));
    return std::nullopt;
}

// The shortcut-menu editor as the home page's customise entry presents it: on the lists the user saved, else the
// configuration's shortcut card (its chosen entries, and the rest of all its entries).
std::optional<std::string> setUpShortcutMenuEditor(platform::ui::ViewController& screen, const std::string&) {
    auto* editor = dynamic_cast<TavShortcutMenuController*>(&screen);
    if (!editor) return std::string("not the shortcut-menu editor");
    auto& defaults = platform::UserDefaults::standard();
    auto stored = [&](const char* key) {
        const auto value = defaults.object(key);
        return value && value->arrayPtr() ? *value->arrayPtr() : platform::ValueArray{};
    };
    platform::ValueArray tags = stored("ShortcutMenu_Select"), others = stored("ShortcutMenu_Unselect");
    if (tags.empty() && others.empty()) {
        auto cards = NUV_ConfigManager::getInstance()->functionArrForTavConfigWithPanelID("HomePageList");
        for (const auto& card : cards && cards->arrayPtr() ? *cards->arrayPtr() : platform::ValueArray{}) {
            if (card["cardType"].asString() != "ShortcutMenu") continue;
            if (const auto* chosen = card["itemList"].arrayPtr()) tags = *chosen;
            if (const auto* all = card["allItemList"].arrayPtr())
                for (const auto& entry : *all)
                    if (std::find(tags.begin(), tags.end(), entry) == tags.end()) others.push_back(entry);
        }
    }
    editor->initWithTagsArrM(tags, others, {});
    return std::nullopt;
}

void addHomeOpeners(Table& table) {
    table["TavShortcutMenuController"] = {Opening::InNavigation, setUpShortcutMenuEditor};
    table["NUV_customShortcutMenuViewController"] = {Opening::Pushed, setUpCustomMenuEditor};
}

// The feedback screens as the Me tabs push them: the form from the broker settings' rating prompt, the chat from the
// framework Me tab's "NUV_UserFeedback" row (titled with the row's name); nothing creates the contact form yet, so
// it is pushed the way the chat is.
std::optional<std::string> setUpFeedbackRowTitle(platform::ui::ViewController& screen, const std::string&) {
    screen.setTitle("意见反馈");
    return std::nullopt;
}

void addFeedbackOpeners(Table& table) {
    table["TavFeedbackViewController"] = {Opening::Pushed, {}};
    for (const char* name : {"NUV_MeUserFeedbackViewController", "UQ_FeedbackViewController"})
        table[name] = {Opening::Pushed, setUpFeedbackRowTitle};
}

// The settings' pages as the settings rows open them: pushed, the framework rows titling theirs with the row's name;
// the operation guide presented on its own.
void addSettingsPageOpeners(Table& table) {
    table["NUV_MeSysSetPushSetViewController"] = {
        Opening::Pushed, [](platform::ui::ViewController& screen, const std::string&) -> std::optional<std::string> {
            screen.setTitle(std::string("推送设置"));
            return std::nullopt;
        }};
    for (const char* name : {"NUV_MeSysSetAboutUsViewController", "TavAboutUSViewController",
                             "TavAppVersionViewController", "TavUserGuideViewController"})
        table[name] = {Opening::Pushed, {}};
    table["NUV_MeSysSetSoftAboutViewController"] = {Opening::Bare, {}};
}
// The framework settings as the Me tab's function list opens them: pushed, titled with the list entry's name.
std::optional<std::string> setUpSystemSettings(platform::ui::ViewController& screen, const std::string&) {
    std::string title = "系统设置";
    auto settings = dynamic_cast<NUV_MeSystemSettingViewController*>(&screen);
    if (auto entries = NUV_ConfigManager::getInstance()->functionsArrWithPanelID("NUV_Me_FunctionList");
        entries && entries->arrayPtr())
        for (const auto& entry : *entries->arrayPtr())
            if (NUV_ConfigManager::functionFunKey(entry) == "NUV_SystemSet") {
                title = NUV_ConfigManager::functionName(entry).value_or(title);
                // As the list does: a language switch names the screen again.
                if (settings) settings->titleEntry = entry;
            }
    screen.setTitle(title);
    return std::nullopt;
}

void addMeOpeners(Table& table) { table["NUV_MeSystemSettingViewController"] = {Opening::Pushed, setUpSystemSettings}; }

// One function per area adds its screens' rows.
Table makeTable() {
    Table table;
    addMaintenanceOpeners(table);
    addNewsOpeners(table);
    addNewsPageOpeners(table);
    addAccountOpeners(table);
    addNewShareOpeners(table);
    addMessageOpeners(table);
    addHomeOpeners(table);
    addFeedbackOpeners(table);
    addSettingsPageOpeners(table);
    addMeOpeners(table);
    return table;
}

} // namespace

const Opener* openerOf(const std::string& className) {
    static const Table table = makeTable();
    const auto found = table.find(className);
    return found == table.end() ? nullptr : &found->second;
}

} // namespace app
