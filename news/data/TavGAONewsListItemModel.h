#pragma once

#include "platform/core/JsonMapper.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <optional>
#include <string>

// One item of the outside feed's list; its summary is kept cleaned of HTML.
class TavGAONewsListItemModel : public platform::Object {
    APP_OBJECT(TavGAONewsListItemModel, platform::Object)
public:
    static constexpr const char* kFunType = "tavGAO_01";

    std::optional<std::string> title;      // "BT"
    std::optional<std::string> newsID;     // "ID"
    uint64_t auditType = 0;                // "AUDITTYPE"
    std::optional<std::string> occurTime;  // "FSRQ"
    std::optional<std::string> entryTime;  // "ENTRYTIME"
    std::optional<std::string> updateTime; // "UPDATETIME"
    uint64_t type = 0;                     // "XXLB"
    uint64_t index = 0;                    // "R"
    std::optional<std::string> funType = std::string(kFunType);
    bool isReaded = false;

    // "ZY": stores filterContentXml of the text.
    void setAbstract(const std::string& text);
    const std::optional<std::string>& abstract() const { return abstract_; }

    // The summary's HTML made plain text: line breaks, paragraphs and table cells as line breaks and spaces, a few
    // entities decoded once, every other tag removed, the ends trimmed.
    static std::string filterContentXml(const std::optional<std::string>& text);

    static const platform::json::Fields<TavGAONewsListItemModel>& fields();

protected:
    TavGAONewsListItemModel() = default;
    void init() {}

private:
    std::optional<std::string> abstract_;
};
