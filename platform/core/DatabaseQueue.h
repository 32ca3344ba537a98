#pragma once

#include "platform/core/Error.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace SQLite {
class Database;
}

namespace platform {

class DispatchQueue;

// One SQLite connection used through one serial queue: blocks run one after the other, in the order they were
// given, on the queue's own thread, whichever thread gives them; the caller waits for its block. A statement that
// fails inside a block ends the block, and its error is the block's result. Safe from any thread.
class DatabaseQueue {
public:
    // Where the blocks run: on the queue's own thread, or, for a queue opened for a few statements on one thread,
    // on the calling thread (serialised all the same), which spares a thread per queue.
    enum class Runs { OnQueueThread, OnCallingThread };

    // Opens (or creates) the file; an error when it cannot be opened.
    static Result<std::shared_ptr<DatabaseQueue>> open(const std::string& path, Runs runs = Runs::OnQueueThread);
    ~DatabaseQueue();
    DatabaseQueue(const DatabaseQueue&) = delete;
    DatabaseQueue& operator=(const DatabaseQueue&) = delete;

    const std::string& path() const { return path_; }

    // Runs the block with the connection; nothing on success, else the error of the statement that failed.
    std::optional<Error> inDatabase(const std::function<void(SQLite::Database&)>& block);
    // Runs the block inside a transaction, which commits when the block ends unless the block set rollback; a
    // failing statement rolls it back and is reported.
    std::optional<Error> inTransaction(const std::function<void(SQLite::Database&, bool& rollback)>& block);
    // Waits for the blocks already given, then closes the connection; later blocks report an error.
    void close();

private:
    DatabaseQueue(std::string path, std::unique_ptr<SQLite::Database> db, Runs runs);
    // Runs the work on the queue's thread, or on this one under the lock.
    void run(const std::function<void()>& work);
    std::string path_;
    std::unique_ptr<SQLite::Database> db_;
    std::unique_ptr<DispatchQueue> queue_; // none when the blocks run on the calling thread
    std::recursive_mutex mutex_;
};

} // namespace platform
