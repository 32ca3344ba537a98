#include "news/data/NUV_NewsDataBaseTool.h"

#include "foundation/NUV_FilePathTool.h"
#include "news/data/NUV_NewsDataStore.h"

namespace {
constexpr const char* kFolder = "NewsCache";
constexpr const char* kFileName = "newsDataBase.sqlite";
} // namespace

bool NUV_NewsDataBaseTool::cleanNewsDatabaseCache() { return NUV_NewsDataStore::clearAllNewsCacheData(); }

std::string NUV_NewsDataBaseTool::newsDataBaseDirectoryPath() {
    return NUV_FilePathTool::pathOfAppleDocumentDirectory() + "/" + kFolder;
}

std::optional<std::string> NUV_NewsDataBaseTool::newsDataBasePath() {
    if (!NUV_FilePathTool::createDirectoryAtPath(NUV_FilePathTool::pathOfAppleDocumentDirectory(), kFolder)) {
        return std::nullopt;
    }
    return newsDataBaseDirectoryPath() + "/" + kFileName;
}
