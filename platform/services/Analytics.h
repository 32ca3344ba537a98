#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The stand-in for the outside analytics services: what the app reports is kept here, in the order reported, for
// tests to read; nothing leaves the machine. Each record names the service it was handed to ("Baidu",
// "TalkingData", "Umeng", as the app's wrappers say), so one stand-in serves every wrapper. One per launch;
// main thread only.
class Analytics : public Object {
    APP_OBJECT(Analytics, Object)

public:
    enum class Kind { Start, Event, PageBegin, PageEnd };
    struct Record {
        std::string service;
        Kind kind = Kind::Event;
        // The event id, or the page name for page views; empty for a start.
        std::string id;
        std::optional<std::string> label;
        ValueDictionary attributes;
        bool operator==(const Record&) const = default;
    };

    static std::shared_ptr<Analytics> shared();

    // How a service was set up: what its start passed and the switches the app set, started or not.
    struct ServiceSettings {
        bool started = false;
        std::optional<std::string> appKey;
        std::optional<std::string> channel;
        std::optional<int64_t> reportPolicy;
        bool encryptEnabled = false;
        bool exceptionReportEnabled = false;
        bool signalReportEnabled = false;
    };

    // A service starts with its app key (kept for the launch, never logged), an optional channel and an optional
    // report policy.
    void start(const std::string& service, const std::string& appKey,
               const std::optional<std::string>& channel = std::nullopt,
               const std::optional<int64_t>& reportPolicy = std::nullopt);
    bool isStarted(const std::string& service) const;
    // The key the service was started with; nothing before its start.
    std::optional<std::string> appKey(const std::string& service) const;
    // Switches a service keeps whether started or not.
    void setEncryptEnabled(const std::string& service, bool enabled);
    void setExceptionReportEnabled(const std::string& service, bool enabled);
    void setSignalReportEnabled(const std::string& service, bool enabled);
    // Everything set for the service so far; the defaults for one never touched.
    ServiceSettings settings(const std::string& service) const;

    void event(const std::string& service, const std::string& eventId,
               const std::optional<std::string>& label = std::nullopt, ValueDictionary attributes = {});
    void beginPageView(const std::string& service, const std::string& page);
    void endPageView(const std::string& service, const std::string& page);

    // Everything reported, oldest first.
    const std::vector<Record>& records() const { return records_; }
    // Only the events, or only the page views (begin and end), oldest first.
    std::vector<Record> events() const;
    std::vector<Record> pageViews() const;
    void clear() { records_.clear(); }

protected:
    Analytics() = default;

private:
    std::vector<Record> records_;
    std::map<std::string, ServiceSettings> services_;
};

} // namespace platform
