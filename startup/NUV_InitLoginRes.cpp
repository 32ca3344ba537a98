/*
 * Reads the init-login reply's headers and JSON body into typed records and writes those records
 * out again as a key-value dictionary. Both body entry points end in readBody, which takes the
 * soft type and the calendar day as arguments, so one body can be read again later under the same
 * conditions. The byte entry point also keeps the body it parsed. takeReadBody hands that over
 * once, together with the header values, and keyValuesOf builds a fresh reply from it.
 */
#include "startup/NUV_InitLoginRes.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_StationData.h"
#include "platform/core/Clock.h"
#include "platform/core/Text.h"
#include "startup/NUV_AdvtInfoData.h"
#include "startup/NUV_DefaultStockData.h"
#include "startup/NUV_DownZxgTypeData.h"
#include "startup/NUV_NoticeData.h"
#include "startup/NUV_ParamData.h"
#include "startup/NUV_StationConfigData.h"
#include "startup/NUV_UpgradeInfoData.h"
#include "startup/NUV_VersionNumData.h"
#include "startup/NUV_h5Data.h"
#include "startup/UQ_InfoAppData.h"
#include "startup/UQ_ZiXuanHeadInfoData.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <cstdio>
#include <tuple>
#include <utility>

APP_REGISTER_CLASS(NUV_InitLoginRes);

