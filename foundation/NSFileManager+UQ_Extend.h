#pragma once

#include <cstdint>
#include <string>

// Folders of the app home and common file operations.
namespace UQ_Extend {

// The user-domain folders the app uses.
enum class SearchPathDirectory { Documents, Library, Caches };

// The folder as a file URL and as a path.
std::string uq_URLForDirectory(SearchPathDirectory directory);
std::string uq_pathForDirectory(SearchPathDirectory directory);
std::string uq_documentsURL();
std::string uq_documentDir();
std::string uq_libraryDir();
std::string uq_cachesDir();
// Free space of the file system holding the Documents folder in MiB; 0 when it cannot be read.
double uq_availableDiskSpace();
bool uq_exist(const std::string& path);
// True when nothing is there (any more): a folder goes with its contents.
bool uq_remove(const std::string& path);
// Makes the folder with any missing parents.
bool uq_makedir(const std::string& path);
bool uq_rename(const std::string& path, const std::string& newPath);
// -1 when nothing is there; else the size in bytes (0 when it cannot be read).
int64_t uq_filesize(const std::string& path);

} // namespace UQ_Extend
