/*
 * Checks the engine's frame loop and its output without a window. Most cases use the fixture's
 * null platform and step frames by hand, comparing a shared log with the expected order of phases.
 * The last one creates a headless engine that really draws, takes a screenshot and reads the
 * picture's size back from the PNG header.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"
#include "engine/templates/TemplateLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using Log = std::vector<std::string>;

// Logs a word in each phase of a frame. Start launches the routine before the zero-delay call, and
// that order decides why "routine" comes before "invoke" in the second frame.
class Phases : public engine::Behaviour {
 public:
  explicit Phases(Log& log) : m_log(log) {}
  void Start() override {
    StartRoutine(Run());
    Invoke(0.0f, [this] { m_log.push_back("invoke"); });
  }
  void Update() override { m_log.push_back("update"); }
  void LateUpdate() override { m_log.push_back("late"); }

 private:
  engine::Routine Run() {
    for (;;) {
      // Waiting first means the routine logs nothing in the frame that starts it.
      co_await engine::WaitForNextFrame{};
      m_log.push_back("routine");
      co_await engine::WaitForEndOfFrame{};
      m_log.push_back("endOfFrame");
    }
  }
  Log& m_log;
};

class EngineTest : public enginetest::EngineFixture {
 protected:
  Log log;
};

TEST_F(EngineTest, FramePhasesRunInOrder) {
  Root().AddChild("P").AddComponent<Phases>(log);
  int begins = 0, ends = 0;
  // The scoped connections end with the test body, so the handlers cannot run during TearDown,
  // when the locals they capture are gone.
  engine::ScopedConnection b = E().OnFrameBegin.Connect([&] {
    log.push_back("begin");
    ++begins;
  });
  engine::ScopedConnection e = E().OnFrameEnd.Connect([&] {
    log.push_back("end");
    ++ends;
  });
  Frames(2);
  EXPECT_EQ(log,
            (Log{"begin", "update", "late", "end",  // frame 1: started, waits for the next frame
                 "begin", "update", "routine", "invoke", "late", "endOfFrame", "end"}));  // in start order
}

TEST_F(EngineTest, PostedFromAWorkerRunsOnTheMainThreadNextFrame) {
  std::thread::id ranOn;
  std::thread worker([&] { E().Post([&] { ranOn = std::this_thread::get_id(); }); });
  // Joining first guarantees that the function is queued before the frame runs. A default thread
  // id equals no running thread's id, so the check also fails if the function never ran.
  worker.join();
  Frames(1);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(EngineTest, RunStopsAfterQuitOrTheFrameLimit) {
  EXPECT_EQ(E().Run(5), 5u);
  int frames = 0;
  engine::ScopedConnection c = E().OnFrameEnd.Connect([&] {
    if (++frames == 3) E().Quit();
  });
  // The count starts afresh with each Run: 3, not 8. The frame in which Quit is called still
  // counts.
  EXPECT_EQ(E().Run(), 3u);
}

TEST_F(EngineTest, ScreenshotWithoutGraphicsFailsWithAMessage) {
  wslog::Capture capture;
  EXPECT_FALSE(E().Screenshot((fs::temp_directory_path() / "never.png").string()));
  EXPECT_TRUE(capture.Contains("[Engine]"));
}

// Reads width and height from a PNG's header; nothing when it is no PNG.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  static const char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
  // checksum 4. The type therefore starts at 12, the width at 16 and the height at 20.
  if (bytes.size() < 33 || bytes.compare(0, 8, kSignature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return std::nullopt;
  auto be32 = [&](std::size_t at) {
    // Plain char may be signed, so without the casts a byte of 128 or more would spread its sign
    // over the higher bits. A width of 360 is stored as 0, 0, 1, 104, which gives 256 + 104.
    return (static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
  };
  return std::make_pair(static_cast<int>(be32(16)), static_cast<int>(be32(20)));
}

TEST(EngineHeadlessTest, DrawsTheShippedTemplateAndWritesAPngWithoutADisplay) {
  engine::EngineConfig config;
  config.headless = true;
  config.resourcesDir = std::string(WS_SOURCE_DIR) + "/resources";
  config.width = 360;
  config.height = 640;
  std::string error;
  auto e = engine::Engine::Create(config, error);
  ASSERT_TRUE(e) << error;
  ASSERT_NE(e->Templates().Instantiate("Prefabs/Test/ButtonTest", e->Root()), nullptr);
  auto& icon = e->Root().AddChild("Icon");
  icon.AddComponent<engine::Image>().SetSprite("Images/icon_coin");
  for (int i = 0; i < 3; ++i) e->RunFrame();
  // The process id keeps test runs going on at the same time from writing to one file.
  const fs::path out = fs::temp_directory_path() / ("ws-shot-" + std::to_string(::getpid()) + ".png");
  ASSERT_TRUE(e->Screenshot(out.string()));
  const auto size = PngSize(out);
  ASSERT_TRUE(size);
  EXPECT_EQ(*size, std::make_pair(360, 640));
  EXPECT_GT(icon.GetComponent<engine::Image>()->SpriteSize().x, 0);  // the SVG loaded
  // The text was rendered with a real font: its picture has a size.
  auto* label = e->Find("ButtonTest/Button/Label")->GetComponent<engine::Text>();
  EXPECT_GT(label->PreferredSize().x, 50);
  fs::remove(out);
}

}  // namespace
