#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <memory>
#include <string>

// The local watch-list: entries {"keyCode", "marketId", "group"} in the order they were added, mirrored into
// "ZiXuanGu.plist" in Documents. So far only what start-up needs: the count and the whole replacement with the
// default stocks. The list is read from the file on first use in a launch. Main thread only.
class NUV_ZiXuanDataStroe : public platform::Object {
    APP_OBJECT(NUV_ZiXuanDataStroe, platform::Object)
public:
    static constexpr const char* kFileName = "ZiXuanGu.plist";

    // The list as "market:code" items joined by ",", newest first when reversed; "" for an empty list.
    static std::string getZiXuanMarketIdCodeString(bool reversed);
    // The number of entries.
    static int64_t getZiXuanCount();
    // Replaces the list with the entries as given and writes the file whole (atomically).
    static void reSetZiXuan(const platform::ValueArray& entries);

protected:
    NUV_ZiXuanDataStroe() = default;
    void init();

private:
    static std::shared_ptr<NUV_ZiXuanDataStroe> store();

    platform::ValueArray entries_;
};
