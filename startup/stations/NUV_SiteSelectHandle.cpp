/*
 * Times all stations in parallel and hands out the module codes among those that qualify.
 * testSiteSpeed sends the requests; each answer or failure adjusts the counters and then asks
 * checkSitePriorytySelect whether the run can end. It ends either in a weighted draw, same-carrier
 * stations first, or, with no usable station, in handing out codes in list order. Both ways take
 * codes off appNoSelFunCodeArray_ through giveOpenCodes and finish in siteSelectCompleteToInit.
 * From then on bComplete_ makes late callbacks do nothing.
 */
#include "startup/stations/NUV_SiteSelectHandle.h"

#include "foundation/NUV_PublicMethod.h"
#include "net/NUV_ConnectionManager.h"
#include "net/NUV_ServerManager.h"
#include "net/NUV_StationServerInfo.h"
#include "net/NUV_TestSpeedReq.h"
#include "net/NUV_TestSpeedRes.h"
#include "net/ReceiverData.h"
#include "platform/core/Clock.h"
#include "platform/core/MainThread.h"
#include "platform/core/Text.h"
#include "startup/settings/store/NUV_SettingManager.h"
#include "startup/settings/store/NUV_SupportFunManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

namespace {

// These codes are all open at the start of a run. They are matched as text against a station's
// module list but passed to the site table as numbers, "201" as 201.
const char* const kModuleCodes[] = {"201", "202", "203", "204", "208"};

double now() { return platform::Clock::now().secondsSince1970; }

bool isSpeedTestRecord(const std::shared_ptr<ReceiverData>& data) {
    return data && data->mainFun == 5 && data->slaveFun == 11;
}

// The values the draw's r can take: 0 .. |sum| - 1, or every 32-bit number when the sum is 0.
int64_t largestDraw(int64_t sum) {
    // A sum of 10 and a sum of -10 both give 9 here, since r is the remainder of a non-negative
    // number.
    if (sum == 0) return int64_t(std::numeric_limits<uint32_t>::max());
    // Only the magnitude matters: the remainder of a non-negative number keeps its sign.
    return (sum == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : std::llabs(sum)) - 1;
}

// Whether some value r can take lies strictly inside one score's running interval; when none does, every draw
// misses and drawing again cannot end.
bool someScoreCanBeHit(const std::vector<int64_t>& scores) {
    int64_t sum = 0;
    for (int64_t s : scores) sum += s;
    const int64_t top = largestDraw(sum);
    int64_t before = 0;
    for (int64_t s : scores) {
        // The interval is open at both ends. Scores {1, 1} give (0, 1) and (1, 2), which hold no
        // whole number, so the result is false; {3} gives (0, 3), which r = 1 or 2 can hit. The
        // lower bound is held at 0 because r is never negative.
        const int64_t after = before + s;
        const int64_t low = std::max<int64_t>(before + 1, 0);
        const int64_t high = std::min<int64_t>(after - 1, top);
        if (low <= high) return true;
        before = after;
    }
    return false;
}

} // namespace

NUV_SiteSelectHandle::RandomSource NUV_SiteSelectHandle::systemRandom() {
    // The engine sits behind a shared pointer because a std::function can be copied: copies then
    // advance one common sequence instead of each repeating the same numbers.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return uint32_t((*engine)()); };
}

void NUV_SiteSelectHandle::init() { random = systemRandom(); }

void NUV_SiteSelectHandle::testSiteSpeed() {
    APP_ASSERT_MAIN_THREAD();
    // bStarted_ is never cleared, so the counters and bComplete_ belong to exactly one run.
    if (bStarted_) return;
    bStarted_ = true;
    nResTestSiteTotalNum_ = 0;
    nResTestSiteAbleNum_ = 0;
    // Without the switch the run still needs a time-out and a divisor for the rating: the longest one.
    nResTestSitSpeedTimeNum_ = 15;
    // The time is also the divisor of the rating, so it changes the scores: an answer after 2.5
    // seconds rates 50 with 5 seconds, 68 with 8 and 83 with 15.
    if (NUV_SupportFunManager::shareInstance()->bNeedInitSiteSpeed && NUV_PublicMethod::isNetworkEnable())
        nResTestSitSpeedTimeNum_ = NUV_PublicMethod::netWorkstatusIs2G() ? 8 : 5;

    stationServerInfoArray_ = NUV_ServerManager::serverManager()->getServerArray();
    auto self = sharedAs<NUV_SiteSelectHandle>();
    auto connection = NUV_ConnectionManager::connection();
    for (const auto& station : stationServerInfoArray_) {
        auto request = NUV_TestSpeedReq::create();
        request->textIpPath = station->sStationIp;
        request->timeoutInterval = nResTestSitSpeedTimeNum_;
        connection->startRequest(request, std::weak_ptr<URLDataReceiverDelegate>(self));
        station->dTestStartTime = now();
    }
    // Counts the stations that are usable or may still prove so: it starts at the full number and
    // drops by one for each answer that rules a station out. It is set after the loop, so answers
    // must not arrive from inside startRequest.
    nReqTestSiteAbleNum_ = int64_t(stationServerInfoArray_.size());
    appNoSelFunCodeArray_.assign(std::begin(kModuleCodes), std::end(kModuleCodes));
    // An empty list gives no callbacks to wait for.
    if (stationServerInfoArray_.empty()) checkSitePriorytySelect();
}

