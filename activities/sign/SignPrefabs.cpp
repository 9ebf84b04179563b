// Writes the first-login red packet's template from its builder:
//   sign_prefabs RESOURCES_DIR
// (the template goes to RESOURCES_DIR/Prefabs/UILoginReward.json).

#include <filesystem>
#include <fstream>
#include <iostream>

#include "activities/sign/UILoginReward.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: sign_prefabs RESOURCES_DIR\n";
    return 2;
  }
  const std::filesystem::path file =
      std::filesystem::path(argv[1]) / (std::string(UILoginReward::kTemplatePath) + ".json");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << UILoginReward::WriteTemplate().dump(1) << "\n";
  if (!out) {
    std::cerr << "cannot write " << file << "\n";
    return 1;
  }
  std::cout << file.string() << "\n";
  return 0;
}
