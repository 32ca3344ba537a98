#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <memory>
#include <optional>
#include <string>

// The table from a function key (of the configuration panels, the home shortcuts, the router's targets) to the
// class name of the screen that serves it, read once from the resource "NUV_FunctionID.plist". Main thread only.
class NUV_FunctionID : public platform::Object {
    APP_OBJECT(NUV_FunctionID, platform::Object)

public:
    static std::shared_ptr<NUV_FunctionID> getInstance();

    // Replaces the table with the resource's; empty when the resource is missing or unreadable.
    void readFile();
    // The screen class name for the key; nothing when the table lacks it.
    std::optional<std::string> ViewControllerNameWithFunctionID(const std::string& functionID) const;

    platform::ValueDictionary dic;

protected:
    NUV_FunctionID() = default;
    void init();
};
