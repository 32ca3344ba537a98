/*
 * Spreads the parts of an init-login reply over the settings store, the server manager and the
 * watch-list. uq_casheInitLoginRes runs the steps in an order that matters: the stations are
 * handed to NUV_ServerManager before the adverts, whose pictures take their base address from it,
 * and the settings are written out last, once they hold the new values. Several absent parts leave
 * the earlier settings alone, while the branch list and the parameter list are replaced on every
 * pass. saveVersionNum stands apart and deals with the version of the page configuration.
 */
#include "startup/stations/UQ_CasheInitDataHandle.h"

#include "foundation/VersionCompare.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationData.h"
#include "platform/core/Text.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/NUV_DefaultStockData.h"
#include "startup/NUV_DownZxgTypeData.h"
#include "startup/NUV_InitLoginRes.h"
#include "startup/NUV_NoticeData.h"
#include "startup/NUV_ParamData.h"
#include "startup/NUV_StationConfigData.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_h5Data.h"
#include "startup/UQ_InfoAppData.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "startup/settings/NUV_ConfigManager.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"
#include "watchlist/store/NUV_ZiXuanDataStroe.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace text = platform::text;
using platform::Value;
using platform::ValueArray;

namespace {

// False for an absent list as well as for an empty one, so neither replaces what the settings
// hold.
template <class T>
bool nonEmpty(const NUV_InitLoginRes::List<T>& list) {
    return list && !list->empty();
}

// The values share the records and do not copy them, so a later change to a record also shows in
// the list stored from it.
template <class T>
ValueArray objects(const std::vector<std::shared_ptr<T>>& records) {
    ValueArray values;
    for (const auto& record : records) values.emplace_back(std::static_pointer_cast<platform::Object>(record));
    return values;
}

// An absent value leaves its key out, so a reader can tell it from a text that was sent empty.
void putText(Value& into, const char* key, const std::optional<std::string>& value) {
    if (value) into.set(key, *value);
}

// The same into a dictionary being built, before it becomes a value.
void putText(platform::ValueDictionary& into, const char* key, const std::optional<std::string>& value) {
    if (value) into.emplace(key, *value);
}

// Takes off one comma only: "a,b," becomes "a,b", while "a,," becomes "a,", which still stands for
// two entries with the second one empty.
std::string dropLastComma(std::string list) {
    if (!list.empty() && list.back() == ',') list.pop_back();
    return list;
}

} // namespace

void UQ_CasheInitDataHandle::uq_casheInitLoginRes(const NUV_InitLoginRes& reply) {
    auto settings = NUV_SettingManager::shareInstance();
    // The default stocks need a first opening, an empty watch-list and stocks in the reply. A user
    // who already has one stock keeps the list unchanged by this step.
    if (settings->bFisrtOpenApp && NUV_ZiXuanDataStroe::getZiXuanCount() < 1 && reply.defaultStock)
        setDefaultZiXuanStock(*reply.defaultStock);
    if (reply.station) saveSiteInfor(*reply.station);
    if (reply.notice) saveNoticeInfor(*reply.notice);
    savedeptinfos(reply.deptinfosArray);
    saveLocalH5Info(reply.h5UpgradePatch);
    if (nonEmpty(reply.upgradeInfo)) settings->upgradeInfoArray = objects(*reply.upgradeInfo);
    saveInitParamsArray(reply.params);
    saveZiXuanAdInfoMessage(reply);
    resetAdInfoPicurlWith(reply.advtInfoArray, reply.advtNewInfoArray);
    if (nonEmpty(reply.downZxgType)) saveDownZxgTypeWith(reply);
    if (nonEmpty(reply.appsInfo)) saveAppInfoWithData(reply);
    if (nonEmpty(reply.stationConfig)) saveStationConfigWithData(reply);
    settings->registerSuccessWriteUserDefaultData();
}

