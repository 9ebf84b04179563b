#pragma once
// One writer thread over one connection. Jobs that arrive while a commit is
// running are gathered and run together in the next transaction, each
// inside its own savepoint, and all of them are committed with one COMMIT
// (one fsync). Run() returns only after that COMMIT, so a caller that got
// Committed knows its change is durable.

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/db/DbConnection.h"

namespace wsserver {

enum class JobOutcome {
  Committed,   // the job's changes are durable
  RolledBack,  // the job asked to discard its changes (a refused request); nothing was written
  Failed,      // a statement or the commit failed; nothing of the job was written
};

// A job returns true to keep its changes, false to discard them. It may run
// more than once when its batch hits a deadlock, so it must not keep state
// of its own between runs beyond what it rebuilds at the start.
using DbJob = std::function<bool(DbConnection&)>;

class GroupCommitWriter {
 public:
  GroupCommitWriter(std::unique_ptr<DbConnection> connection, std::size_t maxBatch = 512);
  ~GroupCommitWriter();  // finishes the queued jobs, then stops
  GroupCommitWriter(const GroupCommitWriter&) = delete;
  GroupCommitWriter& operator=(const GroupCommitWriter&) = delete;

  // Blocks until the job's batch is committed (or failed). error gets the reason of a failure.
  JobOutcome Run(DbJob job, std::string* error = nullptr);

 private:
  struct Pending;
  void Loop();
  void RunBatch(std::vector<std::shared_ptr<Pending>>& batch);
  bool TryBatch(const std::vector<std::shared_ptr<Pending>>& batch);
  bool TryWithoutSavepoints(const std::vector<std::shared_ptr<Pending>>& batch);
  bool RunOne(Pending& p, int index);

  std::unique_ptr<DbConnection> m_connection;
  std::size_t m_maxBatch;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::shared_ptr<Pending>> m_queue;
  bool m_stopping = false;
  std::thread m_thread;
};

}  // namespace wsserver
