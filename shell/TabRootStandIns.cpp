/*
 * Registers a factory making a plain base screen under each listed tab root name that has no class
 * yet. The name list is empty at present, so the loop does not run and the answer is an empty
 * vector.
 */
#include "shell/TabRootStandIns.h"

#include "platform/core/Object.h"
#include "shell/NUV_BaseViewController.h"
#include "shell/TavBaseViewController.h"

std::vector<std::string> registerTabRootStandIns() {
    std::vector<std::string> registered;
    for (const std::string name : kTabRootStandInNames) {
        // Skipping a registered name keeps its real class from being replaced.
        if (platform::ClassRegistry::isRegistered(name)) continue;
        platform::ClassRegistry::Factory factory;
        if (name.rfind("Tav", 0) == 0)
            factory = [] { return std::static_pointer_cast<platform::Object>(TavBaseViewController::create()); };
        else
            factory = [] { return std::static_pointer_cast<platform::Object>(NUV_BaseViewController::create()); };
        platform::ClassRegistry::registerClass(name, std::move(factory));
        registered.push_back(name);
    }
    return registered;
}
