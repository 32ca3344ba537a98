#pragma once

#include <string>

// Folders, cache file names and removal for the news stores.
class NUV_FilePathTool {
public:
    NUV_FilePathTool() = delete;

    static std::string pathOfAppleDocumentDirectory();
    static std::string pathOfAppleCachesDirectory();
    // parent + "/" + name as a folder, made with its missing parents; true when it exists as a folder after.
    static bool createDirectoryAtPath(const std::string& parent, const std::string& directoryName);
    // Removes a file or a folder tree; false when nothing was removed.
    static bool removeFileWithPath(const std::string& path);
    // The MD5 of the text's UTF-8 bytes as 32 lower-case hex digits, then "." and the text's path extension
    // when it has one ("https://x/a.pdf" gives "<md5>.pdf").
    static std::string MD5StringWithString(const std::string& text);
};
