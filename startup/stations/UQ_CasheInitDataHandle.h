#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class NUV_InitLoginRes;
class NUV_StationData;
class NUV_DefaultStockData;
class NUV_NoticeData;
class NUV_h5Data;
class NUV_ParamData;
class NUV_AdvtInfoData;

// Copies an init-login reply (an answer, or the kept "app-init-config.json") into the places the app reads it
// from: the settings store, the station site table and the watch-list. Settings lists hold the reply's records
// as object values (NUV_UpgradeInfoData, NUV_h5Data, NUV_ParamData, NUV_AdvtInfoData) or, for the notices and
// the activity, dictionaries. Class operations only; main thread.
class UQ_CasheInitDataHandle : public platform::Object {
    APP_OBJECT(UQ_CasheInitDataHandle, platform::Object)
public:
    template <class T>
    using Records = std::vector<std::shared_ptr<T>>;

    // Stations kept of an init-login reply, the first ones listed. A broker runs a few dozen; every one kept is
    // stored in the settings, shown by the station screens and asked by each speed test at once, so a reply listing
    // thousands would tie up the start-up.
    static constexpr size_t kMaxInitStations = 64;

    // The whole pass; at its end the settings store persists the station, watch-list and station-choice keys.
    static void uq_casheInitLoginRes(const NUV_InitLoginRes& reply);

    static void setDefaultZiXuanStock(const Records<NUV_DefaultStockData>& stocks);
    static void saveSiteInfor(const Records<NUV_StationData>& stations);
    static void saveNoticeInfor(const Records<NUV_NoticeData>& notices);
    static void savedeptinfos(const platform::ValueArray& branches);
    static void saveLocalH5Info(const std::optional<Records<NUV_h5Data>>& packages);
    static void saveInitParamsArray(const std::optional<Records<NUV_ParamData>>& params);
    static void saveZiXuanAdInfoMessage(const NUV_InitLoginRes& reply);
    // Picture addresses become absolute on the user-services station (changed in the records themselves); with
    // no such station they stay as sent.
    static void resetAdInfoPicurlWith(const std::optional<Records<NUV_AdvtInfoData>>& adverts,
                                      const std::optional<Records<NUV_AdvtInfoData>>& newAdverts);
    static void saveDownZxgTypeWith(const NUV_InitLoginRes& reply);
    static void saveAppInfoWithData(const NUV_InitLoginRes& reply);
    static void saveStationConfigWithData(const NUV_InitLoginRes& reply);
    // A newer page-configuration version (not part of the pass): keeps the higher of the stored and the given
    // version and asks for the configuration file at the next global-data update.
    static void saveVersionNum(const std::string& version);

protected:
    UQ_CasheInitDataHandle() = default;
};
