/*
 * Looks up text, JSON and fonts through a resource root, and sounds through a running engine. The
 * resource tests write a small tree into a temporary directory, with one file placed beside the
 * root instead of in it, and delete everything afterwards. Failed lookups are checked twice: by
 * the empty or fallback result and by the message caught in a log capture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/audio/IAudio.h"
#include "core/Log.h"
#include "engine/resources/Resources.h"

namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    m_base = fs::temp_directory_path() / ("ws-resources-" + std::to_string(::getpid()));
    // Must come before the writes, because an output stream does not create missing directories.
    fs::create_directories(m_base / "root" / "Config");
    Write("root/Config/Table.xml", "<t/>");
    Write("root/Config/Table.txt", "plain");  // .txt is tried before .xml
    Write("root/Data.json", R"({"a": 1})");
    Write("root/Broken.json", "{");
    Write("secret.txt", "outside the root");
    m_resources = std::make_unique<engine::Resources>((m_base / "root").string());
  }
  void TearDown() override { fs::remove_all(m_base); }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a test reads it.
  void Write(const std::string& rel, const std::string& text) { std::ofstream(m_base / rel) << text; }
  fs::path m_base;
  std::unique_ptr<engine::Resources> m_resources;
};

TEST_F(ResourcesTest, TextAndJsonByPathWithOrWithoutExtension) {
  EXPECT_EQ(m_resources->LoadText("Config/Table"), "plain");
  EXPECT_EQ(m_resources->LoadText("Config/Table.xml"), "<t/>");
  auto doc = m_resources->LoadJson("Data");
  ASSERT_TRUE(doc);
  EXPECT_EQ((*doc)["a"], 1);
  wslog::Capture capture;
  EXPECT_FALSE(m_resources->LoadJson("Broken"));
  EXPECT_TRUE(capture.Contains("Malformed JSON"));
  EXPECT_FALSE(m_resources->LoadText("Config/Nope"));
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRefused) {
  wslog::Capture capture;
  // Several of these lead to the file that SetUp put beside the root, so an empty result there
  // cannot be explained by a missing file. The list covers parent steps at the start and in the
  // middle, an absolute path, a bare parent and backslashes.
  for (const char* path : {"../secret.txt", "../secret", "Config/../../secret.txt", "/etc/hostname", "..",
                           "Config\\..\\..\\secret.txt"}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(m_resources->LoadText(path));
    EXPECT_FALSE(m_resources->LoadBytes(path));
  }
  EXPECT_TRUE(capture.Contains("Refused resource path"));
}

TEST_F(ResourcesTest, FontsByLogicalNameFallBackToTheDefault) {
  EXPECT_EQ(m_resources->FontFile("Default"), "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  EXPECT_EQ(m_resources->FontFile("CJK"), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
  m_resources->MapFont("Title", "/fonts/title.ttf");
  EXPECT_EQ(m_resources->FontFile("Title"), "/fonts/title.ttf");
  wslog::Capture capture;
  // An unknown name still yields a usable file, and the log message is what reveals the wrong
  // name.
  EXPECT_EQ(m_resources->FontFile("NoSuchFont"), m_resources->FontFile("Default"));
  EXPECT_TRUE(capture.Contains("Unknown font"));
}

class AudioTest : public enginetest::EngineFixture {};

TEST_F(AudioTest, SoundsAreResourcePathsAndAMissingOneIsReported) {
  engine::IAudio& audio = E().Audio();
  EXPECT_TRUE(audio.PlaySound("Sounds/button_click"));  // shipped .wav, found without the extension
  wslog::Capture capture;
  EXPECT_FALSE(audio.PlaySound("Sounds/no_such_sound"));
  EXPECT_TRUE(capture.Contains("Sounds/no_such_sound"));
  audio.SetMuted(true);
  EXPECT_TRUE(audio.IsMuted());
}

}  // namespace