// Group names are collected without repeats in order of first appearance: stocks in groups A, B, A
// give A, B. With bZiXuanDefaut off, both lists stay empty and are still handed on. A stock
// without a group adds no name but does get an entry.
void UQ_CasheInitDataHandle::setDefaultZiXuanStock(const Records<NUV_DefaultStockData>& stocks) {
    ValueArray groups, entries;
    if (NUV_SupportFunManager::shareInstance()->bZiXuanDefaut) {
        for (const auto& stock : stocks) {
            if (stock->group && std::find(groups.begin(), groups.end(), Value(*stock->group)) == groups.end())
                groups.emplace_back(*stock->group);
            auto entry = Value::dictionary();
            putText(entry, "keyCode", stock->stock_code);
            putText(entry, "marketId", stock->market_code);
            putText(entry, "group", stock->group);
            entries.push_back(std::move(entry));
        }
    }
    NUV_SettingManager::shareInstance()->ziXuanGroupNameArr = groups;
    NUV_ZiXuanDataStroe::reSetZiXuan(entries);
}

// The four texts run in parallel: the nth entry of each belongs to the nth station. Every station
// must therefore add exactly one closing comma to each text, even where its field is empty, or
// later entries would shift to the wrong station.
void UQ_CasheInitDataHandle::saveSiteInfor(const Records<NUV_StationData>& listed) {
    // The smaller of the two counts keeps the end iterator inside the list: 70 listed stations
    // give 64, and 10 give 10.
    const Records<NUV_StationData> stations(listed.begin(),
                                            listed.begin() + long(std::min(listed.size(), kMaxInitStations)));
    if (stations.size() < listed.size())
        std::fprintf(stderr, "init login: %zu stations listed; the first %zu are kept, the other %zu dropped\n",
                     listed.size(), stations.size(), listed.size() - stations.size());
    // Appended in place: no temporary text per station and field.
    std::string addresses, names, httpsPorts, modules;
    for (const auto& station : stations) {
        if (!text::hasPrefix(station->stationIp, "http://")) addresses += "http://";
        addresses.append(station->stationIp).append(":").append(station->stationPort).append("/,");
        names.append(station->stationName).append(",");
        httpsPorts.append(station->stationHttpsPort).append(",");
        // Codes within a station are joined by underscores because the comma separates stations.
        // Codes 1 and 2, then a station without a list, then code 3 give "1_2,,3,".
        if (station->modulelist) {
            bool first = true;
            for (const auto& code : *station->modulelist) {
                if (!first) modules += '_';
                modules += code;
                first = false;
            }
        }
        modules += ',';
    }
    // The capped list is passed on, not the listed one, so the server manager receives the same
    // stations as the settings texts.
    NUV_ServerManager::serverManager()->appendServerWithInitData(stations);
    auto settings = NUV_SettingManager::shareInstance();
    // The four lists always grow together; an empty one (no stations) keeps the settings as they were.
    if (!addresses.empty()) settings->sSiteIP = dropLastComma(addresses);
    if (!names.empty()) settings->sSiteName = dropLastComma(names);
    if (!httpsPorts.empty()) settings->sHttpsPort = dropLastComma(httpsPorts);
    if (!modules.empty()) settings->sSiteFunCode = dropLastComma(modules);
}

// Notices of funcType "0" are listed in the order sent. Those of "1" share a single dictionary, so
// the last one wins. Other types, and notices without a type, are passed over.
void UQ_CasheInitDataHandle::saveNoticeInfor(const Records<NUV_NoticeData>& notices) {
    auto settings = NUV_SettingManager::shareInstance();
    ValueArray list;
    list.reserve(notices.size());
    for (const auto& notice : notices) {
        // The view borrows the record's own text, which stays valid here because the list holds
        // the record throughout the loop.
        const std::string_view funcType = notice->funcType ? std::string_view(*notice->funcType) : "";
        if (funcType == "0") {
            platform::ValueDictionary entry;
            putText(entry, "content", notice->content);
            putText(entry, "priority", notice->priority);
            putText(entry, "validTime", notice->validTime);
            putText(entry, "type", notice->type);
            putText(entry, "title", notice->title);
            putText(entry, "cpId", notice->cpId);
            putText(entry, "functionCode", notice->functionCode);
            list.emplace_back(std::move(entry));
        } else if (funcType == "1") {
            auto action = Value::dictionary();
            putText(action, "title", notice->title);
            putText(action, "content", notice->content);
            putText(action, "priority", notice->priority);
            putText(action, "validTime", notice->validTime);
            putText(action, "imageUrl", notice->imageUrl);
            putText(action, "srcUrl", notice->srcUrl);
            putText(action, "type", notice->type);
            putText(action, "functionCode", notice->functionCode);
            settings->actionDataDic = *action.dictionaryPtr();
        }
    }
    // Assigned even when empty, so a reply without "0" notices clears the earlier list.
    // actionDataDic, by contrast, keeps its earlier content when no "1" notice comes.
    settings->noticeArray = std::move(list);
}

