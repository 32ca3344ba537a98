/*
 * Thin wrappers that hand paths and file work to the platform layer and reduce its results to
 * plain texts and booleans, plus one function that derives a file name from a text. They keep no
 * state here.
 */
#include "foundation/NUV_FilePathTool.h"

#include "platform/core/AppHome.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"

namespace files = platform::files;
namespace text = platform::text;

std::string NUV_FilePathTool::pathOfAppleDocumentDirectory() { return platform::AppHome::documents(); }

std::string NUV_FilePathTool::pathOfAppleCachesDirectory() { return platform::AppHome::caches(); }

bool NUV_FilePathTool::createDirectoryAtPath(const std::string& parent, const std::string& directoryName) {
    std::string path = parent + "/" + directoryName;
    // A folder that is already there counts as success, so the call can be repeated.
    if (files::isDirectory(path)) return true;
    return files::createDirectories(path).ok();
}

bool NUV_FilePathTool::removeFileWithPath(const std::string& path) { return files::removeItem(path).ok(); }

std::string NUV_FilePathTool::MD5StringWithString(const std::string& text) {
    // A text that is not UTF-8 has no UTF-8 form: the digest of the empty text stands for it.
    std::string digest = text::md5Hex(text::isValidUtf8(text) ? text : std::string());
    // The extension is taken from the text as passed, even when the digest is that of the empty
    // text.
    std::string extension = text::pathExtension(text);
    return extension.empty() ? digest : digest + "." + extension;
}
