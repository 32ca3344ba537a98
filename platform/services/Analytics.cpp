#include "platform/services/Analytics.h"

#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"

#include <algorithm>

namespace platform {

std::shared_ptr<Analytics> Analytics::shared() { return LaunchScope::shared<Analytics>(); }

void Analytics::start(const std::string& service, const std::string& appKey,
                      const std::optional<std::string>& channel) {
    APP_ASSERT_MAIN_THREAD();
    auto it = std::find_if(started_.begin(), started_.end(), [&](auto& s) { return s.service == service; });
    if (it == started_.end())
        started_.push_back({service, appKey});
    else
        it->appKey = appKey;
    // The record shows that a start happened and on which channel; the key stays out of it.
    records_.push_back({service, Kind::Start, {}, channel, {}});
}

bool Analytics::isStarted(const std::string& service) const {
    return std::any_of(started_.begin(), started_.end(), [&](auto& s) { return s.service == service; });
}

std::optional<std::string> Analytics::appKey(const std::string& service) const {
    for (const auto& s : started_)
        if (s.service == service) return s.appKey;
    return std::nullopt;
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
