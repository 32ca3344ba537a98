#pragma once

#include "net/request_library/UQServerManagerReachAble.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_StationServerInfo;
class NUV_StationData;

// The station site table: the known stations, the selected station per site type, the super-user overrides
// and the walk to the next station of a site when a call fails. Site types: 201 trade pages, 202 quotes,
// 203 news and alerts, 204 user and system services, 208 messages and push. Main thread only.
class NUV_ServerManager : public platform::Object, public UQServerManagerReachAble {
    APP_OBJECT(NUV_ServerManager, platform::Object)
public:
    using StationPtr = std::shared_ptr<NUV_StationServerInfo>;

    static constexpr int64_t kSiteTrade = 201;
    static constexpr int64_t kSiteQuote = 202;
    static constexpr int64_t kSiteNews = 203;
    static constexpr int64_t kSiteUser = 204;
    static constexpr int64_t kSitePush = 208;
    static constexpr const char* kSuperUserIpStoreKeyPre = "SuperUserIpStoreKeyPre_";

    // The one table of the launch, made on first use; it lives in memory only, so a new launch starts empty.
    static std::shared_ptr<NUV_ServerManager> serverManager();

    static int64_t siteTypeIndexWithMainFun(int64_t mainFun);

    // The base address for the main function's site: its super-user override, else the selected station's
    // address. Closes any open retry cycle.
    std::optional<std::string> getUrlPathWithMainFun(int64_t mainFun);
    std::optional<std::string> getHttpsPortWithMainFun(int64_t mainFun) const;
    // Moves the site's selection to the next station serving it and gives that station's address (or the
    // override); none when the cycle over the site's stations is complete.
    std::optional<std::string> switchUrlPathWithMainFun(int64_t mainFun) override;
    int64_t getSelectSiteIndexWithMainFun(int64_t mainFun) const;

    static std::optional<std::string> urlWithServerInfo(const StationPtr& info);
    static std::optional<std::string> httpsPortWithServerInfo(const StationPtr& info);
    static bool serverInforIsContainsSiteTypeWithServerInfo(const StationPtr& info, int64_t siteType);

    // Builds stations from comma-separated addresses, names, https ports and "_"-joined site-code lists.
    void addDefaultIP(const std::string& ips, const std::string& names, const std::string& httpsPorts,
                      const std::string& siteFunCodes);
    // Moves that very object to the end of the list (appends it when it is not there).
    void appendServer(const StationPtr& info);
    // Merges the stations of the init-login reply, in order: one equal in address and https port to a station of the
    // list (or to one merged before it) updates that station, any other is appended.
    void appendServerWithInitData(const std::vector<std::shared_ptr<NUV_StationData>>& stations);
    // Selects the station for the site type, or for every site type it serves when the code is negative.
    void setSelectSiteWithStationInfo(const StationPtr& info, int32_t siteCode);
    // Selects, for the main function's site type, the (last) station whose address equals the text.
    void setSelectSiteWithStationIP(const std::string& address, int32_t mainFun);

    std::vector<StationPtr>& getServerArray() { return serverArray_; }
    // Site type -> selected index as decimal text.
    std::map<int64_t, std::string>& getFunSiteSelIndexDic() { return funSiteSelIndexDic_; }

    // Super-user overrides, kept in the user defaults; none removes the override.
    void setSuperUserIp(const std::optional<std::string>& address, int64_t siteType);
    std::optional<std::string> getSuperUserIpWithStationCode(int64_t siteType) const;

    // One entry per station: "" when it does not serve the site, else its address (trade form for 8888).
    std::vector<std::string> getSiteArrayWithMainFun(int64_t mainFun);
    // {"index": selected index, "urllist": getSiteArrayWithMainFun, "testurl": ""} as pretty JSON.
    std::string getSiteJsonStringWithMainFun(int64_t mainFun);

    // The hand-picked station of the station screens; while unset, reading takes site 204's selection.
    int64_t nSwitchSiteSelectIndex();
    void setNSwitchSiteSelectIndex(int64_t index) { nSwitchSiteSelectIndex_ = index; }

    bool isSelectStationWithIndex(int64_t index) const;
    void cleanServerList() { serverArray_.clear(); }
    void replaceIP(const std::string& address, int64_t index);

    // Whether the URL leads to one of the broker's own stations (a station's address, its https port, or a
    // super-user override): only those get the stored login cookies.
    bool isStationURL(const std::string& url) const;
    // The same for a bare host name, as the request library gives it (any scheme and port of that host).
    bool isStationHost(const std::string& host) const;

protected:
    NUV_ServerManager() = default;
    // Every site type selects station 0.
    void init();

private:
    std::optional<size_t> selectedIndex(int64_t siteType) const;
    std::string tradeForm(const std::string& address) const;

    std::vector<StationPtr> serverArray_;
    std::map<int64_t, std::string> funSiteSelIndexDic_;
    int64_t switchSiteOldIndex_ = 0;
    bool bWriteSwitchOldIndex_ = false;
    int64_t nSwitchSiteSelectIndex_ = -1;
};
