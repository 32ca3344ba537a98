#pragma once

#include <cstdint>
#include <string>

// Paths into the app's resources (the main bundle), Documents and Caches, and sizes on disk. Paths are built
// without looking at the disk. Names that come from outside (pages, servers) go through
// platform::safeJoinPath instead.
namespace NUV_FileHandle {

// The bundle's path with the name appended as a path component.
std::string nuv_getMainbundlePathWithFileName(const std::string& name);
// Documents + "/" + name; the Documents path alone for the empty name.
std::string nuv_getDocumentPathWithFileName(const std::string& name = "");
std::string nuv_getCachesPathWithFileName(const std::string& name = "");
// The Documents form when the H5 package in Documents is the one in use, else the bundle form.
std::string nuv_fullPathForTradeFilesWithFileName(const std::string& name, bool bInDocument);
// Bytes of a file, or of everything below a folder; 0 when nothing is there.
int64_t nuv_fileSize(const std::string& path);
// Removes the file (or link) at the path, never a folder, so a cache name that has become a folder keeps what is
// below it; false when nothing is there, it is a folder, or the removal fails.
bool nuv_removeFile(const std::string& path);

} // namespace NUV_FileHandle
