#pragma once
// Runs one function on a worker thread and hands its result back on the main
// thread: a host object "AsyncTask" looks at the task once per frame and, in
// the first frame it sees the work done, calls the callback and goes away.

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "game/board/IFrameHost.h"

namespace game {

template <typename In, typename Out>
class AsyncTask {
 public:
  using Task = std::function<Out(In)>;

  struct TaskInfo {
    std::mutex lock;
    bool IsDone = false;  // guarded by `lock`
    Out OutData{};        // written by the worker before IsDone is set
  };

  static void Start(IFrameHost& host, In inData, Task task, std::function<void(Out)> onFinishedCallback) {
    auto info = std::make_shared<TaskInfo>();
    auto worker = std::make_shared<JoiningThread>();
    worker->thread = std::thread([info, task = std::move(task), in = std::move(inData)]() mutable {
      Out result = task(std::move(in));
      info->OutData = std::move(result);
      std::lock_guard<std::mutex> guard(info->lock);
      info->IsDone = true;
    });
    host.AddFrameJob("AsyncTask", [info, worker, callback = std::move(onFinishedCallback)]() {
      {
        std::lock_guard<std::mutex> guard(info->lock);
        if (!info->IsDone) return false;
      }
      worker->Join();
      if (callback) callback(std::move(info->OutData));
      return true;
    });
  }

 private:
  // Owned by the main-thread side only, so the join never runs on the worker.
  struct JoiningThread {
    std::thread thread;
    void Join() {
      if (thread.joinable()) thread.join();
    }
    ~JoiningThread() { Join(); }
  };
};

}  // namespace game
