/*
 * Runs jobs against a real SQLite file through a GroupCommitWriter and checks what survives. Each
 * test gets a fresh database whose connection is moved into the writer, so reads and writes of the
 * test go through Run until the writer is destroyed. A job returning true is expected to be
 * Committed, one returning false RolledBack and one that throws Failed. The row count afterwards
 * shows whether the reported outcome matches what the table holds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "server/db/DbError.h"
#include "server/db/GroupCommitWriter.h"
#include "server/db/SqliteConnection.h"

namespace wsserver {
namespace {

class GroupCommitWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path =
        (std::filesystem::temp_directory_path() / ("ws-gcw-" + std::to_string(::getpid()) + ".db")).string();
    // The empty suffix is the database itself; the other two are the side files of WAL mode, which
    // must go with it or SQLite could pair an old log with a new file.
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
    std::string error;
    auto conn = SqliteConnection::Open(path, error);
    ASSERT_TRUE(conn) << error;
    conn->Exec("CREATE TABLE t (k INTEGER PRIMARY KEY, v INTEGER NOT NULL)");
    writer = std::make_unique<GroupCommitWriter>(std::move(conn));
  }
  void TearDown() override {
    // The writer took over the connection, so it is destroyed before its files are removed.
    writer.reset();
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(path + s);
  }
  std::int64_t Count() {
    // Stays -1 if the job never runs, so a dead writer cannot pass for an empty table.
    std::int64_t n = -1;
    (void)writer->Run([&](DbConnection& db) {
      n = db.Query("SELECT COUNT(*) FROM t")[0][0].Int();
      // Reading needs no commit, so the job is rolled back and its outcome ignored.
      return false;
    });
    return n;
  }

  std::string path;
  std::unique_ptr<GroupCommitWriter> writer;
};

// Refused and failing jobs in a batch lose only their own writes.
TEST_F(GroupCommitWriterTest, EachJobOfABatchKeepsOrLosesOnlyItsOwnWrites) {
  constexpr int kThreads = 60;
  std::vector<JobOutcome> outcomes(kThreads);
  std::vector<std::thread> threads;
  // Holds the threads back until all are started, so that their jobs arrive close together and can
  // share a batch.
  std::atomic<bool> go{false};
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      while (!go) std::this_thread::yield();
      outcomes[static_cast<std::size_t>(i)] = writer->Run([i](DbConnection& db) {
        // The insert comes before the decision, so a refused or failing job has a real write to
        // lose.
        db.Query("INSERT INTO t (k, v) VALUES (?, ?)", {i, i});
        if (i % 3 == 1) return false;                      // refused
        if (i % 3 == 2) throw std::runtime_error("boom");  // failed half-way
        return true;
      });
    });
  go = true;
  for (auto& t : threads) t.join();
  for (int i = 0; i < kThreads; ++i) {
    SCOPED_TRACE(i);
    const auto want = i % 3 == 0   ? JobOutcome::Committed
                      : i % 3 == 1 ? JobOutcome::RolledBack
                                   : JobOutcome::Failed;
    EXPECT_EQ(outcomes[static_cast<std::size_t>(i)], want);
  }
  // Only multiples of 3 commit: 20 rows of 60.
  EXPECT_EQ(Count(), kThreads / 3);
}

TEST_F(GroupCommitWriterTest, AFailedStatementReportsItsErrorAndTheWriterGoesOn) {
  std::string error;
  EXPECT_EQ(writer->Run(
                [](DbConnection& db) {
                  db.Query("INSERT INTO t (k, v) VALUES (1, NULL)");
                  return true;
                },
                &error),
            JobOutcome::Failed);
  EXPECT_NE(error.find("NOT NULL"), std::string::npos) << error;
  EXPECT_EQ(writer->Run([](DbConnection& db) {
    db.Query("INSERT INTO t (k, v) VALUES (1, 1)");
    return true;
  }),
            JobOutcome::Committed);
  EXPECT_EQ(Count(), 1);
}

// A committed job is in the file: a new connection sees it after the writer is gone.
TEST_F(GroupCommitWriterTest, CommittedWritesAreInTheFile) {
  ASSERT_EQ(writer->Run([](DbConnection& db) {
    db.Query("INSERT INTO t (k, v) VALUES (7, 70)");
    return true;
  }),
            JobOutcome::Committed);
  writer.reset();
  std::string error;
  auto conn = SqliteConnection::Open(path, error);
  ASSERT_TRUE(conn) << error;
  EXPECT_EQ(conn->Query("SELECT v FROM t WHERE k = 7").at(0).at(0).Int(), 70);
  // This setting belongs to the connection, not to the file, so the check covers what Open sets
  // up.
  EXPECT_EQ(conn->Query("PRAGMA synchronous").at(0).at(0).Int(), 2);  // FULL
}

}  // namespace
}  // namespace wsserver
