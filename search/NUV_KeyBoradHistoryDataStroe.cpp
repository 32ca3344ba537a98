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
#include <cstdio>
#include <optional>

namespace {

// The launch's history, read from the file on first use; a file that is missing or holds no array gives none, and
// an entry that could not be written back (a text with a NUL, in a file written elsewhere) is left out.
struct HistoryEntries {
    platform::ValueArray entries;
    HistoryEntries() {
        auto stored = platform::plist::readFile(path());
        if (!stored.ok() || !stored->isArray()) return;
        for (auto& entry : *stored->arrayPtr())
            if (platform::plist::isStorable(entry)) entries.push_back(std::move(entry));
    }
    static std::string path() {
        return NUV_PublicMethod::getDocumentPathWithFileName(NUV_KeyBoradHistoryDataStroe::kFileName);
    }
    // A failed write keeps the list as changed in memory; the next change writes it whole again.
    bool write() const {
        auto xml = platform::plist::writeXML(platform::Value(entries));
        if (xml.ok() && platform::files::writeAtomically(path(), *xml).ok()) return true;
        std::fprintf(stderr, "search history: %s could not be written; it keeps its previous content\n",
                     NUV_KeyBoradHistoryDataStroe::kFileName);
        return false;
    }
};

// The entry as the file can hold it. Its texts come from code-list rows, which servers send: a text with a NUL
// or bytes that are not UTF-8 would make this and every later write fail. Such a name, pinyin or mark is left
// out, as for a row without one; an entry whose code the file cannot hold is none.
std::optional<platform::Value> storableEntry(const platform::Value& entry) {
    if (!entry.isDictionary()) return std::nullopt;
    auto kept = platform::plist::storablePart(entry);
    if (!kept || (entry.contains("sPszCode") && !kept->contains("sPszCode"))) return std::nullopt;
    return kept;
}

HistoryEntries& history() {
    APP_ASSERT_MAIN_THREAD();
    return *platform::LaunchScope::shared<HistoryEntries>();
}

} // namespace

bool NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(const protobuf::codeList_add_repeated& row) {
    return addEntry(History::NUV_codeListDataToDictionary(row));
}

bool NUV_KeyBoradHistoryDataStroe::addKeyBoradHistory(const NUV_CodeListData& row) {
    return addEntry(row.codeListDataToDictionary());
}

bool NUV_KeyBoradHistoryDataStroe::addEntry(const platform::Value& row) {
    auto entry = storableEntry(row);
    if (!entry) return false;
    auto& h = history();
    isKeyBoradHistory(*entry);
    h.entries.insert(h.entries.begin(), std::move(*entry));
    if (h.entries.size() > kMaxCount) h.entries.pop_back();
    return h.write();
}

bool NUV_KeyBoradHistoryDataStroe::cleanKeyBoradHistoryArray() {
    auto& h = history();
    h.entries.clear();
    return h.write();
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
