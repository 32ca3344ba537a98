#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The app's home: Documents, Library (with Caches and Preferences) and tmp under one folder chosen at
// launch. Setting the root again (even to the same folder) counts as a relaunch: it starts a new launch scope,
// and the shared stores that live in the home (user defaults, keychain, device identifiers) read their files
// anew on next use. Set it on the main thread; the paths may be read from any thread.
class AppHome {
public:
    // Creates the standard folders under root. Returns false when they cannot be made. The empty text
    // forgets the choice.
    static bool setRoot(const std::string& root);
    // The folder set at launch; until one is set, a folder in the user's data directory.
    static std::string root();
    // The folder set at launch, or "" when none has been set.
    static std::string chosenRoot();

    static std::string documents();
    static std::string library();
    static std::string caches();      // Library/Caches
    static std::string preferences(); // Library/Preferences
    static std::string tmp();
};

} // namespace platform
