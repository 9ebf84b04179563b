/*
 * Builds views off screen and saves their templates as JSON files, one per entry, using
 * TemplateWriter for the conversion.
 */
#include "ui/kit/ViewTemplate.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "config/LocalizeUtil.h"
#include "config/ResourceText.h"
#include "engine/scene/GameObject.h"
#include "ui/kit/TemplateWriter.h"

nlohmann::ordered_json ViewTemplate::Generate() const {
  // The parent must outlive the Write call, as the builder returns a reference into the tree. The
  // parent itself is not written.
  engine::GameObject parent("Parent");
  parent.Transform().SetSize({720, 1280});
  return TemplateWriter::Write(build(parent));
}

int WriteViewTemplates(const std::vector<ViewTemplate>& templates, const char* tool, int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << tool << " RESOURCES_DIR\n";
    return 2;
  }
  const std::filesystem::path root = argv[1];
  // The root is set before the reload so that builders see this directory's texts.
  ResourceText::SetRoot(root.string());
  LocalizeUtil::Reload();
  for (const ViewTemplate& entry : templates) {
    const std::filesystem::path file = root / (entry.path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << entry.Generate().dump(1) << "\n";
    if (!out) {
      std::cerr << "cannot write " << file << "\n";
      // The first failure ends the run; files already written remain.
      return 1;
    }
    std::cout << file.string() << "\n";
  }
  return 0;
}