void NUV_SiteSelectHandle::URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) {
    auto reply = data ? data->dataAs<NUV_TestSpeedRes>() : nullptr;
    if (!reply || bComplete_) return;
    // Stored before the run can end, because sitePrioritySelect compares the stations' carriers
    // with it.
    NUV_SupportFunManager::shareInstance()->ispPhoneXNuvUaIsp = reply->ispPhoneXNuvUaIsp;
    ++nResTestSiteTotalNum_;

    auto it = std::find_if(stationServerInfoArray_.begin(), stationServerInfoArray_.end(), [&](const StationPtr& s) {
        return reply->stationURL && s->sStationIp == *reply->stationURL;
    });
    if (it == stationServerInfoArray_.end()) {
        // An answer that matches no station counts as received but can never become usable, so the
        // pool shrinks, as it does for a failure.
        --nReqTestSiteAbleNum_;
        checkSitePriorytySelect();
        return;
    }
    const StationPtr& station = *it;
    station->dTestEndTime = now();
    // With T = 5, an answer after 1 second rates (5 - 1) / 5 * 100 = 80, and one after 6 seconds
    // rates -20.
    const double T = double(nResTestSitSpeedTimeNum_);
    // Late answers rate below zero; the rating is kept as it comes out.
    station->nStationSpeed = int64_t(std::trunc((T - (station->dTestEndTime - station->dTestStartTime)) / T * 100.0));
    station->nStationWeight = platform::text::integerValue(reply->stationWeight.value_or(""));
    station->fStationLoad = platform::text::floatValue(reply->stationLoad.value_or(""));
    station->carrieroperator = reply->carrieroperator;
    station->modulelist = reply->modulelist;
    station->sStationName = reply->stationName.value_or("");

    auto settings = NUV_SettingManager::shareInstance();
    const double low = double(settings->StationLoadRange.location);
    const double high = low + double(settings->StationLoadRange.length);
    // Both ends belong to the range: location 10 and length 80 accept 10 as well as 90.
    if (low <= station->fStationLoad && station->fStationLoad <= high) {
        ++nResTestSiteAbleNum_;
        station->nStatusCode = 1;
        station->sStatusMsg = NUV_StationServerInfo::kStatusMsgUsable;
        settings->siteIP_success = station->sStationIp;
    } else {
        --nReqTestSiteAbleNum_;
        station->nStatusCode = 0;
        station->sStatusMsg = NUV_StationServerInfo::kStatusMsgLoadOutOfRange;
    }
    checkSitePriorytySelect();
}

void NUV_SiteSelectHandle::URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& data) {
    siteError(data);
}

void NUV_SiteSelectHandle::URLDataReceiverFail(const std::shared_ptr<ReceiverData>& data,
                                               const std::optional<platform::Error>&) {
    siteError(data);
}

void NUV_SiteSelectHandle::siteError(const std::shared_ptr<ReceiverData>& data) {
    // Failures of other kinds of request must not move the counters, or the run would end before
    // all stations had answered.
    if (!isSpeedTestRecord(data) || bComplete_) return;
    ++nResTestSiteTotalNum_;
    --nReqTestSiteAbleNum_;
    checkSitePriorytySelect();
}

void NUV_SiteSelectHandle::checkSitePriorytySelect() {
    if (bComplete_) return;
    const int64_t stationCount = NUV_SettingManager::shareInstance()->nStationCount;
    // Two ways to have enough. With nStationCount 3 and ten stations, the third usable answer ends
    // the run without waiting for the rest. If eight of the ten fail, the pool has shrunk to 2 and
    // two usable answers equal it, so nobody is left to wait for.
    if (nResTestSiteAbleNum_ == stationCount ||
        (nResTestSiteAbleNum_ == nReqTestSiteAbleNum_ && nResTestSiteAbleNum_ > 0)) {
        stopRun();
        sitePrioritySelect();
    } else if (nResTestSiteTotalNum_ == int64_t(stationServerInfoArray_.size())) {
        // Reached with no usable station: had there been one, the last answer would have made the
        // two counts equal above.
        uq_setDefaultSelectSite();
        siteSelectCompleteToInit();
    }
}

void NUV_SiteSelectHandle::stopRun() { NUV_ConnectionManager::connection()->cancelObjectRequest(this); }

