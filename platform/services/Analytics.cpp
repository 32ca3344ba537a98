#include "platform/services/Analytics.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Analytics> Analytics::shared() { return LaunchScope::shared<Analytics>(); }

void Analytics::start(const std::string& service, const std::string& appKey, const std::optional<std::string>& channel,
                      const std::optional<int64_t>& reportPolicy) {
    APP_ASSERT_MAIN_THREAD();
    auto& settings = services_[service];
    settings.started = true;
    settings.appKey = appKey;
    settings.channel = channel;
    settings.reportPolicy = reportPolicy;
    // The record shows that a start happened and on which channel; the key stays out of it.
    records_.push_back({service, Kind::Start, {}, channel, {}});
}

bool Analytics::isStarted(const std::string& service) const { return settings(service).started; }

std::optional<std::string> Analytics::appKey(const std::string& service) const { return settings(service).appKey; }

void Analytics::setEncryptEnabled(const std::string& service, bool enabled) {
    APP_ASSERT_MAIN_THREAD();
    services_[service].encryptEnabled = enabled;
}

void Analytics::setExceptionReportEnabled(const std::string& service, bool enabled) {
    APP_ASSERT_MAIN_THREAD();
    services_[service].exceptionReportEnabled = enabled;
}

void Analytics::setSignalReportEnabled(const std::string& service, bool enabled) {
    APP_ASSERT_MAIN_THREAD();
    services_[service].signalReportEnabled = enabled;
}

Analytics::ServiceSettings Analytics::settings(const std::string& service) const {
    auto it = services_.find(service);
    return it == services_.end() ? ServiceSettings{} : it->second;
}

void Analytics::event(const std::string& service, const std::string& eventId, const std::optional<std::string>& label,
                      ValueDictionary attributes) {
    APP_ASSERT_MAIN_THREAD();
    records_.push_back({service, Kind::Event, eventId, label, std::move(attributes)});
}

void Analytics::beginPageView(const std::string& service, const std::string& page) {
    APP_ASSERT_MAIN_THREAD();
    records_.push_back({service, Kind::PageBegin, page, std::nullopt, {}});
}

void Analytics::endPageView(const std::string& service, const std::string& page) {
    APP_ASSERT_MAIN_THREAD();
    records_.push_back({service, Kind::PageEnd, page, std::nullopt, {}});
}

std::vector<Analytics::Record> Analytics::events() const {
    std::vector<Record> out;
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
                 [](const Record& r) { return r.kind == Kind::Event; });
    return out;
}

std::vector<Analytics::Record> Analytics::pageViews() const {
    std::vector<Record> out;
    std::copy_if(records_.begin(), records_.end(), std::back_inserter(out),
                 [](const Record& r) { return r.kind == Kind::PageBegin || r.kind == Kind::PageEnd; });
    return out;
}

} // namespace platform
