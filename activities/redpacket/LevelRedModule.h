#pragma once
// One level prize as the server lists it ("prizeList" entry).

struct LevelRedModule {
  int type = 0;
  int prizeId = 0;
  int level = 0;
  int prize = 0;   // points
  int status = 0;  // 1 = available
};
