/*
 * Loads the bundled table of function keys and screen class names into memory and answers lookups
 * from it, without opening the file for each key.
 */
#include "shell/NUV_FunctionID.h"

#include "platform/core/Bundle.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"

std::shared_ptr<NUV_FunctionID> NUV_FunctionID::getInstance() {
    APP_ASSERT_MAIN_THREAD();
    return platform::LaunchScope::shared<NUV_FunctionID>();
}

void NUV_FunctionID::init() { readFile(); }

void NUV_FunctionID::readFile() {
    // Cleared before the steps that can fail, so a missing or malformed resource gives an empty
    // table, not the previous entries.
    dic.clear();
    auto path = platform::Bundle::main()->pathForResource("NUV_FunctionID", "plist");
    if (!path) return;
    auto table = platform::plist::readFile(*path);
    if (table.ok() && table->isDictionary()) dic = *table->dictionaryPtr();
}

std::optional<std::string> NUV_FunctionID::ViewControllerNameWithFunctionID(const std::string& functionID) const {
    auto it = dic.find(functionID);
    if (it == dic.end() || !it->second.isString()) return std::nullopt;
    return it->second.asString();
}
