#pragma once

#include "platform/core/Object.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

// The texts the trade pages keep on the phone (account lists, remembered accounts, whatever a page saves), mirrored
// in "trData.plist" in the Documents folder and handed to the hidden trade page after each of its loads. A file
// that is missing or cannot be read starts the store empty. One per launch; main thread only.
class NUV_TradeData : public platform::Object {
    APP_OBJECT(NUV_TradeData, platform::Object)

public:
    static constexpr const char* kFileName = "trData.plist";
    static constexpr const char* kPTJYLszhList = "ptjyLszhList";
    static constexpr const char* kRZRQLszhList = "rzrqLszhList";
    static constexpr const char* kPTJYJZZH = "ptjyJZZH";
    static constexpr const char* kRZRQJZZH = "rzrqJZZH";

    static std::shared_ptr<NUV_TradeData> getInstance();

    // A non-empty value is stored, an empty one removes the key; an empty key, or a key or value the file cannot
    // hold (a NUL, bytes that are not UTF-8), changes nothing. Written at once; false when refused or not written
    // (the change stays in memory, and the next save writes everything again).
    bool saveTradeValue(const std::string& value, const std::string& key);
    std::optional<std::string> tradeValueForKey(const std::string& key) const;
    const std::map<std::string, std::string>& allTradeData() const { return data_; }
    // Writes the file; false when it could not be written.
    bool synchronize();

protected:
    NUV_TradeData();

private:
    void readData();
    bool saveData();

    std::map<std::string, std::string> data_;
};
