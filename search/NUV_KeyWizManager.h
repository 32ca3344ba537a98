#pragma once

#include "platform/core/Object.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace protobuf {
class codeList_rep;
class codeList_add_repeated;
} // namespace protobuf

class CodeListIndex;

// The stock-code search: turns a typed text into the securities of the code list in ranked order, and keeps the
// stored list current (seeding at creation, code-list replies applied on a thread of their own).
//
// Used from several threads: the searches run on the main thread, dispatchSearch on the search screen's ranking
// threads, the update on its own thread. searchText, bNeedCloudQueery, the in-memory list and the index are read
// and written atomically; a search keeps the list or index it started with.
class NUV_KeyWizManager : public platform::Object {
    APP_OBJECT(NUV_KeyWizManager, platform::Object)
public:
    // Rows may be shared with the in-memory list and the index: never changed once made.
    using CodeRow = std::shared_ptr<const protobuf::codeList_add_repeated>;
    using CodeRows = std::vector<CodeRow>;
    // Rows by key, keys sorted as the ranking takes them.
    using CodeRowsByKey = std::map<std::string, CodeRow>;

    static std::shared_ptr<NUV_KeyWizManager> shareInstance();
    ~NUV_KeyWizManager() override;

    int64_t getVersion() const;
    std::string getKeyWizUUID() const;
    // Seeds the stored list from the resources when the shipped list has not been applied yet (runs at creation).
    void loadData();
    // Main thread: keeps the shipped list in memory for the searches, then applies the reply on a thread of its
    // own. The versions are stored (on the main thread) only once the reply's changes are committed.
    void updateData(const protobuf::codeList_rep& reply);

    // Ranked searches; nothing for an empty text (callers take that as an empty list).
    std::optional<CodeRows> search(const std::string& text, bool bHGTPriority);
    // The full ranking of a key press, off the main thread; nothing when the text stopped being searchText.
    std::optional<CodeRows> dispatchSearch(const std::string& text, bool bHGTPriority);
    std::optional<CodeRows> searchHGT(const std::string& text);
    std::optional<CodeRows> searchSGT(const std::string& text);

    std::string searchText() const;
    void setSearchText(const std::string& text);
    bool bNeedCloudQueery() const { return bNeedCloudQueery_.load(); }
    void setBNeedCloudQueery(bool value) { bNeedCloudQueery_.store(value); }

    // True from updateData until its thread has finished with the database.
    bool isUpdating() const { return dictCodeList().operator bool(); }
    // Test hook: called by dispatchSearch before it ranks the row at each position.
    std::function<void(size_t position)> rankingRowHook;

protected:
    NUV_KeyWizManager() = default;
    void init();

private:
    enum class Field { Code, Pinyin };
    std::shared_ptr<const CodeRowsByKey> dictCodeList() const { return dictCodeList_.load(); }
    std::shared_ptr<const CodeListIndex> index() const { return index_.load(); }
    void rebuildIndex();
    void detachNewThreadForUpdateData(std::shared_ptr<const protobuf::codeList_rep> reply,
                                      std::weak_ptr<NUV_KeyWizManager> weakSelf);
    CodeRowsByKey tempDicWithPszCode(const std::string& code, const std::string& pinyin);
    CodeRowsByKey tempDicWithField(Field field, bool prefix, const std::string& text, int64_t marketId);
    std::optional<CodeRows> searchMarket(const std::string& text, int64_t marketId);

    std::atomic<std::shared_ptr<const CodeRowsByKey>> dictCodeList_;
    std::atomic<std::shared_ptr<const CodeListIndex>> index_;
    mutable std::mutex searchTextMutex_;
    std::string searchText_;
    std::atomic<bool> bNeedCloudQueery_ = false;
    std::vector<std::thread> updateThreads_;
};
