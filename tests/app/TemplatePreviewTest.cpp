// The headless quick look at a view template: a PNG of the template alone,
// and a clear failure for a template that is not there or does not load.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/TemplatePreview.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

AppOptions Options(const fs::path& resources, const std::string& path, const fs::path& out) {
  AppOptions o;
  o.resourcesDir = resources.string();
  o.renderTemplate = path;
  o.renderOut = out.string();
  o.renderWidth = 360;
  o.renderHeight = 640;
  return o;
}

bool IsPng(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  char magic[8] = {};
  in.read(magic, sizeof magic);
  return in && std::string(magic + 1, 3) == "PNG";
}

TEST(TemplatePreviewTest, WritesThePngOfAShippedTemplate) {
  wstest::TempDir dir("ws-preview");
  const fs::path out = dir.Path() / "reborn.png";
  EXPECT_EQ(TemplatePreview::Render(Options(WS_SOURCE_DIR "/resources", "Prefabs/UIReborn", out)), 0);
  EXPECT_TRUE(IsPng(out));
}

TEST(TemplatePreviewTest, AMissingOrBrokenTemplateFailsAndWritesNothing) {
  wstest::TempDir dir("ws-preview");
  fs::create_directories(dir.Path() / "res" / "Prefabs");
  std::ofstream(dir.Path() / "res" / "Prefabs" / "Broken.json") << R"({"name": "Broken", "children": 3})";
  for (const char* path : {"Prefabs/Nowhere", "Prefabs/Broken"}) {
    SCOPED_TRACE(path);
    const fs::path out = dir.Path() / "out.png";
    EXPECT_EQ(TemplatePreview::Render(Options(dir.Path() / "res", path, out)), 1);
    EXPECT_FALSE(fs::exists(out));
  }
}

}  // namespace
