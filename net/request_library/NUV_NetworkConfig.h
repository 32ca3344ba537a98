#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <string>

// The older family's settings. Its base address is what the news screens fall back on for PDF links: the
// super-user address of the news and F10 site when one is stored, else the stored text.
class NUV_NetworkConfig : public platform::Object {
    APP_OBJECT(NUV_NetworkConfig, platform::Object)
public:
    static std::shared_ptr<NUV_NetworkConfig> sharedInstance();

    bool bConnectReTry = true;

    std::string golbalBaseURL() const;
    void setGolbalBaseURL(const std::string& url) { golbalBaseURL_ = url; }
    void setGlobalBaseUrl(const std::string& url) { golbalBaseURL_ = url; }
    const platform::ValueDictionary& golablUrlComponents() const { return golablUrlComponents_; }
    // The stored text, not the override.
    bool hasGolbalDomainUrl() const { return !golbalBaseURL_.empty(); }
    bool hasBaseUrlComponent() const { return !golablUrlComponents_.empty(); }
    void addGlobalUrlComponentWithkey(const std::string& key, const platform::Value& value);

protected:
    NUV_NetworkConfig() = default;
    void init() {}

private:
    std::string golbalBaseURL_;
    platform::ValueDictionary golablUrlComponents_;
};
