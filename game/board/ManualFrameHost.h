#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/board/IFrameHost.h"

namespace game {

// An IFrameHost without an engine: the owner calls PumpFrame() as its frame.
class ManualFrameHost : public IFrameHost {
 public:
  void AddFrameJob(std::string name, std::function<bool()> onFrame) override;
  // Calls every job once; finished jobs are removed. Jobs added during the
  // pump run from the next frame on.
  void PumpFrame();
  [[nodiscard]] std::size_t JobCount() const { return m_jobs.size(); }

 private:
  struct Job {
    std::string name;
    std::function<bool()> onFrame;
  };
  std::vector<Job> m_jobs;
};

}  // namespace game