namespace {

using platform::Value;
using Text = std::optional<std::string>;

// A text field "as sent": the server sends text; a number counts by its printed form; any other kind (null, a
// list, an object) counts as absent.
Text textOf(const Value* value) {
    if (!value) return std::nullopt;
    if (value->isString()) return value->asString();
    if (value->isNumber()) return value->numberDescription();
    return std::nullopt;
}

Text textOf(const Value& entry, const char* key) { return textOf(entry.find(key)); }

// The "%@" form: absent values print as "(null)".
std::string textForm(const Value& entry, const char* key) { return textOf(entry, key).value_or("(null)"); }

// A field sent as text or as a number takes the same path; an absent one is parsed from the text
// "(null)", which has no leading digits.
int64_t integerOf(const Value& entry, const char* key) { return platform::text::integerValue(textForm(entry, key)); }

// The entries of a list key that are objects; none unless the key holds a non-empty list. Entries of another kind
// are left out.
std::optional<std::vector<const Value*>> entriesOf(const Value& body, const char* key) {
    const Value* list = body.find(key);
    if (!list || !list->isArray() || list->empty()) return std::nullopt;
    // The pointers lead into body, so they are usable only while body lives unchanged. A non-empty
    // list without objects, such as [1, 2], gives an empty vector, which callers can tell from a
    // missing list.
    std::vector<const Value*> entries;
    for (const Value& entry : *list->arrayPtr())
        if (entry.isDictionary()) entries.push_back(&entry);
    return entries;
}

// One record per object entry of a non-empty list; unset when none is left.
template <class T, class Fill>
NUV_InitLoginRes::List<T> recordsOf(const Value& body, const char* key, Fill fill) {
    auto entries = entriesOf(body, key);
    if (!entries) return std::nullopt;
    std::vector<std::shared_ptr<T>> records;
    records.reserve(entries->size());
    for (const Value* entry : *entries) {
        auto record = T::create();
        // fill decides whether a record is kept: three entries of which it accepts one give a list
        // of one. When it rejects them all, the result is unset, the same as for a missing key.
        if (fill(*entry, *record)) records.push_back(std::move(record));
    }
    if (records.empty()) return std::nullopt;
    return records;
}

// The advert layouts build on each other: each later form reads what the earlier one reads and
// adds fields.
enum class AdvtForm { First, Second, Third };

void fillAdvt(const Value& e, NUV_AdvtInfoData& r, AdvtForm form) {
    r.advtTitle = textOf(e, "advtTitle");
    r.advtPosition = textOf(e, "advtPosition");
    r.advtContent = textOf(e, "advtContent");
    r.picUrl = textOf(e, "picUrl");
    r.advtLinked = textOf(e, "advtLinked");
    r.memo = textOf(e, "memo");
    r.advtType = integerOf(e, "advtType");
    r.titleVisibility = textOf(e, "src_TitleVisibility");
    r.webviewloginFlag = textOf(e, "webViewLoginFlag");
    // The first form stops here, so its validity days, src_TitleVisibility and ordernum stay unset
    // even when the entry carries them.
    if (form == AdvtForm::First) return;
    r.endtime = textOf(e, "endtime");
    r.starttime = textOf(e, "starttime");
    r.src_TitleVisibility = textOf(e, "src_TitleVisibility");
    if (form == AdvtForm::Third) r.ordernum = textOf(e, "ordernum");
}

// Keeps each object entry whatever its validity days; only the third form is filtered by day, in
// readBody.
NUV_InitLoginRes::List<NUV_AdvtInfoData> advertsOf(const Value& body, const char* key, AdvtForm form) {
    return recordsOf<NUV_AdvtInfoData>(body, key, [form](const Value& e, NUV_AdvtInfoData& r) {
        fillAdvt(e, r, form);
        return true;
    });
}

// "yyyy-MM-dd" (the month and day may have one digit) as a comparable calendar day.
std::optional<std::tuple<int, int, int>> calendarDay(const std::string& text) {
    int y = 0, m = 0, d = 0, used = 0;
    // %n stores how many characters were consumed and does not count in the return value, hence 3
    // for four targets. Comparing it with the length rejects trailing text: "2024-05-01 10:00"
    // yields three numbers, but 10 characters used out of 16.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%n", &y, &m, &d, &used) != 3 || size_t(used) != text.size())
        return std::nullopt;
    // The month is checked before daysInMonth is asked about it. "2023-02-29" passes the month
    // test and then fails, as that February has 28 days.
    if (m < 1 || m > 12 || d < 1 || d > platform::Calendar::daysInMonth(y, m)) return std::nullopt;
    return std::tuple{y, m, d};
}

using CalendarDay = std::tuple<int, int, int>;

// Today in the device's zone, compared by day: the week-based year would put the last days of December into the
// next year.
CalendarDay today() {
    auto now = platform::Calendar::components(platform::Clock::now(), platform::Clock::localTimeZone());
    return {now.year, now.month, now.day};
}

bool isAdValidOn(const std::optional<std::string>& start, const std::optional<std::string>& end,
                 const CalendarDay& day) {
    // A missing day at either end makes the advert invalid; there is no open-ended period.
    if (!start || !end) return false;
    auto first = calendarDay(*start), last = calendarDay(*end);
    if (!first || !last) return false;
    // Tuples compare by year, then month, then day, so a period may cross the new year: from
    // 2024-12-30 to 2025-01-02 includes 2025-01-01, the year deciding the first comparison and the
    // day the second.
    return *first <= day && day <= *last;
}

// The list must be set: it is dereferenced without a check, so keyValues tests each one before
// calling.
template <class T>
platform::Value listForm(const NUV_InitLoginRes::List<T>& list) {
    platform::ValueArray items;
    items.reserve(list->size());
    for (const auto& record : *list) items.push_back(record->keyValues());
    return platform::Value(std::move(items));
}

} // namespace

// Names are matched without regard to case. A header that is not sent leaves its field as it was,
// while one sent with a value that is neither text nor a number clears it.
void NUV_InitLoginRes::unpackHeaderWithDictionary(const platform::Value& headers, int16_t) {
    if (!headers.isDictionary()) return;
    for (const auto& [name, value] : *headers.dictionaryPtr()) {
        if (platform::text::equalsIgnoringCase(name, "user_lvl")) user_lvl = textOf(&value);
        if (platform::text::equalsIgnoringCase(name, "nuv_auth_type")) nuv_auth_type = textOf(&value);
    }
}

// Carries everything the reading depends on, so that keyValuesOf asks neither the settings nor the
// clock.
struct NUV_InitLoginRes::ReadBody {
    Value body;
    std::string softType;
    CalendarDay day;
    Text user_lvl;
    Text nuv_auth_type;
};

