#pragma once

#include <optional>
#include <string>

// Where the news store's file lives, and its removal.
class NUV_NewsDataBaseTool {
public:
    static bool cleanNewsDatabaseCache();
    // Documents + "/NewsCache" (not created).
    static std::string newsDataBaseDirectoryPath();
    // The store's file, its folder made first; nothing when the folder cannot be made.
    static std::optional<std::string> newsDataBasePath();
};