void UQ_CasheInitDataHandle::savedeptinfos(const ValueArray& branches) {
    // There is no test for an empty list here, so a reply without branches clears the stored ones.
    NUV_SettingManager::shareInstance()->deptinfosArray = branches;
}

void UQ_CasheInitDataHandle::saveLocalH5Info(const std::optional<Records<NUV_h5Data>>& packages) {
    auto settings = NUV_SettingManager::shareInstance();
    // The version key is written on each call, with or without packages; only the package list
    // depends on the reply.
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kLocalH5VersionNum);
    if (packages && !packages->empty()) settings->h5Array = objects(*packages);
}

void UQ_CasheInitDataHandle::saveInitParamsArray(const std::optional<Records<NUV_ParamData>>& params) {
    auto settings = NUV_SettingManager::shareInstance();
    // Absent parameters empty the stored list, but the single settings picked out below keep their
    // earlier values.
    settings->paramsArray = params ? objects(*params) : ValueArray();
    if (!params) return;
    for (const auto& param : *params) {
        const std::string name = param->param_name.value_or("");
        // An absent value reads as empty text. The number, open-account and push-server branches
        // then leave their setting alone, while the branches that copy the value directly store
        // the empty text. If a name comes twice, the later usable value wins.
        const std::string value = param->param_value.value_or("");
        if (name == "newsIpAndPort") {
            settings->newsIpAndPort = value;
        } else if (name == "hqDefaultRefreshTimes") {
            // Milliseconds; the user's own choice of interval wins.
            int64_t milliseconds = text::integerValue(value);
            // Stored in whole seconds, so 2500 becomes 2. Anything under 1000 would become 0 and
            // is ignored.
            if (milliseconds >= 1000 && !settings->bRefreshTimeChanged) {
                settings->nRefreshTimer = milliseconds / 1000;
                settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kRefreshTimer);
            }
        } else if (name == "ziXuanUploadTimeInterval") {
            // This value is already in seconds and is stored undivided; below 1 the earlier
            // interval stays.
            if (int64_t seconds = text::integerValue(value); seconds >= 1) settings->nRegularTimeInterval = seconds;
        } else if (name == "loadOpenAccountWebUrl") {
            // The joining character depends on whether the address already has a query: "page"
            // becomes "page?appType=ios" and "page?id=1" becomes "page?id=1&appType=ios".
            if (!value.empty())
                settings->setSOpenAccountVideoAuth(value +
                                                   (text::contains(value, "?") ? "&appType=ios" : "?appType=ios"));
        } else if (name == "MsgPush_ServerConfig") {
            if (value.empty()) continue;
            // Square brackets are dropped wherever they stand before the split at commas, so
            // "[a,b]" gives the two entries a and b.
            std::string bare;
            std::copy_if(value.begin(), value.end(), std::back_inserter(bare),
                         [](char c) { return c != '[' && c != ']'; });
            ValueArray servers;
            for (const auto& part : text::components(bare, ",")) servers.emplace_back(part);
            settings->pushServerConfigArray = std::move(servers);
        } else if (name == "MsgCenter_WebUrl") {
            settings->pushNewsUrl = value;
        } else if (name == "MsgCenter_apikey") {
            settings->pushNewsApiKey = value;
        } else if (name == "MsgCenter_apisecret") {
            settings->pushNewsApiSecret = value;
        } else if (name == "controlBottmBar") {
            settings->currentTabbarSelected = value;
        } else if (name == "supportRZRQ") {
            settings->supportRZRQ = value;
        }
    }
}

void UQ_CasheInitDataHandle::saveZiXuanAdInfoMessage(const NUV_InitLoginRes& reply) {
    // Without a top advert the stored message stays; with one, the whole dictionary is replaced by
    // this single entry.
    if (!reply.topAdInfo) return;
    NUV_SettingManager::shareInstance()->ziXuanAdInfoMessage = {
        {"topAdInfo", Value(std::static_pointer_cast<platform::Object>(reply.topAdInfo))}};
}

