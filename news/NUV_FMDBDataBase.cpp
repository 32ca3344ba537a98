#include "news/NUV_FMDBDataBase.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/MainThread.h"

#include <sqlite3.h>

std::string NUV_FMDBDataBase::databasePath() { return NUV_PublicMethod::getDocumentPathWithFileName(kFileName); }

bool NUV_FMDBDataBase::removeDatabaseFile() {
    APP_ASSERT_MAIN_THREAD();
    const std::string path = databasePath();
    if (platform::files::exists(path) && !NUV_FileHandle::nuv_removeFile(path)) return false;
    bool removed = true;
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = path + suffix;
        if (platform::files::exists(companion) && !NUV_FileHandle::nuv_removeFile(companion)) removed = false;
    }
    return removed;
}

bool NUV_FMDBDataBase::isDamagedFileError(int64_t code) {
    const int64_t primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

void NUV_FMDBDataBase::moveDamagedFileAside(const std::string& path) {
    const std::string aside = path + ".damaged";
    if (platform::files::exists(aside)) (void)platform::files::removeItem(aside);
    (void)platform::files::moveItem(path, aside);
}
