#include "game/board/ManualFrameHost.h"

namespace game {

void ManualFrameHost::AddFrameJob(std::string name, std::function<bool()> onFrame) {
  m_jobs.push_back(Job{std::move(name), std::move(onFrame)});
}

void ManualFrameHost::PumpFrame() {
  std::vector<Job> running;
  running.swap(m_jobs);
  std::vector<Job> keep;
  for (auto& job : running) {
    if (!job.onFrame()) keep.push_back(std::move(job));
  }
  // Jobs added while pumping are already in m_jobs; keep them after ours.
  for (auto& job : m_jobs) keep.push_back(std::move(job));
  m_jobs.swap(keep);
}

}  // namespace game
