/*
 * Checks how taskrows::Build turns a raw task list into display rows. Tests make tasks with
 * MakeTask, pass the list to Build and compare the resulting row ids, which covers both selection
 * and order. Tasks with target id 1003 collapse into a single row, so its summed finish count and
 * prize total are compared as well.
 */
#include <gtest/gtest.h>

#include "activities/rewards/TaskRows.h"

namespace {

using wsnet::RedPacketTaskModel;

// In the cases below status 0 is a running task, 1 a finished one and 2 a locked one.
RedPacketTaskModel MakeTask(int id, int targetId, int status, int prize = 10, int taskCount = 1,
                            int taskFinish = 0) {
  RedPacketTaskModel t;
  t.taskId = id;
  t.prize = prize;
  t.status = status;
  t.taskCount = taskCount;
  t.taskFinishCount = taskFinish;
  t.target.targetType = 100;
  t.target.targetId = targetId;
  return t;
}

TEST(TaskRows, VideoTasksMergeIntoOneRowBehindTheOthers) {
  struct Case {
    const char* what;
    std::vector<RedPacketTaskModel> tasks;
    std::vector<int> rowIds;  // in order
    int videoWatched;         // finish count of the video row (-1: none)
    // Prize times finish count, summed over the merged tasks: 120 + 100 + 300 = 520 in the first
    // case. The running task adds its 3 finished steps, not its goal of 20.
    int videoPrizeTotal;
  };
  const Case cases[] = {
      {"two finished (5, 10) and a running one (3 of 20)",
       {MakeTask(1, 1003, 1, 20, 5, 5), MakeTask(2, 1003, 1, 30, 10, 10), MakeTask(3, 1003, 0, 40, 20, 3)},
       {3},
       18,
       40 * 3 + 20 * 5 + 30 * 10},
      {"no running one: the first finished carries the others",
       {MakeTask(1, 1003, 1, 20, 5, 5), MakeTask(2, 1003, 1, 30, 10, 10)},
       {1},
       15,
       20 * 5 + 30 * 10},
      {"ordinary rows first, then the video row, then the login row",
       {MakeTask(9, 1000, 0, 5, 1, 0), MakeTask(3, 1003, 0, 40, 20, 2), MakeTask(7, 1001, 0)},
       {7, 3, 9},
       2,
       80},
      {"locked tasks and the other views' tasks have no row",
       {MakeTask(1, 1001, 2), MakeTask(2, 2005, 0), MakeTask(3, 2007, 0), MakeTask(4, 2004, 0),
        MakeTask(5, 2008, 0), MakeTask(6, 2009, 0), MakeTask(8, 1005, 1)},
       {8},
       -1,
       0},
      {"a finished login task has no row", {MakeTask(9, 1000, 1, 5, 1, 1)}, {}, -1, 0},
      {"no video task: no video row", {MakeTask(7, 1001, 0)}, {7}, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto rows = taskrows::Build(c.tasks);
    std::vector<int> ids;
    for (const auto& r : rows) ids.push_back(r.taskId);
    EXPECT_EQ(ids, c.rowIds);
    const RedPacketTaskModel* video = nullptr;
    for (const auto& r : rows)
      if (r.target.targetId == 1003) video = &r;
    // With -1 the row must be absent and videoPrizeTotal is not looked at.
    if (c.videoWatched < 0) {
      EXPECT_EQ(video, nullptr);
    } else {
      ASSERT_NE(video, nullptr);
      EXPECT_EQ(video->taskFinishCount, c.videoWatched);
      EXPECT_EQ(video->prizeTotal, c.videoPrizeTotal);
    }
  }
}

TEST(TaskRows, LoginRowCountsOnce) {
  const auto rows = taskrows::Build({MakeTask(9, 1000, 0, 5, 3, 1)});
  ASSERT_EQ(rows.size(), 1u);
  // The task asks for 3 and has 1 done, yet the row shows a goal of 1.
  EXPECT_EQ(rows[0].taskCount, 1);
}

}  // namespace
