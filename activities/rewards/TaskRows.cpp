/*
 * Sorts the given tasks in one pass: ordinary ones go straight to the result in their given order,
 * while video and login tasks are held back and appended after the loop. Edits are made on copies,
 * so the input stays as it was.
 */
#include "activities/rewards/TaskRows.h"

#include <algorithm>
#include <optional>

namespace taskrows {
namespace {

bool HasNoRow(int targetId) {
  static constexpr int kOwnViews[] = {2007, 2004, 2005, 2008, 2009};
  return std::find(std::begin(kOwnViews), std::end(kOwnViews), targetId) != std::end(kOwnViews);
}

}  // namespace

std::vector<wsnet::RedPacketTaskModel> Build(const std::vector<wsnet::RedPacketTaskModel>& tasks) {
  std::vector<wsnet::RedPacketTaskModel> rows;
  std::optional<wsnet::RedPacketTaskModel> video;
  std::vector<wsnet::RedPacketTaskModel> finishedVideos;
  std::optional<wsnet::RedPacketTaskModel> login;
  for (const auto& task : tasks) {
    if (task.status == kLocked) continue;
    const int targetId = task.target.targetId;
    if (targetId == kVideoTarget) {
      wsnet::RedPacketTaskModel t = task;
      t.prizeTotal = t.prize * t.taskFinishCount;
      if (t.status == kPending) {
        t.preTaskId = t.taskId;
        video = t;
      } else {
        finishedVideos.push_back(t);
      }
    } else if (targetId == kLoginTarget) {
      // A login task gets a row only while its count is not reached.
      if (task.taskFinishCount < task.taskCount) {
        login = task;
        login->taskCount = 1;
      }
    } else if (!HasNoRow(targetId)) {
      rows.push_back(task);
    }
  }
  std::size_t firstAdded = 0;
  // With no pending video the first finished one becomes the base, and the loop below starts at 1
  // so that it is not added to itself.
  if (!video && !finishedVideos.empty()) {
    video = finishedVideos.front();
    firstAdded = 1;
  }
  if (video) {
    for (std::size_t i = firstAdded; i < finishedVideos.size(); ++i) {
      // A base with 3 videos watched and finished tasks of 5 and 10 gives 18.
      video->taskFinishCount += finishedVideos[i].taskCount;
      video->prizeTotal += finishedVideos[i].prizeTotal;
    }
    rows.push_back(*video);
  }
  if (login) rows.push_back(*login);
  return rows;
}

}  // namespace taskrows
