/*
 * Keeps the list of stations and, per site type, the position of the selected one, and turns a
 * main function into an address from them. Callers take an address with getUrlPathWithMainFun and,
 * when a call fails, step on with switchUrlPathWithMainFun until it gives none; the next
 * getUrlPathWithMainFun ends that cycle. A non-empty override from the user defaults replaces the
 * station's address but not its https port. Selections are positions in the list, so code that
 * reorders or empties the list also changes which station they mean.
 */
#include "net/NUV_ServerManager.h"

#include "foundation/NSString+NUV_Manage.h"
#include "net/NUV_StationData.h"
#include "net/NUV_StationServerInfo.h"
#include "platform/core/Json.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/Text.h"
#include "platform/core/UserDefaults.h"

#include <algorithm>
#include <unordered_map>

namespace text = platform::text;

namespace {

// Seeds the selections in init. A site type without an entry is still read as index 0 by the
// lookups below.
const int64_t kSiteTypes[] = {NUV_ServerManager::kSiteTrade, NUV_ServerManager::kSiteQuote,
                              NUV_ServerManager::kSiteNews, NUV_ServerManager::kSiteUser, NUV_ServerManager::kSitePush};

std::string decimal(int64_t n) { return std::to_string(n); }

std::string overrideKey(int64_t siteType) { return NUV_ServerManager::kSuperUserIpStoreKeyPre + decimal(siteType); }

// Scheme, host and port of an address text; the port defaults by scheme.
struct Origin {
    std::string scheme;
    std::string host;
    std::string port;
    bool operator==(const Origin&) const = default;
};

std::optional<Origin> originOf(const std::string& address) {
    size_t sep = address.find("://");
    if (sep == std::string::npos || sep == 0) return std::nullopt;
    Origin o;
    o.scheme = text::lowercase(address.substr(0, sep));
    std::string rest = address.substr(sep + 3);
    // With no path, query or fragment, find_first_of gives npos and substr keeps the whole rest.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    // What stands before an "@" is user information, not the host, so such an address is refused
    // instead of compared.
    if (rest.find('@') != std::string::npos) return std::nullopt;
    size_t colon = rest.rfind(':');
    if (colon != std::string::npos) {
        o.port = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    // A scheme other than http or https has no default here; without a port of its own it fails
    // the next check.
    if (o.port.empty()) o.port = o.scheme == "https" ? "443" : o.scheme == "http" ? "80" : "";
    o.host = text::lowercase(rest);
    if (o.host.empty() || o.port.empty() || !std::all_of(o.port.begin(), o.port.end(), ::isdigit)) return std::nullopt;
    // Going through a number drops leading zeros, so ports "0443" and "443" compare equal.
    o.port = decimal(text::integerValue(o.port));
    return o;
}

// One key per address and https port; the length keeps the two apart whatever they hold.
std::string stationKey(const std::string& address, const std::string& httpsPort) {
    // Address "ab" with port "1" gives "2:ab1", while "a" with "b1" gives "1:ab1"; without the
    // length both would be "ab1".
    return decimal(int64_t(address.size())) + ":" + address + httpsPort;
}

std::vector<std::string> splitTrimmed(const std::string& list) { return text::components(text::trimming(list), ","); }

} // namespace

std::shared_ptr<NUV_ServerManager> NUV_ServerManager::serverManager() {
    return platform::LaunchScope::shared<NUV_ServerManager>();
}

void NUV_ServerManager::init() {
    for (int64_t t : kSiteTypes) funSiteSelIndexDic_[t] = "0";
}

// Main functions not listed, 5 among them, belong to the user site. The pairs in isStationURL run
// this mapping backwards, so a change here must be carried over there.
int64_t NUV_ServerManager::siteTypeIndexWithMainFun(int64_t mainFun) {
    switch (mainFun) {
    case 1: return kSiteQuote;
    case 3:
    case 6: return kSiteNews;
    case 1000: return kSitePush;
    case 8888: return kSiteTrade;
    default: return kSiteUser;
    }
}

// Checks the stored position against the present list, so a selection left over from a longer list
// gives none instead of reading past the end.
std::optional<size_t> NUV_ServerManager::selectedIndex(int64_t siteType) const {
    auto it = funSiteSelIndexDic_.find(siteType);
    int64_t index = it == funSiteSelIndexDic_.end() ? 0 : text::integerValue(it->second);
    if (index < 0 || size_t(index) >= serverArray_.size()) return std::nullopt;
    return size_t(index);
}

std::optional<std::string> NUV_ServerManager::getUrlPathWithMainFun(int64_t mainFun) {
    // Ends the retry cycle even when an override is returned below. The two cycle fields are
    // shared by the site types, not kept for each one.
    bWriteSwitchOldIndex_ = false;
    switchSiteOldIndex_ = 0;
    int64_t siteType = siteTypeIndexWithMainFun(mainFun);
    if (auto override = getSuperUserIpWithStationCode(siteType)) return override;
    auto index = selectedIndex(siteType);
    if (!index) return std::nullopt;
    return serverArray_[*index]->sStationIp;
}

// Unlike getUrlPathWithMainFun, this leaves an open retry cycle as it is and does not look at
// overrides.
std::optional<std::string> NUV_ServerManager::getHttpsPortWithMainFun(int64_t mainFun) const {
    auto index = selectedIndex(siteTypeIndexWithMainFun(mainFun));
    if (!index) return std::nullopt;
    return serverArray_[*index]->sStationHttpsPort;
}

// Moves one step per call and remembers where the cycle began. With three stations that all serve
// the site and selection 1, the calls give station 2, then station 0, then none; the selection is
// then 0. Further calls keep giving none until getUrlPathWithMainFun closes the cycle.
std::optional<std::string> NUV_ServerManager::switchUrlPathWithMainFun(int64_t mainFun) {
    int64_t siteType = siteTypeIndexWithMainFun(mainFun);
    auto it = funSiteSelIndexDic_.find(siteType);
    int64_t cur = it == funSiteSelIndexDic_.end() ? 0 : text::integerValue(it->second);
    // Only the first call of a cycle records the start; overwriting it later would leave the walk
    // without an end mark.
    if (!bWriteSwitchOldIndex_) {
        bWriteSwitchOldIndex_ = true;
        switchSiteOldIndex_ = cur;
    }
    const int64_t start = switchSiteOldIndex_;
    const int64_t n = int64_t(serverArray_.size());
    std::optional<int64_t> candidate;
    int64_t i = cur + 1;
    if (i >= n) {
        // Past the last station: wrap to station 0, unless the cycle began there.
        if (start != 0 && start < i) candidate = 0;
    } else {
        // At most one pass over the list, so a cycle that began outside the list still ends.
        for (int64_t steps = 0; steps < n && i >= 0; ++steps) {
            if (serverInforIsContainsSiteTypeWithServerInfo(serverArray_[size_t(i)], siteType)) {
                candidate = i;
                break;
            }
            int64_t next = i + 1 == n ? 0 : i + 1;
            // Back at the start without a match: the candidate stays empty, which resets the
            // selection to 0 below.
            if (next == start) break;
            i = next;
        }
    }
    // The cycle began at this station, so landing on it again means the round is complete.
    if (candidate && *candidate == start) candidate.reset();
    // Stored before the override is looked up, so the walk advances and ends even while each step
    // returns the same override address.
    funSiteSelIndexDic_[siteType] = candidate ? decimal(*candidate) : "0";
    // The second test covers the wrap to station 0 when the list is empty.
    if (!candidate || *candidate >= n) return std::nullopt;
    if (auto override = getSuperUserIpWithStationCode(siteType)) return override;
    return serverArray_[size_t(*candidate)]->sStationIp;
}

int64_t NUV_ServerManager::getSelectSiteIndexWithMainFun(int64_t mainFun) const {
    auto it = funSiteSelIndexDic_.find(siteTypeIndexWithMainFun(mainFun));
    return it == funSiteSelIndexDic_.end() ? 0 : text::integerValue(it->second);
}

std::optional<std::string> NUV_ServerManager::urlWithServerInfo(const StationPtr& info) {
    if (!info) return std::nullopt;
    return info->sStationIp;
}

std::optional<std::string> NUV_ServerManager::httpsPortWithServerInfo(const StationPtr& info) {
    if (!info) return std::nullopt;
    return info->sStationHttpsPort;
}

// Codes are compared as whole texts, so 204 is found only as an item that reads exactly "204".
bool NUV_ServerManager::serverInforIsContainsSiteTypeWithServerInfo(const StationPtr& info, int64_t siteType) {
    if (!info || !info->modulelist) return false;
    const auto& list = *info->modulelist;
    return std::find(list.begin(), list.end(), decimal(siteType)) != list.end();
}

void NUV_ServerManager::addDefaultIP(const std::string& ips, const std::string& names, const std::string& httpsPorts,
                                     const std::string& siteFunCodes) {
    auto ipList = splitTrimmed(ips), nameList = splitTrimmed(names), portList = splitTrimmed(httpsPorts),
         codeList = splitTrimmed(siteFunCodes);
    // The four lists run in parallel and the shortest sets the count: three addresses with two
    // names make two stations.
    size_t count = std::min({ipList.size(), nameList.size(), portList.size(), codeList.size()});
    for (size_t k = 0; k < count; ++k) {
        auto info = NUV_StationServerInfo::create();
        info->sStationIp = info->sCityCode = ipList[k];
        info->sStationName = info->sCityName = nameList[k];
        info->sStationHttpsPort = portList[k];
        // A code item "201_204" makes the station serve both site types.
        info->modulelist = text::components(codeList[k], "_");
        appendServer(info);
    }
}

void NUV_ServerManager::appendServer(const StationPtr& info) {
    if (!info) return;
    // Compares pointers, not addresses: another record with the same address stays in the list.
    std::erase(serverArray_, info);
    serverArray_.push_back(info);
}

void NUV_ServerManager::appendServerWithInitData(const std::vector<std::shared_ptr<NUV_StationData>>& stations) {
    // The first station of each address and https port, looked up once, so that a long reply merges in linear time.
    std::unordered_map<std::string, StationPtr> known;
    // try_emplace keeps the first entry of a key, so a later duplicate in the list is never the
    // one updated.
    for (auto& info : serverArray_) known.try_emplace(stationKey(info->sStationIp, info->sStationHttpsPort), info);
    for (const auto& data : stations) {
        std::string address = text::hasPrefix(data->stationIp, "http://")
                                  ? data->stationIp + ":" + data->stationPort + "/"
                                  : "http://" + data->stationIp + ":" + data->stationPort + "/";
        // A new key starts with a null station, which is filled in below before the next entry is
        // read.
        auto [it, added] = known.try_emplace(stationKey(address, data->stationHttpsPort));
        if (!added) {
            // The record is updated in place, so other holders of it see the change; its city
            // fields and speed rating are kept.
            it->second->modulelist = data->modulelist;
            it->second->sStationName = data->stationName;
            continue;
        }
        auto info = NUV_StationServerInfo::create();
        info->sStationIp = info->sCityCode = address;
        info->sStationName = info->sCityName = data->stationName;
        info->sStationHttpsPort = data->stationHttpsPort;
        info->modulelist = data->modulelist;
        serverArray_.push_back(info);
        // Lets a repeat later in the same reply update this record instead of adding a second one.
        it->second = info;
    }
}

void NUV_ServerManager::setSelectSiteWithStationInfo(const StationPtr& info, int32_t siteCode) {
    auto it = std::find(serverArray_.begin(), serverArray_.end(), info);
    // A selection is stored as a position, so a station outside the list cannot be selected and
    // the call changes nothing.
    if (!info || it == serverArray_.end()) return;
    std::string index = decimal(it - serverArray_.begin());
    // This is a site type such as 204, not a main function, and is used as the key unchanged.
    if (siteCode >= 0) {
        funSiteSelIndexDic_[siteCode] = index;
        return;
    }
    if (!info->modulelist) return;
    for (const auto& code : *info->modulelist) funSiteSelIndexDic_[text::integerValue(code)] = index;
}

void NUV_ServerManager::setSelectSiteWithStationIP(const std::string& address, int32_t mainFun) {
    int64_t siteType = siteTypeIndexWithMainFun(mainFun);
    auto override = getSuperUserIpWithStationCode(siteType);
    for (size_t i = 0; i < serverArray_.size(); ++i) {
        std::string compared = serverArray_[i]->sStationIp;
        // getSiteArrayWithMainFun lists trade stations in this form, so the same form is built
        // here before comparing with a text from that list.
        if (mainFun == 8888) compared = tradeForm(override.value_or(compared));
        if (compared == address) funSiteSelIndexDic_[siteType] = decimal(int64_t(i));
    }
}

void NUV_ServerManager::setSuperUserIp(const std::optional<std::string>& address, int64_t siteType) {
    auto& defaults = platform::UserDefaults::standard();
    // An empty text is stored as well, but getSuperUserIpWithStationCode reads it as no override.
    if (address)
        defaults.set(overrideKey(siteType), *address);
    else
        defaults.remove(overrideKey(siteType));
    defaults.synchronize();
}

std::optional<std::string> NUV_ServerManager::getSuperUserIpWithStationCode(int64_t siteType) const {
    auto stored = platform::UserDefaults::standard().string(overrideKey(siteType));
    // An empty override leads nowhere: the stations serve the site instead.
    if (!stored || stored->empty()) return std::nullopt;
    return stored;
}

std::vector<std::string> NUV_ServerManager::getSiteArrayWithMainFun(int64_t mainFun) {
    int64_t siteType = siteTypeIndexWithMainFun(mainFun);
    auto override = getSuperUserIpWithStationCode(siteType);
    std::vector<std::string> sites;
    for (auto& info : serverArray_) {
        if (!serverInforIsContainsSiteTypeWithServerInfo(info, siteType)) {
            // The blank holds the place, so entry k stays station k and the "index" sent with the
            // list points at the right entry.
            sites.emplace_back();
            continue;
        }
        // With an override, each station serving the site shows that one address.
        std::string address = override.value_or(info->sStationIp);
        sites.push_back(mainFun == 8888 ? tradeForm(address) : address);
    }
    return sites;
}

std::string NUV_ServerManager::getSiteJsonStringWithMainFun(int64_t mainFun) {
    platform::ValueArray urls;
    for (auto& s : getSiteArrayWithMainFun(mainFun)) urls.emplace_back(s);
    platform::Value object = platform::Value::dictionary({{"index", decimal(getSelectSiteIndexWithMainFun(mainFun))},
                                                          {"urllist", platform::Value(std::move(urls))},
                                                          {"testurl", ""}});
    // A failed write gives an empty text, not an empty JSON object.
    return platform::json::write(object, true).valueOr("");
}

int64_t NUV_ServerManager::nSwitchSiteSelectIndex() {
    // Main function 5 stands for site 204. The value is kept from the first read on, so later
    // changes of that selection do not show until a negative index is set.
    if (nSwitchSiteSelectIndex_ < 0) nSwitchSiteSelectIndex_ = getSelectSiteIndexWithMainFun(5);
    return nSwitchSiteSelectIndex_;
}

bool NUV_ServerManager::isSelectStationWithIndex(int64_t index) const {
    // The selections are decimal texts, so the index is compared as text; an entry written as "02"
    // would not match 2.
    std::string wanted = decimal(index);
    return std::any_of(funSiteSelIndexDic_.begin(), funSiteSelIndexDic_.end(),
                       [&](const auto& entry) { return entry.second == wanted; });
}

// Writes into the shared record, so other holders see the new address; an index outside the list
// is ignored.
void NUV_ServerManager::replaceIP(const std::string& address, int64_t index) {
    if (index >= 0 && size_t(index) < serverArray_.size()) serverArray_[size_t(index)]->sStationIp = address;
}

bool NUV_ServerManager::isStationURL(const std::string& url) const {
    auto target = originOf(url);
    if (!target) return false;
    auto matches = [&](const std::string& address, const std::optional<std::string>& httpsPort) {
        auto o = originOf(address);
        if (!o || o->host != target->host) return false;
        if (o->scheme == target->scheme && o->port == target->port) return true;
        return httpsPort && target->scheme == "https" && decimal(text::integerValue(*httpsPort)) == target->port;
    };
    for (auto& info : serverArray_)
        if (matches(info->sStationIp, info->sStationHttpsPort)) return true;
    // An override keeps the selected station's https port.
    const std::pair<int64_t, int64_t> siteMainFuns[] = {
        {kSiteTrade, 8888}, {kSiteQuote, 1}, {kSiteNews, 6}, {kSiteUser, 5}, {kSitePush, 1000}};
    for (auto [siteType, mainFun] : siteMainFuns) {
        auto override = getSuperUserIpWithStationCode(siteType);
        if (override && matches(*override, getHttpsPortWithMainFun(mainFun))) return true;
    }
    return false;
}

bool NUV_ServerManager::isStationHost(const std::string& host) const {
    if (host.empty()) return false;
    // originOf gives hosts in lower case, so the argument has to be lowered too.
    const std::string wanted = text::lowercase(host);
    auto matches = [&](const std::string& address) {
        auto o = originOf(address);
        return o && o->host == wanted;
    };
    for (auto& info : serverArray_)
        if (matches(info->sStationIp)) return true;
    for (int64_t siteType : {kSiteTrade, kSiteQuote, kSiteNews, kSiteUser, kSitePush}) {
        auto override = getSuperUserIpWithStationCode(siteType);
        if (override && matches(*override)) return true;
    }
    return false;
}

// The https port is that of the station selected for trade, whichever address is passed in; with
// no valid selection an empty port is handed on.
std::string NUV_ServerManager::tradeForm(const std::string& address) const {
    return NUV_Manage::nuv_httpToHttpsUrl(address, getHttpsPortWithMainFun(8888).value_or("")) + "api/trade/";
}