void NUV_InitLoginRes::unpackBodyWithNSData(const platform::Data& body, int16_t) {
    // The parsed body is kept, not freed here: whoever takes it may read it again, and free it, on another thread.
    auto read = std::make_shared<ReadBody>();
    // When JsonRes gives nothing a default Value stands in, so readBody still runs and the fields
    // it resets first do not keep an earlier reply's values.
    read->body = NUV_PublicMethod::JsonRes(body).value_or(Value());
    // The soft type and day are fixed here and used for the first reading too; a later one applies
    // the same two even if the settings or the date have changed by then.
    read->softType = NUV_SettingManager::shareInstance()->sSoftType;
    read->day = today();
    readBody(read->body, read->softType, read->day);
    readBody_ = std::move(read);
}

void NUV_InitLoginRes::unpackBodyWithValue(const platform::Value& body) {
    // Drops a body kept from an earlier byte read, so that takeReadBody cannot hand out one that
    // no longer matches the records.
    readBody_.reset();
    readBody(body, NUV_SettingManager::shareInstance()->sSoftType, today());
}

std::shared_ptr<NUV_InitLoginRes::ReadBody> NUV_InitLoginRes::takeReadBody() {
    // The header values are filled in here and not while the body is read, so it does not matter
    // whether the headers were unpacked before or after the body, as long as both are done by now.
    if (readBody_) {
        readBody_->user_lvl = user_lvl;
        readBody_->nuv_auth_type = nuv_auth_type;
    }
    return std::exchange(readBody_, nullptr);
}

platform::Value NUV_InitLoginRes::keyValuesOf(const ReadBody& read) {
    // Works on a reply of its own, so the records built here are shared with no other reply and
    // those already handed on are not touched.
    auto reply = NUV_InitLoginRes::create();
    reply->user_lvl = read.user_lvl;
    reply->nuv_auth_type = read.nuv_auth_type;
    reply->readBody(read.body, read.softType, read.day);
    return reply->keyValues();
}

