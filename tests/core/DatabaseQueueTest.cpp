#include "platform/core/DatabaseQueue.h"
#include "platform/core/AppHome.h"
#include "platform/core/Files.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace platform;

namespace {

class DatabaseQueueTest : public testing::Test {
protected:
    void SetUp() override {
        auto opened = DatabaseQueue::open(path_);
        ASSERT_TRUE(opened.ok());
        queue_ = *opened;
        ASSERT_FALSE(queue_->inDatabase([](SQLite::Database& db) {
            db.exec("CREATE TABLE t (id INTEGER PRIMARY KEY, thread INTEGER, value TEXT NOT NULL)");
        }));
    }

    std::vector<std::string> values() {
        std::vector<std::string> out;
        EXPECT_FALSE(queue_->inDatabase([&](SQLite::Database& db) {
            SQLite::Statement select(db, "SELECT value FROM t ORDER BY id");
            while (select.executeStep()) out.push_back(select.getColumn(0).getString());
        }));
        return out;
    }

    // What another connection sees in the file.
    int64_t rowsOnDisk() {
        SQLite::Database other(path_, SQLite::OPEN_READONLY);
        return other.execAndGet("SELECT count(*) FROM t").getInt64();
    }

    const std::string path_ = AppHome::documents() + "/queue.sqlite";
    std::shared_ptr<DatabaseQueue> queue_;
};

void insert(SQLite::Database& db, const std::string& value, int64_t thread = 0) {
    SQLite::Statement insert(db, "INSERT INTO t (thread, value) VALUES (?, ?)");
    insert.bind(1, thread);
    insert.bind(2, value);
    insert.exec();
}

} // namespace

TEST_F(DatabaseQueueTest, BlocksFromManyThreadsRunOneAtATimeOnOneConnection) {
    constexpr int kThreads = 4, kBlocks = 20;
    std::set<const SQLite::Database*> connections;
    std::set<std::thread::id> runners;
    int running = 0, overlaps = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kBlocks; ++i) {
                EXPECT_FALSE(queue_->inDatabase([&](SQLite::Database& db) {
                    if (++running > 1) ++overlaps;
                    connections.insert(&db);
                    runners.insert(std::this_thread::get_id());
                    insert(db, std::to_string(i), t);
                    --running;
                }));
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(connections.size(), 1u);
    EXPECT_EQ(runners.size(), 1u);
    // Each caller's blocks ran in the order it gave them.
    EXPECT_FALSE(queue_->inDatabase([&](SQLite::Database& db) {
        for (int t = 0; t < kThreads; ++t) {
            SQLite::Statement select(db, "SELECT value FROM t WHERE thread = ? ORDER BY id");
            select.bind(1, t);
            int expected = 0;
            while (select.executeStep()) EXPECT_EQ(select.getColumn(0).getString(), std::to_string(expected++));
            EXPECT_EQ(expected, kBlocks);
        }
    }));
}

TEST_F(DatabaseQueueTest, AQueueOnTheCallingThreadRunsItsBlocksThereOneAtATime) {
    queue_->close();
    auto opened = DatabaseQueue::open(path_, DatabaseQueue::Runs::OnCallingThread);
    ASSERT_TRUE(opened.ok());
    queue_ = *opened;
    constexpr int kThreads = 4, kBlocks = 20;
    std::set<std::thread::id> callers, runners;
    std::mutex seen;
    int running = 0, overlaps = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kBlocks; ++i) {
                EXPECT_FALSE(queue_->inDatabase([&](SQLite::Database& db) {
                    if (++running > 1) ++overlaps;
                    {
                        std::lock_guard lock(seen);
                        runners.insert(std::this_thread::get_id());
                    }
                    insert(db, std::to_string(i), t);
                    --running;
                }));
            }
            std::lock_guard lock(seen);
            callers.insert(std::this_thread::get_id());
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(overlaps, 0);
    EXPECT_EQ(runners, callers);
    EXPECT_EQ(rowsOnDisk(), kThreads * kBlocks);
    queue_->close();
    EXPECT_TRUE(queue_->inDatabase([](SQLite::Database&) {}));
}

TEST_F(DatabaseQueueTest, TransactionCommitsOrRollsBack) {
    struct Case {
        const char* name;
        bool askRollback;
        bool failingStatement;
        std::vector<std::string> kept;
        bool reportsError;
    };
    for (const auto& c : std::vector<Case>{
             {"commits", false, false, {"a", "b"}, false},
             {"rolls back when asked", true, false, {}, false},
             {"rolls back a failing statement", false, true, {}, true},
         }) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(queue_->inDatabase([](SQLite::Database& db) { db.exec("DELETE FROM t"); }));
        auto error = queue_->inTransaction([&](SQLite::Database& db, bool& rollback) {
            insert(db, "a");
            insert(db, "b");
            if (c.failingStatement) db.exec("INSERT INTO t (value) VALUES (NULL)");
            rollback = c.askRollback;
        });
        EXPECT_EQ(error.has_value(), c.reportsError);
        EXPECT_EQ(values(), c.kept);
        EXPECT_EQ(rowsOnDisk(), int64_t(c.kept.size()));
    }
}

TEST_F(DatabaseQueueTest, FailingStatementReportsItsErrorAndTheQueueGoesOn) {
    auto error = queue_->inDatabase([](SQLite::Database& db) { db.exec("SELECT * FROM missing_table"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain, "SQLite");
    EXPECT_EQ(error->code, SQLITE_ERROR);
    EXPECT_NE(error->message.find("missing_table"), std::string::npos);

    error = queue_->inDatabase([](SQLite::Database& db) { insert(db, "after"); });
    EXPECT_FALSE(error);
    EXPECT_EQ(values(), std::vector<std::string>{"after"});
}

TEST_F(DatabaseQueueTest, FileThatIsNoDatabaseReportsNotADatabase) {
    const std::string junk = AppHome::documents() + "/junk.sqlite";
    ASSERT_TRUE(files::writeAtomically(junk, std::string(4096, 'x')).ok());
    auto opened = DatabaseQueue::open(junk);
    ASSERT_TRUE(opened.ok());
    auto error = (*opened)->inDatabase([](SQLite::Database& db) { db.exec("SELECT * FROM sqlite_master"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, SQLITE_NOTADB);

    EXPECT_FALSE(DatabaseQueue::open(AppHome::documents() + "/no/such/folder/x.sqlite").ok());
}

TEST_F(DatabaseQueueTest, ClosedQueueReportsAnErrorAndLeavesTheFileComplete) {
    ASSERT_FALSE(queue_->inDatabase([](SQLite::Database& db) { insert(db, "kept"); }));
    queue_->close();
    EXPECT_TRUE(queue_->inDatabase([](SQLite::Database&) { FAIL() << "ran on a closed queue"; }));
    EXPECT_EQ(rowsOnDisk(), 1);
}
