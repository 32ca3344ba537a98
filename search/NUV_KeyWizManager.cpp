#include "search/NUV_KeyWizManager.h"

#include "foundation/NUV_PublicMethod.h"
#include "platform/core/Files.h"
#include "platform/core/KeptPerFile.h"
#include "platform/core/LaunchScope.h"
#include "platform/core/MainThread.h"
#include "platform/core/PropertyList.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Text.h"
#include "quote.pb.h"
#include "search/CodeListIndex.h"
#include "search/NUV_FMDBCodeListDataBase.h"
#include "startup/settings/store/NUV_SettingKeys.h"
#include "startup/settings/store/NUV_SettingManager.h"

#include <array>
#include <map>
#include <mutex>

namespace {

using DB = NUV_FMDBCodeListDataBase;
using platform::text::hasPrefix;
using platform::text::hasSuffix;
using CodeRows = NUV_KeyWizManager::CodeRows;
using CodeRowsByKey = NUV_KeyWizManager::CodeRowsByKey;

constexpr const char* kCodeListPlist = "CodeList.plist";

// A code text reads whole as one decimal integer: white space around it, an optional sign, digits (of any size).
bool isCodeText(const std::string& text) {
    const std::string core = platform::text::trimming(text, platform::text::WhitespaceAndNewlines);
    size_t digitsAt = !core.empty() && (core[0] == '+' || core[0] == '-') ? 1 : 0;
    if (digitsAt >= core.size()) return false;
    return std::all_of(core.begin() + long(digitsAt), core.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool isMainland(int market) { return market == 1 || market == 2 || market == 4; }
bool isConnect(int market) { return market == 32 || market == 33; }

// The six buckets of the ranking: B1 mainland, B2 connect (no indices), B3 other markets, B4 connect indices,
// B5 mainland indices, B6 code type 592 of other markets.
size_t bucketOf(const protobuf::codeList_add_repeated& row) {
    const int market = row.market_id(), type = row.code_type();
    if (isMainland(market)) return type == 16 ? 4 : 0;
    if (isConnect(market)) return type == 16 ? 3 : 1;
    return type == 592 ? 5 : 2;
}

// The eight code-type groups of the full ranking, G1 to G8.
size_t groupOf(int codeType) {
    switch (codeType) {
    case 1: return 0;
    case 517:
    case 529:
    case 5: return 1;
    case 2: return 2;
    case 16: return 3;
    case 4: return 4;
    case 32: return 5;
    case 512: return 6;
    default: return 7;
    }
}

void append(CodeRows& to, const CodeRows& rows) { to.insert(to.end(), rows.begin(), rows.end()); }

// The shipped list's property list, or nothing when it is no dictionary. It is read once a process while the file is
// unchanged: each launch (each test is one) would read thousands of rows again.
std::shared_ptr<const platform::Value> readShippedList(const std::string& path) {
    static platform::KeptPerFile<std::shared_ptr<const platform::Value>> kept;
    return kept.get(path, [&]() -> std::shared_ptr<const platform::Value> {
        auto plist = platform::plist::readFile(path);
        if (!plist.ok() || !plist->isDictionary()) return nullptr;
        return std::make_shared<const platform::Value>(std::move(*plist));
    });
}

} // namespace

std::shared_ptr<NUV_KeyWizManager> NUV_KeyWizManager::shareInstance() {
    return platform::LaunchScope::shared<NUV_KeyWizManager>();
}

NUV_KeyWizManager::~NUV_KeyWizManager() {
    for (auto& t : updateThreads_)
        if (t.joinable()) t.join();
}

void NUV_KeyWizManager::init() {
    loadData();
    rebuildIndex();
}

int64_t NUV_KeyWizManager::getVersion() const { return NUV_SettingManager::shareInstance()->nKeyBoardVersion; }

std::string NUV_KeyWizManager::getKeyWizUUID() const {
    return NUV_SettingManager::shareInstance()->sKeyBoarduuidVersion;
}

void NUV_KeyWizManager::loadData() {
    APP_ASSERT_MAIN_THREAD();
    // A stored file that was no code list has been set aside: the list starts again from the resources.
    const bool setAside = DB::takeSetAside();
    auto settings = NUV_SettingManager::shareInstance();
    if (!settings->bCodeListFromLocal && !setAside) return;
    const auto shippedList = readShippedList(NUV_PublicMethod::getMainbundlePathWithFileName(kCodeListPlist));
    const bool read = shippedList != nullptr;
    const platform::Value none = platform::Value::dictionary();
    const platform::Value& shipped = read ? *shippedList : none;
    settings->nKeyBoardVersion = shipped["version"].asInteger();
    settings->sKeyBoarduuidVersion = shipped["uuidVersion"].asString();
    settings->bCodeListFromLocal = false;
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kKeyBoardVersion);
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kKeyBoarduuidVersion);
    settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kLocalCodeList);
    if (!DB::selectExistCodeListTable() && !DB::insertCodeListFromProject() && read)
        DB::insertCodeListWithCodeArray(DB::rowsOfDictionaries(shipped["item"]), true, true);
    // Only the Documents copy: the resources are the app's own and stay as shipped.
    (void)platform::files::removeItem(NUV_PublicMethod::getDocumentPathWithFileName(kCodeListPlist));
}

