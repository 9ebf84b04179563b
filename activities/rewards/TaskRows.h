#pragma once
// Which rows the task list shows, from the server's task list: one row per
// ordinary task, the watched-video tasks merged into one row (the running
// one, or else the first finished one, carrying the others' counts and
// prizes), then the login row. Locked tasks and the tasks other views show
// (sign-in, one-yuan, random red packet) have no row. Without any video
// task there is no video row.

#include <vector>

#include "net/RedPacketTaskModel.h"

namespace taskrows {

inline constexpr int kLoginTarget = 1000;
inline constexpr int kVideoTarget = 1003;
inline constexpr int kLocked = 2;
inline constexpr int kPending = 0;

[[nodiscard]] std::vector<wsnet::RedPacketTaskModel> Build(
    const std::vector<wsnet::RedPacketTaskModel>& tasks);

}  // namespace taskrows