void NUV_SiteSelectHandle::sitePrioritySelect() {
    const int32_t phoneCarrier = NUV_SupportFunManager::shareInstance()->ispPhoneXNuvUaIsp;
    std::vector<StationPtr> sameCarrier, otherCarrier;
    for (const auto& station : stationServerInfoArray_) {
        if (station->nStatusCode != 1) continue;
        (station->carrieroperator == phoneCarrier ? sameCarrier : otherCarrier).push_back(station);
    }
    if (!sameCarrier.empty()) sitePrioritySelectWithSiteInfoArray(sameCarrier);
    // The other carriers' stations only get the codes the first group left open. Codes that no
    // drawn station serves stay open, and the run completes all the same.
    if (!appNoSelFunCodeArray_.empty() && !otherCarrier.empty()) sitePrioritySelectWithSiteInfoArray(otherCarrier);
    siteSelectCompleteToInit();
}

void NUV_SiteSelectHandle::sitePrioritySelectWithSiteInfoArray(const std::vector<StationPtr>& group) {
    auto settings = NUV_SettingManager::shareInstance();
    const double rate = settings->fSpeedLoadRate;
    std::vector<StationPtr> candidates = group;
    std::vector<int64_t> scores;
    // Weights come from the stations; a bound far above any real score keeps the sums of the draw exact.
    constexpr double kScoreBound = double(int64_t(1) << 40);
    for (const auto& station : candidates) {
        // With a rate of 0.5, a speed of 80 and a weight of 50, the score is 40 + 25 = 65.
        double score = rate * double(station->nStationSpeed) + (1.0 - rate) * double(station->nStationWeight);
        // NaN would pass through clamp unchanged, and converting it to an integer is undefined.
        if (std::isnan(score)) score = 0;
        scores.push_back(int64_t(std::trunc(std::clamp(score, -kScoreBound, kScoreBound))));
    }
    int64_t drawn = -1;
    while (!appNoSelFunCodeArray_.empty()) {
        // The station drawn in the last round leaves before the next draw, so none is drawn twice.
        // Both lists lose the same index to stay aligned. After a miss drawn is still -1, and the
        // same scores are drawn again.
        if (drawn >= 0) {
            candidates.erase(candidates.begin() + drawn);
            scores.erase(scores.begin() + drawn);
            drawn = -1;
        }
        // Scores of 0 and 1, or ratings below zero, can leave no station that a draw could hit: the group
        // ends, and its open codes pass on.
        if (candidates.empty() || !someScoreCanBeHit(scores)) return;
        drawn = sitePrioritySelectModeWithSiteScaleArray(scores);
        if (drawn >= 0) giveOpenCodes(candidates[size_t(drawn)]);
    }
}

int64_t NUV_SiteSelectHandle::sitePrioritySelectModeWithSiteScaleArray(const std::vector<int64_t>& scores) {
    if (scores.empty()) return -1;
    int64_t sum = 0;
    for (int64_t s : scores) sum += s;
    const int64_t a = int64_t(random ? random() : 0u);
    // Scores {30, 50, 20} sum to 100, so a = 1234 gives r = 34, which lies inside (30, 80) and
    // picks index 1. An r of 0, 30 or 80 falls on a border and gives -1.
    const int64_t r = sum != 0 ? a % sum : a;
    int64_t before = 0;
    for (size_t i = 0; i < scores.size(); ++i) {
        const int64_t after = before + scores[i];
        if (before < r && r < after) return int64_t(i);
        before = after;
    }
    return -1;
}

void NUV_SiteSelectHandle::giveOpenCodes(const StationPtr& station) {
    if (!station->modulelist) return;
    auto table = NUV_ServerManager::serverManager();
    const auto& served = *station->modulelist;
    auto open = appNoSelFunCodeArray_.begin();
    while (open != appNoSelFunCodeArray_.end()) {
        // erase returns the next position, so the loop advances by itself only when the code is
        // kept. With 201, 202 and 203 open and a station serving 202, the codes 201 and 203
        // remain.
        if (std::find(served.begin(), served.end(), *open) != served.end()) {
            table->setSelectSiteWithStationInfo(station, platform::text::intValue(*open));
            open = appNoSelFunCodeArray_.erase(open);
        } else {
            ++open;
        }
    }
}

void NUV_SiteSelectHandle::uq_setDefaultSelectSite() {
    // Each code goes to the first station in list order whose module list names it, whatever its
    // status or speed.
    for (const auto& station : stationServerInfoArray_) giveOpenCodes(station);
}

void NUV_SiteSelectHandle::siteSelectCompleteToInit() {
    if (bComplete_) return;
    // Set before the delegate is told, so a callback that leads back here cannot report twice. If
    // the delegate is gone, the run still counts as complete.
    bComplete_ = true;
    if (auto d = delegate.lock()) d->nuv_siteSelectComplete();
}