void NUV_KeyWizManager::rebuildIndex() {
    auto rows = DB::selectAllCodeListRows();
    // The two indexes built last in this process, with their rows: a launch that stores a list it indexed before
    // (a new home seeded from the shipped list, then the station's list) takes that index again instead of sorting
    // every row anew. Rows are immutable once read, so a kept index's rows serve for equal ones.
    struct Kept {
        CodeRows rows;
        std::shared_ptr<const CodeListIndex> index;
    };
    static std::mutex keptMutex;
    static std::array<Kept, 2> kept; // the latest first
    const auto sameAs = [&rows](const CodeRows& other) {
        if (rows.size() != other.size()) return false;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i]->SerializeAsString() != other[i]->SerializeAsString()) return false;
        return true;
    };
    {
        std::lock_guard lock(keptMutex);
        for (size_t i = 0; i < kept.size(); ++i)
            if (kept[i].index && sameAs(kept[i].rows)) {
                std::swap(kept[0], kept[i]);
                index_.store(kept[0].index);
                return;
            }
    }
    auto built = std::make_shared<const CodeListIndex>(rows);
    {
        std::lock_guard lock(keptMutex);
        kept[1] = std::move(kept[0]);
        kept[0] = Kept{std::move(rows), built};
    }
    index_.store(std::move(built));
}

void NUV_KeyWizManager::updateData(const protobuf::codeList_rep& reply) {
    APP_ASSERT_MAIN_THREAD();
    dictCodeList_.store(std::make_shared<const CodeRowsByKey>(DB::getCodeListFromLocalFile()));
    auto copy = std::make_shared<const protobuf::codeList_rep>(reply);
    std::weak_ptr<NUV_KeyWizManager> weakSelf = sharedAs<NUV_KeyWizManager>();
    // The thread ends before the engine does (its destructor joins), so it may use the engine directly.
    updateThreads_.emplace_back([this, copy, weakSelf] { detachNewThreadForUpdateData(copy, weakSelf); });
}

void NUV_KeyWizManager::detachNewThreadForUpdateData(std::shared_ptr<const protobuf::codeList_rep> reply,
                                                     std::weak_ptr<NUV_KeyWizManager> weakSelf) {
    const bool committed = DB::applyCodeListReply(*reply);
    if (committed) {
        rebuildIndex();
        // A reply naming its list by identity carries no version number of its own.
        const bool byIdentity = !reply->uuid_version().empty();
        const int64_t version = byIdentity ? 0 : reply->version();
        const std::string uuid = byIdentity ? reply->uuid_version() : "";
        // The settings belong to the main thread; the engine may be gone by then with its launch.
        platform::RunLoop::main().post([weakSelf, version, uuid] {
            if (!weakSelf.lock()) return;
            auto settings = NUV_SettingManager::shareInstance();
            settings->nKeyBoardVersion = version;
            settings->sKeyBoarduuidVersion = uuid;
            settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kKeyBoardVersion);
            settings->writeUserDefaultDataWithKey(NUV_SettingKeys::kKeyBoarduuidVersion);
        });
    }
    // The searches go back to the stored list, now current.
    dictCodeList_.store(nullptr);
}

CodeRowsByKey NUV_KeyWizManager::tempDicWithPszCode(const std::string& code, const std::string& pinyin) {
    CodeRowsByKey found;
    if (auto list = dictCodeList(); list && !list->empty()) {
        for (const auto& [key, row] : *list) {
            if (hasPrefix(row->code(), code) || hasSuffix(row->code(), code) || hasPrefix(row->pinyin(), pinyin) ||
                hasSuffix(row->pinyin(), pinyin))
                found[key] = row;
        }
    } else if (auto idx = index(); idx && CodeListIndex::serves(code) && CodeListIndex::serves(pinyin)) {
        found = idx->matchEither(pinyin, code).byKey();
    } else {
        found = DB::selectCodeListWithPYCode(pinyin, code, true);
    }
    if (found.empty()) setBNeedCloudQueery(true);
    return found;
}

