#include "me/history/NUV_HistoryStockDataStroe.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"

#include <algorithm>
#include <cstdio>

namespace {

// The keys of an entry.
using Entry = NUV_HistoryStockDataStroe;

std::string filePath() { return NUV_PublicMethod::getDocumentPathWithFileName(NUV_HistoryStockDataStroe::kFileName); }

bool matches(const platform::Value& entry, const std::string& code, int64_t marketID) {
    const auto* stored = entry[Entry::kCode].stringPtr();
    return stored && *stored == code && entry[Entry::kMarket].asInteger(0) == marketID;
}

bool isEntry(const platform::Value& element) {
    return element.isDictionary() && element[Entry::kCode].isString() && element[Entry::kMarket].isInteger();
}

template <class T, class Read>
std::vector<T> column(const platform::ValueArray& entries, Read read) {
    std::vector<T> out;
    out.reserve(entries.size());
    for (const auto& entry : entries) out.push_back(read(entry));
    return out;
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (size_t i = 0; i < items.size(); ++i) text += (i ? "," : "") + items[i];
    return text;
}

} // namespace

std::shared_ptr<NUV_HistoryStockDataStroe> NUV_HistoryStockDataStroe::store() {
    return platform::LaunchScope::shared<NUV_HistoryStockDataStroe>();
}

void NUV_HistoryStockDataStroe::init() {
    // A missing or damaged file starts an empty list; the file stays as it is until the next change.
    auto stored = platform::plist::readFile(filePath());
    if (!stored || !stored->isArray()) return;
    // Every operation reads an entry's code and market: anything else in the file is left behind at load, as is
    // an entry that could not be written back (a text with a NUL, in a file written elsewhere).
    for (auto& element : *stored->arrayPtr())
        if (isEntry(element) && platform::plist::isStorable(element)) entries().push_back(std::move(element));
}

bool NUV_HistoryStockDataStroe::write() const {
    // A failed write leaves the earlier complete file in place; memory keeps the change, and the next change
    // writes the whole list again.
    auto xml = platform::plist::writeXML(list_);
    if (xml && platform::files::writeAtomically(filePath(), *xml).ok()) return true;
    std::fprintf(stderr, "viewed-stock history: %s could not be written; it keeps its previous content\n", kFileName);
    return false;
}

bool NUV_HistoryStockDataStroe::remove(const std::string& code, int64_t marketID) {
    auto& list = entries();
    auto it =
        std::find_if(list.begin(), list.end(), [&](const platform::Value& e) { return matches(e, code, marketID); });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// A stock opened again leaves its old place and the file is written once, with the entry at the front: the list
// has no length limit, and each write is the whole file.
//
// The code and name come from servers (quote replies, code-list rows). A text the file cannot hold (a NUL, bytes
// that are not UTF-8) would make this and every later write fail: such a name is left out, as for a stock without
// one, and such a code is no stock to record.
bool NUV_HistoryStockDataStroe::addHistoryStock(const std::optional<std::string>& code, int64_t marketID,
                                                const std::optional<std::string>& name, int64_t type) {
    APP_ASSERT_MAIN_THREAD();
    if (!code || marketID == 0 || !platform::plist::isStorableText(*code)) return false;
    auto self = store();
    self->remove(*code, marketID);
    platform::Value entry = platform::Value::dictionary({{Entry::kCode, *code},
                                                         {Entry::kMarket, marketID},
                                                         {Entry::kType, type},
                                                         {Entry::kDate, platform::Clock::now()}});
    if (name && platform::plist::isStorableText(*name)) entry.set(Entry::kName, *name);
    auto& list = self->entries();
    list.insert(list.begin(), std::move(entry));
    return self->write();
}

bool NUV_HistoryStockDataStroe::deleteHistoryStock(const std::optional<std::string>& code, int64_t marketID) {
    APP_ASSERT_MAIN_THREAD();
    if (!code || marketID == 0) return false;
    auto self = store();
    self->remove(*code, marketID);
    return self->write();
}

bool NUV_HistoryStockDataStroe::cleanHistoryStock() {
    APP_ASSERT_MAIN_THREAD();
    auto self = store();
    self->entries().clear();
    return self->write();
}

bool NUV_HistoryStockDataStroe::isHistoryStock(const std::optional<std::string>& code, int64_t marketID) {
    APP_ASSERT_MAIN_THREAD();
    if (!code) return false;
    for (const auto& entry : store()->entries())
        if (matches(entry, *code, marketID)) return true;
    return false;
}

platform::ValueArray NUV_HistoryStockDataStroe::getHistoryStockInfoDicArray() {
    APP_ASSERT_MAIN_THREAD();
    return store()->entries();
}

std::vector<std::string> NUV_HistoryStockDataStroe::getHistoryStockCodeArray() {
    APP_ASSERT_MAIN_THREAD();
    return column<std::string>(store()->entries(), [](const platform::Value& e) { return e[Entry::kCode].asString(); });
}

std::vector<int64_t> NUV_HistoryStockDataStroe::getHistoryStockMarketArray() {
    APP_ASSERT_MAIN_THREAD();
    return column<int64_t>(store()->entries(), [](const platform::Value& e) { return e[Entry::kMarket].asInteger(0); });
}

std::string NUV_HistoryStockDataStroe::getHistoryStockCodeString() { return joined(getHistoryStockCodeArray()); }

std::string NUV_HistoryStockDataStroe::getHistoryStockMarketIdString() {
    std::vector<std::string> markets;
    for (int64_t market : getHistoryStockMarketArray()) markets.push_back(std::to_string(market));
    return joined(markets);
}

int64_t NUV_HistoryStockDataStroe::getHistoryStockCount() {
    APP_ASSERT_MAIN_THREAD();
    return int64_t(store()->entries().size());
}
