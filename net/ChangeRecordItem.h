#pragma once

#include <string>

namespace wsnet {

// A cash-out record.
struct ChangeRecordItem {
  int id = 0;
  std::string time;
  float amount = 0;
  std::string resultCode;
};

}  // namespace wsnet
