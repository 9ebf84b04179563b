#pragma once

#include <string>

namespace wsnet {

// A dividend cash-out record.
struct RedeemRecordItem {
  int id = 0;
  std::string time;
  float score = 0;
  std::string resultCode;
};

}  // namespace wsnet
