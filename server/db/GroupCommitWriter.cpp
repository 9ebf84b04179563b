#include "server/db/GroupCommitWriter.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <exception>

#include "core/Log.h"
#include "server/db/DbError.h"

namespace wsserver {

struct GroupCommitWriter::Pending {
  DbJob job;
  JobOutcome outcome = JobOutcome::Failed;
  std::string error;
  bool done = false;
  bool retry = false;  // hit a deadlock or serialization failure; run again alone
  std::mutex mutex;
  std::condition_variable cv;
};

GroupCommitWriter::GroupCommitWriter(std::unique_ptr<DbConnection> connection, std::size_t maxBatch)
    : m_connection(std::move(connection)), m_maxBatch(maxBatch == 0 ? 1 : maxBatch) {
  m_thread = std::thread([this] {
    pthread_setname_np(pthread_self(), "ws-db-writer");
    // Every request waits for this thread's commits: let it run ahead of the
    // request threads when the cores are busy (allowed only with the right
    // privilege; without it the thread keeps the normal priority).
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, self);
    if (errno == 0) (void)setpriority(PRIO_PROCESS, self, nice - 10 < -20 ? -20 : nice - 10);
    Loop();
  });
}

GroupCommitWriter::~GroupCommitWriter() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  if (m_thread.joinable()) m_thread.join();
}

JobOutcome GroupCommitWriter::Run(DbJob job, std::string* error) {
  auto pending = std::make_shared<Pending>();
  pending->job = std::move(job);
  {
    std::lock_guard lock(m_mutex);
    if (m_stopping) {
      if (error) *error = "database writer is stopping";
      return JobOutcome::Failed;
    }
    m_queue.push_back(pending);
  }
  m_wake.notify_one();
  std::unique_lock lock(pending->mutex);
  pending->cv.wait(lock, [&] { return pending->done; });
  if (error) *error = pending->error;
  return pending->outcome;
}

void GroupCommitWriter::Loop() {
  for (;;) {
    std::vector<std::shared_ptr<Pending>> batch;
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
      if (m_queue.empty()) return;  // stopping and drained
      while (!m_queue.empty() && batch.size() < m_maxBatch) {
        batch.push_back(std::move(m_queue.front()));
        m_queue.pop_front();
      }
    }
    RunBatch(batch);
  }
}

bool GroupCommitWriter::RunOne(Pending& p, int index) {
  // Savepoint statements go through Query so they are prepared once.
  const std::string sp = "j" + std::to_string(index);
  (void)m_connection->Query("SAVEPOINT " + sp);
  try {
    const bool keep = p.job(*m_connection);
    if (keep) {
      (void)m_connection->Query("RELEASE SAVEPOINT " + sp);
      p.outcome = JobOutcome::Committed;
    } else {
      (void)m_connection->Query("ROLLBACK TO SAVEPOINT " + sp);
      (void)m_connection->Query("RELEASE SAVEPOINT " + sp);
      p.outcome = JobOutcome::RolledBack;
    }
    return true;
  } catch (const DbError& e) {
    p.retry = e.Retryable();
    p.outcome = JobOutcome::Failed;
    p.error = e.what();
  } catch (const std::exception& e) {
    p.outcome = JobOutcome::Failed;
    p.error = e.what();
  }
  // Undo the job's partial work but keep the rest of the batch.
  (void)m_connection->Query("ROLLBACK TO SAVEPOINT " + sp);
  (void)m_connection->Query("RELEASE SAVEPOINT " + sp);
  return !p.retry;
}

bool GroupCommitWriter::TryBatch(const std::vector<std::shared_ptr<Pending>>& batch) {
  bool needRetry = false;
  std::string failure;
  try {
    m_connection->Begin();
    int index = 0;
    for (auto& p : batch) {
      p->retry = false;
      p->error.clear();
      if (!RunOne(*p, index++)) {
        needRetry = true;
        break;
      }
    }
    m_connection->Exec(needRetry ? "ROLLBACK" : "COMMIT");
  } catch (const DbError& e) {
    failure = e.what();
    needRetry = e.Retryable();
    try {
      m_connection->Exec("ROLLBACK");
    } catch (const DbError&) {
    }
  }
  if (needRetry) return false;
  if (!failure.empty()) wslog::Error("[GroupCommitWriter] batch of ", batch.size(), " failed: ", failure);
  for (auto& p : batch) {
    std::lock_guard lock(p->mutex);
    if (!failure.empty()) {
      p->outcome = JobOutcome::Failed;
      p->error = failure;
    }
    p->done = true;
    p->cv.notify_all();
  }
  return true;
}

// Nearly every job keeps its changes, so a batch first runs without a
// savepoint per job (two statements fewer each). Only when a job refuses or
// fails is the whole transaction rolled back and the batch run again with
// savepoints, so that job alone loses its changes.
bool GroupCommitWriter::TryWithoutSavepoints(const std::vector<std::shared_ptr<Pending>>& batch) {
  bool allKept = true;
  try {
    m_connection->Begin();
    bool threw = false;
    for (auto& p : batch) {
      bool keep = false;
      try {
        keep = p->job(*m_connection);
      } catch (const std::exception&) {
        threw = true;
      }
      if (!keep) {
        allKept = false;
        break;
      }
    }
    if (!allKept) {
      m_connection->Exec("ROLLBACK");
      // A job alone in its batch that refused is done: the rollback was all of it.
      if (batch.size() == 1 && !threw) {
        std::lock_guard lock(batch[0]->mutex);
        batch[0]->outcome = JobOutcome::RolledBack;
        batch[0]->error.clear();
        batch[0]->done = true;
        batch[0]->cv.notify_all();
        return true;
      }
      return false;
    }
  } catch (const DbError&) {
    try {
      m_connection->Exec("ROLLBACK");
    } catch (const DbError&) {
    }
    return false;  // the careful run reports it
  }
  // A failed COMMIT is not run again: its outcome is reported as it is.
  std::string failure;
  try {
    m_connection->Exec("COMMIT");
  } catch (const DbError& e) {
    failure = e.what();
    try {
      m_connection->Exec("ROLLBACK");
    } catch (const DbError&) {
    }
    wslog::Error("[GroupCommitWriter] commit of ", batch.size(), " jobs failed: ", failure);
  }
  for (auto& p : batch) {
    std::lock_guard lock(p->mutex);
    p->outcome = failure.empty() ? JobOutcome::Committed : JobOutcome::Failed;
    p->error = failure;
    p->done = true;
    p->cv.notify_all();
  }
  return true;
}

void GroupCommitWriter::RunBatch(std::vector<std::shared_ptr<Pending>>& batch) {
  if (TryWithoutSavepoints(batch)) return;
  if (TryBatch(batch)) return;
  // The batch deadlocked against another process: everything was rolled
  // back; run its jobs again one per transaction.
  for (auto& p : batch) {
    bool finished = false;
    for (int attempt = 0; attempt < 3 && !finished; ++attempt) finished = TryBatch({p});
    if (finished) continue;
    std::lock_guard lock(p->mutex);
    p->outcome = JobOutcome::Failed;
    p->error = "gave up after repeated deadlocks";
    p->done = true;
    p->cv.notify_all();
  }
}

}  // namespace wsserver
