#pragma once

#include "net/URLDataReceiverDelegate.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class NUV_StationServerInfo;

class NUV_SiteSelectHandleDelegate {
public:
    virtual ~NUV_SiteSelectHandleDelegate() = default;
    virtual void nuv_siteSelectComplete() {}
};

// One run of the station speed test and choice: probes every station of the site table at once, keeps those
// whose reported load is in range, and gives each module (site type) a station by a weighted draw that prefers
// the phone's own carrier. The choice goes into the site table; the delegate hears once when it is made.
// Main thread only.
class NUV_SiteSelectHandle : public platform::Object, public URLDataReceiverDelegate {
    APP_OBJECT(NUV_SiteSelectHandle, platform::Object)
public:
    // The draw's random numbers (uniform over 32 bits); tests pin them.
    using RandomSource = std::function<uint32_t()>;
    static RandomSource systemRandom();
    RandomSource random;

    std::weak_ptr<NUV_SiteSelectHandleDelegate> delegate;
    void setDelegate(const std::weak_ptr<NUV_SiteSelectHandleDelegate>& d) { delegate = d; }

    // Starts the run; once per handle.
    void testSiteSpeed();

    void URLDataReceiverDidFinish(const std::shared_ptr<ReceiverData>& data) override;
    void URLDataReceiverDidFinishButError(const std::shared_ptr<ReceiverData>& data) override;
    void URLDataReceiverFail(const std::shared_ptr<ReceiverData>& data,
                             const std::optional<platform::Error>& error) override;

    // The weighted draw over the scores: an index whose open interval (running total before, after) holds the
    // random number, or -1.
    int64_t sitePrioritySelectModeWithSiteScaleArray(const std::vector<int64_t>& scores);

    int64_t timeoutSeconds() const { return nResTestSitSpeedTimeNum_; }
    bool isComplete() const { return bComplete_; }

protected:
    NUV_SiteSelectHandle() = default;
    void init();

private:
    using StationPtr = std::shared_ptr<NUV_StationServerInfo>;
    void checkSitePriorytySelect();
    void sitePrioritySelect();
    void sitePrioritySelectWithSiteInfoArray(const std::vector<StationPtr>& group);
    void uq_setDefaultSelectSite();
    void siteError(const std::shared_ptr<ReceiverData>& data);
    void siteSelectCompleteToInit();
    void stopRun();
    // Gives the station every open code its module list holds; whether it got any.
    void giveOpenCodes(const StationPtr& station);

    std::vector<StationPtr> stationServerInfoArray_;
    int64_t nResTestSiteTotalNum_ = 0;
    int64_t nResTestSiteAbleNum_ = 0;
    int64_t nReqTestSiteAbleNum_ = 0;
    int64_t nResTestSitSpeedTimeNum_ = 0;
    std::vector<std::string> appNoSelFunCodeArray_;
    bool bStarted_ = false;
    bool bComplete_ = false;
};