void UQ_CasheInitDataHandle::resetAdInfoPicurlWith(const std::optional<Records<NUV_AdvtInfoData>>& adverts,
                                                   const std::optional<Records<NUV_AdvtInfoData>>& newAdverts) {
    auto settings = NUV_SettingManager::shareInstance();
    std::optional<std::string> base = NUV_ServerManager::serverManager()->getUrlPathWithMainFun(5);
    if (base && !base->empty()) base->pop_back();
    // Works on the record itself, so it must run once per record: a second run would put the base
    // in front again. A record without a picture address ends up with the base alone.
    auto absolute = [&base](NUV_AdvtInfoData& advert) {
        if (base) advert.picUrl = *base + advert.picUrl.value_or("");
    };
    if (adverts && !adverts->empty()) {
        // As soon as the reply has one advert, both lists are replaced: home adverts alone leave
        // the trade list empty. Adverts for other positions go into neither.
        Records<NUV_AdvtInfoData> home, trade;
        for (const auto& advert : *adverts) {
            absolute(*advert);
            const std::string position = advert->advtPosition.value_or("");
            if (position == "home_adv") home.push_back(advert);
            if (position == "trade_adv") trade.push_back(advert);
        }
        settings->advtImageInfoArray = objects(home);
        settings->advtH5ImageInfoArray = objects(trade);
    }
    if (newAdverts && !newAdverts->empty()) {
        // New adverts are not sorted by position; they all stay in one list, in the order sent.
        for (const auto& advert : *newAdverts) absolute(*advert);
        settings->advtNewImageInfoArray = objects(*newAdverts);
    }
}

void UQ_CasheInitDataHandle::saveDownZxgTypeWith(const NUV_InitLoginRes& reply) {
    if (!reply.downZxgType) return;
    // There is one setting for all entries, so the last entry decides, and one without a type sets
    // the empty text.
    for (const auto& entry : *reply.downZxgType)
        NUV_SettingManager::shareInstance()->sZiXuanSycType = entry->type.value_or("");
}

void UQ_CasheInitDataHandle::saveAppInfoWithData(const NUV_InitLoginRes& reply) {
    if (!reply.appsInfo) return;
    auto settings = NUV_SettingManager::shareInstance();
    // Here too each entry overwrites the one before, both fields at once, so the values never mix
    // two entries.
    for (const auto& entry : *reply.appsInfo) {
        settings->sServiceHotline = entry->serviceHotline.value_or("");
        settings->sServiceAccountCode = entry->serviceAccountCode.value_or("");
    }
}

void UQ_CasheInitDataHandle::saveStationConfigWithData(const NUV_InitLoginRes& reply) {
    if (!reply.stationConfig) return;
    auto settings = NUV_SettingManager::shareInstance();
    for (const auto& entry : *reply.stationConfig) {
        settings->nStationCount = text::integerValue(entry->stationCount.value_or(""));
        settings->fSpeedLoadRate = double(text::floatValue(entry->speedLoadRate.value_or("")));
        auto parts = text::components(entry->stationLoadRange.value_or(""), ",");
        // The range needs two numbers: "20,80" gives 20 and 80, while "20" or an absent range
        // keeps the stored one. The count and the rate above are set in either case.
        if (entry->stationLoadRange && parts.size() >= 2)
            settings->StationLoadRange = {uint64_t(text::integerValue(parts[0])),
                                          uint64_t(text::integerValue(parts[1]))};
    }
}

void UQ_CasheInitDataHandle::saveVersionNum(const std::string& version) {
    auto settings = NUV_SettingManager::shareInstance();
    // A configuration without a version leaves "0", so that a later version still counts as newer.
    if (settings->sVersionNum == "0") {
        if (auto current = NUV_ConfigManager::getInstance()->versionWithConfigFileType(NUV_ConfigManager::kOnlineType))
            settings->sVersionNum = *current;
    }
    if (versionIsOlder(settings->sVersionNum, version)) settings->sVersionNum = version;
    // Set on every call, whatever the comparison found, so the caller must already have decided
    // that the file is to be fetched.
    settings->bDownloadConfigFile = true;
}
