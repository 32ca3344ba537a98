#pragma once

#include "net/NUV_BaseRes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

class NUV_StationData;
class NUV_VersionNumData;
class NUV_DefaultStockData;
class NUV_DownZxgTypeData;
class NUV_NoticeData;
class NUV_UpgradeInfoData;
class NUV_StationConfigData;
class UQ_InfoAppData;
class NUV_h5Data;
class NUV_AdvtInfoData;
class NUV_ParamData;
class UQ_ZiXuanHeadInfoData;

// The init-login reply (5, 1), and what "app-init-config.json" gives back: the stations and station-choice
// parameters, the default watch-list, notices, app and H5 upgrade offers, adverts, branches, named server
// parameters and the top advert of the watch-list. A list stays unset unless the body sent it as a non-empty
// list; values of another kind than the documented one count as absent.
class NUV_InitLoginRes : public NUV_BaseRes {
    APP_OBJECT(NUV_InitLoginRes, NUV_BaseRes)
public:
    template <class T>
    using List = std::optional<std::vector<std::shared_ptr<T>>>;

    std::optional<std::string> user_lvl;
    // Its integer value, when non-zero, sends the first run of a version to registration.
    std::optional<std::string> nuv_auth_type;
    List<NUV_StationData> station;
    std::shared_ptr<NUV_VersionNumData> versionNum;
    bool isHoliday = false;
    List<NUV_DefaultStockData> defaultStock;
    List<NUV_DownZxgTypeData> downZxgType;
    List<NUV_NoticeData> notice;
    List<NUV_UpgradeInfoData> upgradeInfo; // only the offers for the app's soft type
    List<NUV_StationConfigData> stationConfig;
    List<UQ_InfoAppData> appsInfo;
    List<NUV_h5Data> h5UpgradePatch;
    bool bCarrierOn = false;
    List<NUV_AdvtInfoData> advtInfoArray;
    List<NUV_AdvtInfoData> advtNewInfoArray;
    platform::ValueArray deptinfosArray; // the entries as sent; empty when the body has none
    List<NUV_ParamData> params;
    std::shared_ptr<UQ_ZiXuanHeadInfoData> topAdInfo;

    // Whether the body was a JSON object: a broken answer (not JSON, another kind, empty) is told from an
    // answer that carries nothing.
    bool bodyWasJsonObject = false;
    // The body's own status, when it sent one ("0": done).
    std::optional<std::string> errCode;

    // Whether the answer configures the run: no failure code, and at least one station. Only such an answer
    // replaces the kept configuration and is applied; an error body, "{}" or an empty station list would leave the
    // next launch without its stations and without the kept secret.
    bool configuresTheRun() const;

    void unpackHeaderWithDictionary(const platform::Value& headers, int16_t cmdVersion) override;
    void unpackBodyWithNSData(const platform::Data& body, int16_t cmdVersion) override;
    // Reads an already decoded body (the kept file, benchmarks); the same rules as unpackBodyWithNSData.
    void unpackBodyWithValue(const platform::Value& body);

    // Whether today (the device's calendar day) lies from the start day to the end day, both included. Texts are
    // "yyyy-MM-dd"; one that is not such a day makes the advert invalid.
    static bool isAdValidWithStartTime(const std::optional<std::string>& start, const std::optional<std::string>& end);

    // The key-value form: one entry per property that holds a value, records as their own key-value forms.
    platform::Value keyValues() const;

    // The body a reply was read from (unpackBodyWithNSData), with what the reading depended on (the app's soft
    // type, the day) and the header values: enough to read it again away from the main thread, where the records,
    // handed on to the settings, may not be read.
    struct ReadBody;
    // Takes the body this reply was read from, with its header values as they are now; null when the reply was
    // read from a value, or the body was taken already.
    std::shared_ptr<ReadBody> takeReadBody();
    // keyValues() of the reply as it was read. Any thread.
    static platform::Value keyValuesOf(const ReadBody& read);

protected:
    NUV_InitLoginRes() = default;

private:
    // The body's rules, with the soft type whose upgrade offers are kept and the day adverts are valid on.
    void readBody(const platform::Value& body, const std::string& softType, const std::tuple<int, int, int>& day);

    std::shared_ptr<ReadBody> readBody_;
};