void NUV_InitLoginRes::readBody(const platform::Value& body, const std::string& softType, const CalendarDay& day) {
    // These three are assigned further down only when their key has a usable value, so they are
    // cleared first; otherwise a second reading would keep the old ones.
    versionNum.reset();
    topAdInfo.reset();
    deptinfosArray.clear();
    bodyWasJsonObject = body.isDictionary();
    // errCode is unset both for a body that is no object and for one without the field;
    // bodyWasJsonObject tells the two apart.
    errCode = bodyWasJsonObject ? textOf(body, "errCode") : std::nullopt;
    if (!bodyWasJsonObject) return;

    station = recordsOf<NUV_StationData>(body, "station", [](const Value& e, NUV_StationData& r) {
        // Station texts that are absent become empty strings, not unset values.
        r.stationIp = textOf(e, "stationIp").value_or("");
        r.stationPort = textOf(e, "stationPort").value_or("");
        r.stationName = textOf(e, "stationName").value_or("");
        r.stationHttpsPort = textOf(e, "stationHttpsPort").value_or("");
        // The module list is created as soon as the key holds a list, even an empty one; a missing
        // key leaves the field untouched. Codes that are neither text nor a number are skipped.
        if (const Value* codes = e.find("modulelist"); codes && codes->isArray()) {
            r.modulelist.emplace();
            for (const Value& code : *codes->arrayPtr())
                if (auto text = textOf(&code)) r.modulelist->push_back(*text);
        }
        return true;
    });

    // One record; each entry in order overwrites what it holds, a null counting as present. The kept file holds
    // the record itself, which reads as a list of one.
    auto versionEntries = entriesOf(body, "versionNum");
    if (const Value* one = body.find("versionNum"); one && one->isDictionary())
        versionEntries = std::vector<const Value*>{one};
    if (auto& entries = versionEntries) {
        versionNum = NUV_VersionNumData::create();
        for (const Value* e : *entries) {
            // contains lets a null through, which textForm prints as "(null)". After an entry with
            // "1.2", a second entry with null leaves "(null)", while a second entry without the
            // key leaves "1.2".
            if (e->contains("betaVersionNo")) versionNum->betaVersionNo = textForm(*e, "betaVersionNo");
            if (e->contains("onlineVersionNo")) versionNum->onlineVersionNo = textForm(*e, "onlineVersionNo");
        }
    }

    defaultStock = recordsOf<NUV_DefaultStockData>(body, "defaultStock", [](const Value& e, auto& r) {
        r.appsId = textOf(e, "appsId");
        r.stock_code = textOf(e, "stock_code");
        r.group = textOf(e, "group");
        r.market_code = textOf(e, "market_code");
        return true;
    });
    downZxgType = recordsOf<NUV_DownZxgTypeData>(body, "downZxgType", [](const Value& e, auto& r) {
        r.appsId = textOf(e, "appsId");
        r.type = textOf(e, "type");
        return true;
    });
    notice = recordsOf<NUV_NoticeData>(body, "notice", [](const Value& e, auto& r) {
        r.content = textOf(e, "content");
        r.priority = textOf(e, "priority");
        r.validTime = textOf(e, "validTime");
        r.type = textOf(e, "type");
        r.title = textOf(e, "title");
        r.cpId = textOf(e, "cpId");
        r.imageUrl = textOf(e, "imageUrl");
        r.srcUrl = textOf(e, "srcUrl");
        r.userType = textOf(e, "userType");
        r.funcType = textOf(e, "funcType");
        r.functionCode = textOf(e, "functionCode");
        return true;
    });
    upgradeInfo = recordsOf<NUV_UpgradeInfoData>(body, "upgradeInfo", [&softType](const Value& e, auto& r) {
        // Offers for another soft type are dropped before anything is filled in. An entry without
        // "ctCode" is compared as "(null)" and so normally falls out too. When no offer matches,
        // upgradeInfo ends unset, just as if none had been sent.
        if (textForm(e, "ctCode") != softType) return false;
        r.ctName = textOf(e, "ctName");
        r.ctCode = textOf(e, "ctCode");
        r.upgradeCategory = textOf(e, "upgradeCategory");
        r.upgradeMode = textOf(e, "upgradeMode");
        r.downloadAddr = textOf(e, "downloadAddr");
        r.version = textOf(e, "version");
        r.upgradeMsg = textOf(e, "upgradeMsg");
        r.type = textOf(e, "type");
        return true;
    });
    stationConfig = recordsOf<NUV_StationConfigData>(body, "stationConfig", [](const Value& e, auto& r) {
        r.stationCount = textOf(e, "stationCount");
        r.stationLoadRange = textOf(e, "stationLoadRange");
        r.speedLoadRate = textOf(e, "speedLoadRate");
        return true;
    });
    appsInfo = recordsOf<UQ_InfoAppData>(body, "appsInfo", [](const Value& e, auto& r) {
        r.serviceHotline = textOf(e, "serviceHotline");
        r.serviceAccountCode = textOf(e, "serviceAccountCode");
        return true;
    });
    h5UpgradePatch = recordsOf<NUV_h5Data>(body, "h5UpgradePatch", [](const Value& e, auto& r) {
        // Size, publish status and upgrade category use the printed form, so a missing one becomes
        // the text "(null)" and not an unset value. A test of the category against "0" therefore
        // sees a missing one as different.
        r.h5FileSize = textForm(e, "fileSize");
        r.h5DownloadAddr = textOf(e, "downloadAddr");
        r.h5FileName = textOf(e, "fileName");
        r.h5PulishStatus = textForm(e, "publishStatus");
        r.h5VersionNum = textOf(e, "versionNum");
        r.h5Type = textOf(e, "type");
        r.h5UpgradeCategory = textForm(e, "upgradeCategory");
        r.h5PushCategory = textOf(e, "pushCategory");
        r.h5UpgradeMsg = textOf(e, "upgradeMsg");
        return true;
    });

    advtNewInfoArray = advertsOf(body, "advtnewInfo", AdvtForm::Second);
    // The third form replaces the first whenever it is sent, even when no advert is valid today; the first is read
    // only when it is not replaced.
    if (auto entries = entriesOf(body, "advtInfoV3")) {
        // Created before the filter runs, so entries that are all outside their days give a set
        // but empty list, unlike recordsOf, which gives unset when nothing is left.
        advtInfoArray.emplace();
        for (const Value* e : *entries) {
            if (!isAdValidOn(textOf(*e, "starttime"), textOf(*e, "endtime"), day)) continue;
            auto record = NUV_AdvtInfoData::create();
            fillAdvt(*e, *record, AdvtForm::Third);
            advtInfoArray->push_back(std::move(record));
        }
    } else {
        // A present "advtInfo" key wins even when it yields no adverts. Only when it is absent is
        // "advtnewInfo" read a second time, here in the first form and thus without its validity
        // days.
        advtInfoArray = advertsOf(body, body.contains("advtInfo") ? "advtInfo" : "advtnewInfo", AdvtForm::First);
    }

    if (const Value* branches = body.find("deptinfos"); branches && branches->isArray())
        deptinfosArray = *branches->arrayPtr();

    params = recordsOf<NUV_ParamData>(body, "params", [](const Value& e, auto& r) {
        r.param_name = textOf(e, "param_name");
        r.param_value = textOf(e, "param_value");
        return true;
    });

    // Only an object is accepted here, not a list. The start and end times are kept as text and
    // are not compared with the day.
    if (const Value* top = body.find("topAdInfo"); top && top->isDictionary()) {
        topAdInfo = UQ_ZiXuanHeadInfoData::create();
        topAdInfo->title = textOf(*top, "title");
        topAdInfo->functionCode = textOf(*top, "functionCode");
        topAdInfo->srcUrl = textOf(*top, "srcUrl");
        topAdInfo->startTime = textOf(*top, "startTime");
        topAdInfo->endTime = textOf(*top, "endTime");
        topAdInfo->adInfoID = integerOf(*top, "adInfoID");
    }
}

