#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// The tab roots of the page configuration that the app cannot make yet: until a subsystem registers its tab root
// (and drops the name from this list), the tab shows a plain base screen with the tab's title on the skinned
// background. "Tav" names get the broker's base screen, the others the framework's.
// Every tab root has its class now; the list stays for roots a configuration may add.
inline constexpr std::initializer_list<const char*> kTabRootStandInNames = {};

// Registers a stand-in for each of those names that no class has registered; answers the names it registered. The
// application delegate calls it at launch.
std::vector<std::string> registerTabRootStandIns();
