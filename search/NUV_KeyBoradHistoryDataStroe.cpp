#include "search/NUV_KeyBoradHistoryDataStroe.h"

#include "foundation/NSString+NUV_FileHandle.h"
#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"
#include "quote.pb.h"
#include "quote_protocol/binary/NUV_CodeListData.h"
#include "search/codeList_add_repeated+History.h"

#include <algorithm>

namespace {

// The launch's history, read from the file on first use; a file that is missing or holds no array gives none.
struct HistoryEntries {
    platform::ValueArray entries;
    HistoryEntries() {
        auto stored = platform::plist::readFile(path());
        if (stored.ok() && stored->isArray()) entries = *stored->arrayPtr();
    }
    static std::string path() {
        return NUV_PublicMethod::getDocumentPathWithFileName(NUV_KeyBoradHistoryDataStroe::kFileName);
    }
    // A failed write keeps the list as changed in memory.
    void write() const {
        if (auto xml = platform::plist::writeXML(platform::Value(entries)); xml.ok())
            (void)platform::files::writeAtomically(path(), *xml);
    }
};

HistoryEntries& history() {
    APP_ASSERT_MAIN_THREAD();
    return *platform::LaunchScope::shared<HistoryEntries>();
}

} // namespace

void NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(const protobuf::codeList_add_repeated& row) {
    addEntry(History::NUV_codeListDataToDictionary(row));
}

void NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(const NUV_CodeListData& row) {
    addEntry(row.codeListDataToDictionary());
}

void NUV_KeyBoradHistoryDataStroe::addEntry(platform::Value entry) {
    auto& h = history();
    isKeyBoradHistory(entry);
    h.entries.insert(h.entries.begin(), std::move(entry));
    if (h.entries.size() > kMaxCount) h.entries.pop_back();
    h.write();
}

void NUV_KeyBoradHistoryDataStroe::cleanKeyBoradHistoryArray() {
    auto& h = history();
    h.entries.clear();
    h.write();
}

bool NUV_KeyBoradHistoryDataStroe::removeKeyBoradHistoryFile() {
    auto& h = history();
    const std::string path = HistoryEntries::path();
    if (platform::files::exists(path) && !NUV_FileHandle::nuv_removeFile(path)) return false;
    h.entries.clear();
    return true;
}

std::vector<std::shared_ptr<const protobuf::codeList_add_repeated>>
NUV_KeyBoradHistoryDataStroe::getKeyBoradHistoryArray() {
    std::vector<std::shared_ptr<const protobuf::codeList_add_repeated>> rows;
    for (const auto& entry : history().entries)
        rows.push_back(std::make_shared<const protobuf::codeList_add_repeated>(History::initWithHistoryDict(entry)));
    return rows;
}

bool NUV_KeyBoradHistoryDataStroe::isKeyBoradHistory(const platform::Value& entry) {
    auto& entries = history().entries;
    auto found = std::find(entries.begin(), entries.end(), entry);
    if (found == entries.end()) return false;
    entries.erase(found);
    return true;
}
