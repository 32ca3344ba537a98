#pragma once

#include "platform/core/Object.h"
#include "platform/core/Value.h"

#include <cstdint>
#include <optional>

// The framework home page's shortcut menus: the added list (what the home grid shows, in order, ending with the
// customise entry) and the not-added list (what the editor offers), mirrored in "HomeAddShortMenu.plist" and
// "HomeNoAddShortMenu.plist" in Documents. The lists are read from the files at first use in a launch; every change
// rewrites both files. Entries are kept as given and compared as whole dictionaries.
//
// Main thread only. The getters hand out the live lists: a holder sees every later change at once, and one that
// enumerates a list does not change the store meanwhile.
class NUV_HomeShortMenuManager : public platform::Object {
    APP_OBJECT(NUV_HomeShortMenuManager, platform::Object)
public:
    static constexpr const char* kAddFileName = "HomeAddShortMenu.plist";
    static constexpr const char* kNoAddFileName = "HomeNoAddShortMenu.plist";
    static constexpr const char* kAddPanel = "NUV_HomePage_ShortcutMenu";
    static constexpr const char* kNoAddPanel = "NUV_HomePage_NoAddShortcutMenu";

    // True reads both lists from their files (a missing or unreadable file gives an empty list); false writes both.
    static void writeOrReadHomeShortMenu(bool read);
    // Both lists become the configuration's panels; the user's arrangement is dropped, not merged.
    static void setDefaultConfigData();

    static platform::ValueArray& getHomeAddShortMenuArray();
    static platform::ValueArray& getHomeNoAddShortMenuArray();

    // The list becomes the given entries (none: empty) and both files are written.
    static void resetHomeAddShortMenuArray(const std::optional<platform::ValueArray>& entries);
    static void resetHomeNoAddShortMenuArray(const std::optional<platform::ValueArray>& entries);

    // Moves between the lists. A null entry, an entry already where it would go, or one not where it would come
    // from changes and writes nothing; moving takes every equal entry out of the list it leaves.
    static void addHomeAddShortMenuArray(const platform::Value& entry);
    static void deleteHomeAddShortMenuArray(const platform::Value& entry);
    static void addHomeNoAddShortMenuArray(const platform::Value& entry);
    static void deleteNoHomeAddShortMenuArray(const platform::Value& entry);

    // Exchanges two positions, both inside the list (the caller's promise; others are ignored).
    static void changeHomeAddShortMenuArrayWith(int64_t from, int64_t to);
    static void changeHomeNoAddShortMenuArrayWith(int64_t from, int64_t to);

    static void cleanHomeAddShortMenuArray();
    static void cleanHomeNoAddShortMenuArray();

protected:
    NUV_HomeShortMenuManager() = default;
};
