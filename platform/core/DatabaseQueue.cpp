#include "platform/core/DatabaseQueue.h"

#include "platform/core/DispatchQueue.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

namespace platform {

namespace {

constexpr const char* kDomain = "SQLite";
// Another connection on the file (another queue, a tool) holds its locks for the length of a transaction: a block
// waits for them rather than fail at once.
constexpr int kBusyTimeoutMs = 30000;

Error errorOf(const SQLite::Exception& e) { return Error(kDomain, e.getErrorCode(), e.what()); }

Error closedError() { return Error(kDomain, SQLITE_MISUSE, "the database queue is closed"); }

} // namespace

Result<std::shared_ptr<DatabaseQueue>> DatabaseQueue::open(const std::string& path, Runs runs) {
    try {
        auto db = std::make_unique<SQLite::Database>(path, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db->setBusyTimeout(kBusyTimeoutMs);
        return std::shared_ptr<DatabaseQueue>(new DatabaseQueue(path, std::move(db), runs));
    } catch (const SQLite::Exception& e) {
        return errorOf(e);
    }
}

DatabaseQueue::DatabaseQueue(std::string path, std::unique_ptr<SQLite::Database> db, Runs runs)
    : path_(std::move(path)), db_(std::move(db)) {
    if (runs == Runs::OnQueueThread) queue_ = std::make_unique<DispatchQueue>("database: " + path_);
}

void DatabaseQueue::run(const std::function<void()>& work) {
    if (queue_) {
        queue_->sync(work);
        return;
    }
    std::lock_guard lock(mutex_);
    work();
}

DatabaseQueue::~DatabaseQueue() { close(); }

std::optional<Error> DatabaseQueue::inDatabase(const std::function<void(SQLite::Database&)>& block) {
    std::optional<Error> error;
    run([&] {
        if (!db_) {
            error = closedError();
            return;
        }
        try {
            block(*db_);
        } catch (const SQLite::Exception& e) {
            error = errorOf(e);
        }
    });
    return error;
}

std::optional<Error> DatabaseQueue::inTransaction(const std::function<void(SQLite::Database&, bool& rollback)>& block) {
    return inDatabase([&](SQLite::Database& db) {
        // The transaction rolls back when it goes out of scope uncommitted, also when a statement throws.
        SQLite::Transaction transaction(db);
        bool rollback = false;
        block(db, rollback);
        if (!rollback) transaction.commit();
    });
}

void DatabaseQueue::close() {
    run([this] { db_.reset(); });
}

} // namespace platform