// A missing errCode counts as success. recordsOf never gives a set but empty list, so testing the
// optional is enough: errCode "0" with an empty station list still gives false.
bool NUV_InitLoginRes::configuresTheRun() const { return station && (!errCode || *errCode == "0"); }

bool NUV_InitLoginRes::isAdValidWithStartTime(const std::optional<std::string>& start,
                                              const std::optional<std::string>& end) {
    // Reads the clock at each call, while readBody judges by the day handed to it, so the two can
    // differ for the same advert once midnight has passed.
    return isAdValidOn(start, end, today());
}

platform::Value NUV_InitLoginRes::keyValues() const {
    auto values = platform::Value::dictionary();
    if (user_lvl) values.set("user_lvl", *user_lvl);
    if (nuv_auth_type) values.set("nuv_auth_type", *nuv_auth_type);
    if (station) values.set("station", listForm(station));
    // Written as a single object and not as a list, a shape readBody accepts as well.
    if (versionNum) values.set("versionNum", versionNum->keyValues());
    if (defaultStock) values.set("defaultStock", listForm(defaultStock));
    if (downZxgType) values.set("downZxgType", listForm(downZxgType));
    if (notice) values.set("notice", listForm(notice));
    if (upgradeInfo) values.set("upgradeInfo", listForm(upgradeInfo));
    if (stationConfig) values.set("stationConfig", listForm(stationConfig));
    if (appsInfo) values.set("appsInfo", listForm(appsInfo));
    if (h5UpgradePatch) values.set("h5UpgradePatch", listForm(h5UpgradePatch));
    // The adverts go under their property names, which differ from the body's keys "advtInfo",
    // "advtnewInfo" and "advtInfoV3" that readBody looks for.
    if (advtInfoArray) values.set("advtInfoArray", listForm(advtInfoArray));
    if (advtNewInfoArray) values.set("advtNewInfoArray", listForm(advtNewInfoArray));
    // Set even without branches, as an empty list; the other keys appear only when their property
    // holds a value.
    values.set("deptinfosArray", platform::Value(deptinfosArray));
    if (params) values.set("params", listForm(params));
    if (topAdInfo) values.set("topAdInfo", topAdInfo->keyValues());
    return values;
}