CodeRowsByKey NUV_KeyWizManager::tempDicWithField(Field field, bool prefix, const std::string& text, int64_t marketId) {
    CodeRowsByKey found;
    const bool code = field == Field::Code;
    if (auto list = dictCodeList(); list && !list->empty()) {
        for (const auto& [key, row] : *list) {
            if (marketId > 0 && row->market_id() != marketId) continue;
            const std::string& value = code ? row->code() : row->pinyin();
            if (prefix ? hasPrefix(value, text) : hasSuffix(value, text)) found[key] = row;
        }
    } else if (auto idx = index(); idx && CodeListIndex::serves(text)) {
        found = idx->match(code ? CodeListIndex::Column::Code : CodeListIndex::Column::Pinyin,
                           prefix ? CodeListIndex::Match::Prefix : CodeListIndex::Match::Suffix, text, marketId)
                    .byKey();
    } else if (code) {
        found = prefix ? DB::selectHasPrefixCodeListWithPszCode(text, marketId)
                       : DB::selectHasSuffixCodeListWithPszCode(text, marketId);
    } else {
        found = prefix ? DB::selectHasPrefixCodeListWithPYCode(text, marketId)
                       : DB::selectHasSuffixCodeListWithPYCode(text, marketId);
    }
    if (code && found.empty()) setBNeedCloudQueery(true);
    return found;
}

std::optional<CodeRows> NUV_KeyWizManager::search(const std::string& text, bool bHGTPriority) {
    if (text.empty()) return std::nullopt;
    const std::string upper = platform::text::uppercase(text);
    const Field field = isCodeText(upper) ? Field::Code : Field::Pinyin;
    const CodeRowsByKey prefixes = tempDicWithField(field, true, upper, -1);
    CodeRowsByKey suffixes = tempDicWithField(field, false, upper, -1);

    std::array<CodeRows, 6> buckets;
    for (const auto& [key, row] : prefixes) {
        buckets[bucketOf(*row)].push_back(row);
        suffixes.erase(key); // listed once, as a prefix match
    }
    CodeRows result;
    append(result, buckets[bHGTPriority ? 1 : 0]);
    append(result, buckets[bHGTPriority ? 0 : 1]);
    buckets[0].clear();
    buckets[1].clear();
    for (const auto& [key, row] : suffixes) buckets[bucketOf(*row)].push_back(row);
    const std::array<size_t, 6> order =
        bHGTPriority ? std::array<size_t, 6>{1, 0, 2, 3, 4, 5} : std::array<size_t, 6>{0, 1, 2, 4, 3, 5};
    for (size_t b : order) append(result, buckets[b]);
    return result;
}

std::optional<CodeRows> NUV_KeyWizManager::searchMarket(const std::string& text, int64_t marketId) {
    if (text.empty()) return std::nullopt;
    const std::string upper = platform::text::uppercase(text);
    const Field field = isCodeText(upper) ? Field::Code : Field::Pinyin;
    const CodeRowsByKey prefixes = tempDicWithField(field, true, upper, marketId);
    const CodeRowsByKey suffixes = tempDicWithField(field, false, upper, marketId);
    CodeRows result;
    for (const auto& [key, row] : prefixes) result.push_back(row);
    for (const auto& [key, row] : suffixes)
        if (!prefixes.count(key)) result.push_back(row);
    return result;
}

std::optional<CodeRows> NUV_KeyWizManager::searchHGT(const std::string& text) { return searchMarket(text, 33); }

std::optional<CodeRows> NUV_KeyWizManager::searchSGT(const std::string& text) { return searchMarket(text, 32); }

std::optional<CodeRows> NUV_KeyWizManager::dispatchSearch(const std::string& text, bool) {
    auto stale = [&] { return text != searchText(); };
    if (text.empty() || stale()) return std::nullopt;
    const CodeRowsByKey found = tempDicWithPszCode(text, text);
    if (stale()) return std::nullopt;

    std::array<CodeRows, 8> starts, others;
    size_t position = 0;
    for (const auto& [key, row] : found) {
        if (position % 100 == 0 && stale()) return std::nullopt;
        const bool begins = hasPrefix(row->code(), text) || hasPrefix(row->pinyin(), text);
        (begins ? starts : others)[groupOf(row->code_type())].push_back(row);
        if (rankingRowHook) rankingRowHook(position);
        ++position;
    }
    if (stale()) return std::nullopt;

    // From five characters on the Hong Kong groups lead.
    const bool hongKongFirst = platform::text::length(text) >= 5;
    const std::array<size_t, 8> order =
        hongKongFirst ? std::array<size_t, 8>{1, 0, 2, 3, 4, 5, 6, 7} : std::array<size_t, 8>{0, 1, 2, 3, 4, 5, 6, 7};
    CodeRows result;
    for (size_t g : order) append(result, starts[g]);
    for (size_t g : order) append(result, others[g]);
    if (stale()) return std::nullopt;
    return result;
}

std::string NUV_KeyWizManager::searchText() const {
    std::lock_guard lock(searchTextMutex_);
    return searchText_;
}

void NUV_KeyWizManager::setSearchText(const std::string& text) {
    std::lock_guard lock(searchTextMutex_);
    searchText_ = text;
}
