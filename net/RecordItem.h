#pragma once

#include <string>

namespace wsnet {

// A change of points shown in the record view.
struct RecordItem {
  int id = 0;
  std::string time;
  float score = 0;
  int csType = 0;
  int extraID = 0;
  float amount = 0;
  std::string resultCode;
};

}  // namespace wsnet
