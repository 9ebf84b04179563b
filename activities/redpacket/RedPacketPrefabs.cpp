// Writes the red-packet and reward view templates from their builders:
//   redpacket_prefabs RESOURCES_DIR
// (texts come from RESOURCES_DIR's text tables; each template goes to
// RESOURCES_DIR/<path>.json).

#include <filesystem>
#include <fstream>
#include <iostream>

#include "activities/redpacket/RedPacketTemplates.h"
#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: redpacket_prefabs RESOURCES_DIR\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  ResourceText::SetRoot(root.string());
  LocalizeUtil::Reload();
  for (const auto& entry : RedPacketTemplates::All()) {
    const std::filesystem::path file = root / (entry.path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << RedPacketTemplates::Generate(entry).dump(1) << "\n";
    if (!out) {
      std::cerr << "cannot write " << file << "\n";
      return 1;
    }
    std::cout << file.string() << "\n";
  }
  return 0;
}
